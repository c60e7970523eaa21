/*
 * Checks how a container gives its tables long names, defaults and captions, and what becomes of
 * these when a table is altered, moved or dropped. The fixture makes one container with one table
 * in a subfolder, and the tests open both anew by path, in other letter case for the container.
 * Results are read back through the table classes, and once through a separate Python reader. The
 * last test compares all files before and after, to show that refused or abandoned work leaves no
 * trace.
 */
#include "platform/core/files.h"
#include "tests/platform/tables/table_support.h"

namespace kelo::tables {
namespace {

using enum FieldType;

class ContainerFile : public test::SessionTest {
protected:
    ContainerFile() {
        makeFolder("c:\\firma\\tablice");
        const TablePtr table =
            Container::create("c:\\firma\\Merka")
                ->createTable("Kontakti",
                              {{.name = "contact_type_id", .type = Integer, .defaultValue = "40 + 2"},
                               {.name = "Contact_Type_Name", .width = 5, .caption = "Šifra"}},
                              "c:\\firma\\tablice\\kont");
        table->createTag({.name = "contact_type_name", .key = "UPPER(contact_type_name)", .primary = true});
        // The id is left out, so it comes from the default expression 40 + 2, which is why the
        // tests expect 42.
        table->append({{1, "b"}});
    }

    static ContainerPtr merka() { return Container::open("c:\\FIRMA\\merka.DBC"); }
    static TablePtr contacts() { return Table::open("c:\\firma\\tablice\\kont"); }
};

TEST_F(ContainerFile, GivesItsTablesLongNamesDefaultsAndCaptions) {
    const TablePtr table = contacts();
    // Opening by file path and by long name must give the same table object, not two with states
    // of their own.
    EXPECT_EQ(table, merka()->openTable("KONTAKTI"));
    EXPECT_EQ(table->name(), "kontakti");
    EXPECT_EQ(table->layout().field(table->layout().find("contact_type_name")).caption, "Šifra");
    EXPECT_TRUE(table->findIndex("contact_type_name")->definition().primary);
    // The key is UPPER(contact_type_name), so "B" collides with the stored "b". The row list below
    // shows that the refused row was not kept.
    EXPECT_EQ(errorOf([&] { table->append({{1, "B"}}); }).number, errors::duplicateKey);
    EXPECT_THAT(rowsOf(*table), ElementsAre("42|b"));

    // The container is copied under the .dbf and .fpt names that dbfread looks for, merka.dbc and
    // merka.dct being the originals. In the table file the 32-byte header, two field descriptors
    // of 32 bytes and the end mark take up bytes 0 to 96, so the path back to the container starts
    // at 97. Both long names are cut to ten characters, and the second ends in a digit to stay
    // unique.
    EXPECT_EQ(test::runPython(R"(
import shutil, sys, dbfread
shutil.copy(sys.argv[1], 'copy.dbf')
shutil.copy(sys.argv[1][:-2] + 'ct', 'copy.fpt')
for row in list(dbfread.DBF('copy.dbf'))[4:]:
    print(*list(row.values())[:4], (row['PROPERTY'] or '').encode('cp1250'))
print(*dbfread.DBF(sys.argv[2]).field_names, open(sys.argv[2], 'rb').read()[97:360].rstrip(b'\0').decode())
)",
                              {merka()->path(), table->path()}),
              R"(5 1 Database Database b''
6 1 Table kontakti b'\x18\x00\x00\x00\x01\x00\x01tablice\\kont.dbf\x00\x08\x00\x00\x00\x01\x00\x02\x01\x12\x00\x00\x00\x01\x00\x14contact_ty\x00'
7 6 Field contact_type_id b'\x0e\x00\x00\x00\x01\x00\x0b40 + 2\x00'
8 6 Field contact_type_name b'\r\x00\x00\x00\x01\x008\x8aifra\x00'
9 6 Index contact_ty b'\x08\x00\x00\x00\x01\x00\x11\x01'
CONTACT_TY CONTACT_T2 ..\Merka.dbc
)");
    // A container is itself a table with indexes, so it can be opened and checked like one.
    expectIndexesInStep(*Table::open(merka()->path()));
}

TEST_F(ContainerFile, AlterKeepsWhatItDoesNotKnow) {
    const TablePtr rows = Table::open(merka()->path());
    // The text contains zero bytes, so its length of 8 has to be given; otherwise it would end at
    // the first of them.
    const QString unknown = QString::fromLatin1("\x08\0\0\0\x01\0\x63Z", 8);
    // Record 8 describes contact_type_name, as the listing in the test above shows. The extra
    // bytes go after its known properties.
    rows->update(8, {{4, rows->value(rows->record(8), 4).text() + unknown}});

    std::vector<AlteredField> fields = contacts()->unalteredFields();
    // The new field goes in front and moves the others along by one. Its default must also fill
    // the row that already exists, which then reads nov|42|b.
    fields.insert(fields.begin(), {{.name = "redni_broj_retka", .width = 3, .defaultValue = "'n' + 'ov'"}});
    contacts()->alter(fields);
    EXPECT_THAT(merka()->fieldNames("kontakti"),
                ElementsAre("redni_broj_retka", "contact_type_id", "contact_type_name"));
    EXPECT_THAT(rowsOf(*contacts()), ElementsAre("nov|42|b"));
    EXPECT_EQ(contacts()->layout().field(2).caption, "Šifra");
    // After the change the record of contact_type_name is expected to be the last in the
    // container, still ending with the extra bytes.
    EXPECT_TRUE(rows->value(rows->record(rows->recordCount()), 4).text().endsWith(unknown));
}

TEST_F(ContainerFile, ATableMovesToAnotherWithItsTagsWorking) {
    // Copied before the removal, which takes the long names and defaults away; addTable needs them
    // to describe the table again.
    const Fields described = contacts()->layout().fields();
    merka()->removeTable("kontakti");
    EXPECT_FALSE(merka()->hasTable("kontakti"));
    // The file survives removeTable and its tag still works, with the key now written with the
    // short field name.
    EXPECT_EQ(contacts()->indexes()[0]->definition().key, "UPPER(contact_t2)");
    // Outside a container there is no default for the id, hence the 0 in the row 0|a below. The
    // row "c", added after the move, gets 42 again.
    contacts()->append({{1, "a"}});

    const ContainerPtr tulo = Container::create("tulo");
    tulo->addTable(contacts()->path(), "osobe", described);
    const TablePtr table = tulo->openTable("osobe");
    table->append({{table->layout().find("contact_type_name"), "c"}});
    EXPECT_THAT(rowsOf(*table), ElementsAre("42|b", "0|a", "42|c"));
    // Keys in order are A, B and C, which are the records 2, 1 and 3.
    EXPECT_THAT(orderOf(*table, "contact_ty"), ElementsAre(2, 1, 3));
    EXPECT_EQ(errorOf([&] { merka()->addTable(table->path()); }).number, errors::alreadyExists);

    Table::create("stara", {{.name = "m", .type = Memo}}, TableFormat::Older)->append({{0, "tekst"}});
    tulo->addTable("stara");
    EXPECT_THAT(rowsOf(*tulo->openTable("stara")), ElementsAre("tekst"));

    // Unlike removeTable, this deletes the file as well: opening it fails, and so does the table
    // object still held from before.
    tulo->dropTable("osobe");
    EXPECT_THAT(tulo->tableNames(), ElementsAre("stara"));
    EXPECT_EQ(errorOf(contacts).number, errors::notFound);
    EXPECT_EQ(errorOf([&] { table->recordCount(); }).number, errors::notFound);
}

TEST_F(ContainerFile, NothingIsOverwrittenOrLeftHalfMade) {
    const Fields fields{{.name = "a", .width = 1}};
    // Taken before the refused calls as well, so the comparison at the end covers them together
    // with the abandoned transaction.
    const Files before = filesIn(".");
    EXPECT_EQ(errorOf([&] { Container::create("c:\\firma\\merka"); }).number, errors::alreadyExists);
    EXPECT_EQ(errorOf([&] { merka()->createTable("kontakti", fields); }).number, errors::alreadyExists);
    EXPECT_EQ(errorOf([&] { merka()->createTable("x", fields, contacts()->path()); }).number,
              errors::alreadyExists);
    EXPECT_EQ(errorOf([&] { merka()->createTable("x", {{.name = "a", .width = 300}}); }).number,
              errors::badStructure);
    // Opened before the transaction and kept, so that the object too has to return to its old
    // structure, rows and order.
    const TablePtr table = contacts();
    {
        // Has no commit, so the end of the block undoes it all, including a table dropped and
        // another made at the same path.
        const Transaction abandoned;
        merka()->createTable("nova", fields)->append();
        table->alter({{{.name = "drugo", .type = Date}}});
        merka()->dropTable("kontakti");
        merka()->createTable("kontakti", fields, table->path());
    }
    EXPECT_TRUE(filesIn(".") == before);
    EXPECT_THAT(merka()->tableNames(), ElementsAre("kontakti"));
    EXPECT_THAT(rowsOf(*table), ElementsAre("42|b"));
    EXPECT_THAT(orderOf(*table, "contact_ty"), ElementsAre(1));
    EXPECT_FALSE(table->isExclusive());
}

} // namespace
} // namespace kelo::tables
