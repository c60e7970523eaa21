/*
 * Creates, fills, packs and alters tables, and checks the outcome from outside as well as through
 * the table itself. Python scripts with dbfread read the files that the tables write, and one
 * script writes a foreign file for the table to open. Values are given as pairs of a zero-based
 * field number and a value, while records count from 1.
 */
#include "platform/core/code_page.h"
#include "platform/core/files.h"
#include "tests/platform/tables/table_support.h"

namespace kelo::tables {
namespace {

using enum FieldType;
using TableFile = test::SessionTest;

// The id starts at 10 and steps by 5, so the first two records get 10 and 15.
Fields everyType() {
    return {{.name = "id", .type = Integer, .autoIncrement = true, .nextValue = 10, .step = 5},
            {.name = "naziv", .width = 8},
            {.name = "kolicina", .type = Numeric, .width = 8, .decimals = 3},
            {.name = "omjer", .type = Float, .width = 3, .decimals = 2},
            {.name = "datum", .type = Date},
            {.name = "aktivan", .type = Logical},
            {.name = "tecaj", .type = Double, .decimals = 2},
            {.name = "iznos", .type = Currency},
            {.name = "upisano", .type = FieldType::DateTime},
            {.name = "opis", .type = Memo}};
}

// Field 0 is left out so that the counter can fill it. Two values do not fit as given: the nine
// characters of the text lose the last in a width of 8, and -12.3455 with three decimals becomes
// -12.346.
FieldValues everyValue() {
    return {{1, "Čađa žuta"},
            {2, -12.3455_d},
            {3, 0.5_d},
            {4, QDate(2024, 2, 29)},
            {5, true},
            {6, 7.5345_d},
            {7, -1234.5678_d},
            {8, kelo::DateTime(QDate(2024, 3, 7), QTime(13, 5, 59))},
            {9, QString(70, u'š') + "!"}};
}

// Deleted rows print after the live ones whatever their record number. Values are cut to their
// last 20 characters, so the 71 of the memo become 19 letters and the mark.
QString readByPython(const QString& path) {
    return test::runPython(R"(
import sys, dbfread
table = dbfread.DBF(sys.argv[1])
print(hex(table.header.dbversion), table.encoding, *[f'{f.name}:{f.type}{f.length}' for f in table.fields])
for row in [*table.records, *table.deleted]:
    print(*[str(value)[-20:] for value in row.values()], sep='|')
)",
                           {path});
}

TEST_F(TableFile, IsReadByAnIndependentReader) {
    const TablePtr table = Table::create("roba", everyType());
    table->append({}, true);
    table->append(everyValue());
    EXPECT_EQ(
        readByPython("roba.dbf"),
        "0x31 cp1250 ID:I4 NAZIV:C8 KOLICINA:N8 OMJER:F3 DATUM:D8 AKTIVAN:L1 TECAJ:B8 IZNOS:Y8 UPISANO:T8 "
        "OPIS:M4\n"
        "15|Čađa žut|-12.346|0.5|2024-02-29|True|7.5345|-1234.5678|2024-03-07 13:05:59|ššššššššššššššššššš!\n"
        "10||None|None|None|None|0.0|0|None|None\n");
    // Here the rows come in record order, so the deleted one with id 10 is first. The double keeps
    // 7.5345 in spite of its two declared decimals.
    EXPECT_THAT(rowsOf(*table),
                ElementsAre("*10||0.000|0.00|||0.00|0.0000||",
                            "15|Čađa žut|-12.346|0.50|2024-02-29|.T.|7.5345|-1234.5678|2024-03-07 13:05:59|" +
                                QString(70, u'š') + "!"));
}

TEST_F(TableFile, KeepsAGeneralFieldAsBytesInTheMemoFile) {
    const QByteArray picture("\x89PNG\r\n\x1a\n\0\xff", 10);
    const TablePtr table = Table::create("slike", {{.name = "slika", .type = General}});
    // A text holds bytes as the code page reads them, whatever the table's own code page.
    table->append({{0, Value(CodePage::standard().decode(picture))}});
    table->append();
    EXPECT_EQ(test::runPython(R"(
import dbfread
table = dbfread.DBF('slike.dbf')
print(*[f'{f.name}:{f.type}{f.length}' for f in table.fields], *[row['SLIKA'] for row in table.records])
)"),
              "SLIKA:G4 b'\\x89PNG\\r\\n\\x1a\\n\\x00\\xff' None\n");
    EXPECT_EQ(to1250(Table::open("slike")->value(table->record(1), 0).text()), picture);
}

TEST_F(TableFile, TheOlderFormatHasOnlyTheOlderTypes) {
    // The integer, the double and the currency amount become decimal text here, so 7.5345 comes
    // out as 7.53, and the date with time keeps just the date. The id, left out of the values,
    // stays empty.
    Table::create("stara", everyType(), TableFormat::Older, 852)->append(everyValue());
    EXPECT_EQ(readByPython("stara.dbf"),
              "0xf5 cp852 ID:N11 NAZIV:C8 KOLICINA:N8 OMJER:F3 DATUM:D8 AKTIVAN:L1 TECAJ:N20 IZNOS:N20 "
              "UPISANO:D8 OPIS:M10\n"
              "None|Čađa žut|-12.346|0.5|2024-02-29|True|7.53|-1234.5678|2024-03-07|ššššššššššššššššššš!\n");
    EXPECT_TRUE(rowsOf(*Table::open("STARA"))[0].endsWith("šš!"));
}

TEST_F(TableFile, OpensFilesOfAnotherProgramInPlace) {
    // A record takes 16 bytes: the deletion mark, 6 for IME, 4 for BROJ, 4 for the memo block and
    // 1 of flags. Flag bit 0 says that the last byte of IME holds its length, as \3 does for Zoë.
    // Bits 1 and 2 mark IME and BROJ as null, so \6 makes both null.
    test::runPython(R"(
import struct
def field(name, kind, width, flags=0):
    return name.ljust(11, b'\0') + kind + struct.pack('<IBBB13x', 0, width, 0, flags)
fields = field(b'IME', b'V', 6, 2) + field(b'BROJ', b'N', 4, 2) + field(b'OPIS', b'M', 4) + field(b'_NullFlags', b'0', 1, 5)
rows = [b' Zo\xeb  \3  12\x10\0\0\0\1', b'*Sixsix****\0\0\0\0\0', b'           \0\0\0\0\6']
head = struct.pack('<B3xIHH16xBB2x', 0x32, 3, 32 + len(fields) + 264, 16, 2, 0x03)
open('Calls.DBF', 'wb').write(head + fields + b'\r' + bytes(263) + b''.join(rows))
open('calls.FPT', 'wb').write(struct.pack('>I2xH504xII', 17, 32, 1, 4) + b'caf\xe9')
)");
    const TablePtr table = Table::open("calls");
    table->append({{0, "ab "}, {1, Value::null()}, {2, "novi"}});
    EXPECT_THAT(rowsOf(*table), ElementsAre("Zoë|12|café", "*Sixsix|0|", ".NULL.|.NULL.|", "ab|.NULL.|novi"));
    EXPECT_EQ(table->value(table->record(4), 0), "ab ");
    // Flags of 5 are bits 0 and 2: a short IME and a null BROJ. The memo goes to block 17, the
    // next free one according to the memo file's header.
    EXPECT_EQ(readFile("Calls.DBF").right(17), QByteArray(" ab   \3    \x11\0\0\0\5\x1A", 17));
    table->pack();
    EXPECT_TRUE(readByPython("Calls.DBF").startsWith("0x32 cp1252 IME:V6 BROJ:N4 OPIS:M4 _NullFlags:01\n"));
    EXPECT_THAT(rowsOf(*table), ElementsAre("Zoë|12|café", ".NULL.|.NULL.|", "ab|.NULL.|novi"));
}

TEST_F(TableFile, ARefusedWriteStoresNothing) {
    const TablePtr table = Table::create("roba", everyType());
    table->createTag({.name = "naziv", .key = "naziv"});
    table->createTag({.name = "id", .key = "id", .candidate = true});
    table->append({{1, "a"}});
    table->append({{1, "b"}});
    const QStringList before = rowsOf(*table);
    // 9999.9995 rounds to 10000.000, nine characters for a width of 8, and 1.00 needs four for a
    // width of 3. The id 10 belongs to record 1, so it is a duplicate for the update of record 2
    // as well as for an append.
    const std::vector<std::pair<FieldValue, int>> cases{
        {{2, 9999.9995_d}, errors::numericOverflow}, {{2, -1000}, errors::numericOverflow},
        {{3, 1}, errors::numericOverflow},           {{0, 2147483648}, errors::numericOverflow},
        {{7, 1e15_d}, errors::numericOverflow},      {{4, "danas"}, errors::typeMismatch},
        {{4, Value::null()}, errors::nullRefused},   {{0, 10}, errors::duplicateKey}};
    Transaction transaction;
    for (const auto& [refused, number] : cases) {
        // Two good values, one of them a memo, come before the refused one, so a write that stored
        // fields as it went would show.
        const FieldValues values{{1, "c"}, {9, "memo"}, refused};
        EXPECT_EQ(errorOf([&] { table->append(values); }).number, number);
        EXPECT_EQ(errorOf([&] { table->update(2, values); }).number, number);
    }
    EXPECT_EQ(errorOf([&] { table->update(3, {}); }).number, errors::recordOutOfRange);
    transaction.commit();
    EXPECT_EQ(rowsOf(*table), before);
    // The two records took 10 and 15; the refused appends used up no number.
    EXPECT_EQ(table->nextAutoIncrement(0), 20);
    expectIndexesInStep(*table);
}

TEST_F(TableFile, AutoIncrementNeverRepeatsAValue) {
    const TablePtr table = Table::create("t", {{.name = "id", .type = Integer, .autoIncrement = true}});
    table->append();
    EXPECT_EQ(table->takeAutoIncrement(0), 2);
    // A value given by hand pushes the counter past itself, so 41 follows 40, and zap empties the
    // table without turning the counter back.
    table->append({{0, 40}});
    table->append();
    EXPECT_THAT(rowsOf(*table), ElementsAre("1", "40", "41"));
    table->zap();
    table->append();
    EXPECT_THAT(rowsOf(*table), ElementsAre("42"));
}

TEST_F(TableFile, PackDropsDeletedRecordsAndUnusedMemos) {
    const TablePtr table = Table::create("t", {{.name = "k", .width = 1}, {.name = "m", .type = Memo}});
    const IndexPtr tag = table->createTag({.name = "k", .key = "k", .candidate = true});
    for (const char* key : {"c", "x", "a"})
        table->append({{0, key}, {1, QString(5000, u'.')}});
    table->update(1, {{1, "prvi"}});
    table->update(3, {{1, "treći"}});
    table->setDeleted(2, true);
    table->pack();
    EXPECT_THAT(rowsOf(*table), ElementsAre("c|prvi", "a|treći"));
    EXPECT_THAT(orderOf(*table, "k"), ElementsAre(2, 1));
    EXPECT_EQ(table->findIndex("K"), tag);
    // A header of 512 bytes and one block of 64 for each of the two short memos; the
    // 5000-character texts are gone.
    EXPECT_EQ(readFile("t.fpt").size(), 512 + 2 * 64);
    Table::remove("t");
    EXPECT_TRUE(filesIn(".").empty());
}

TEST_F(TableFile, AlterConvertsValuesAndCarriesTheTags) {
    const Fields fields{{.name = "sifra", .width = 4},
                        {.name = "cijena", .type = Numeric, .width = 7, .decimals = 2},
                        {.name = "staro", .width = 1}};
    for (const TablePtr& table : {Table::create("t", fields), Table::inMemory(fields)}) {
        table->createTag({.name = "cijena", .key = "cijena", .condition = "cijena > 0"});
        table->createTag({.name = "staro", .key = "sifra + staro"});
        table->append({{0, " 12"}, {1, 1234.56_d}});
        table->append({{0, "7"}, {1, 2.25_d}}, true);

        std::vector<AlteredField> altered = table->unalteredFields();
        altered[0].field.type = Integer;
        // Replacing just the field keeps the link to the old column, so cijena is renamed with its
        // values. Replacing the whole entry, as below, makes a new column, and staro is dropped.
        altered[1].field = {.name = "iznos", .type = Numeric, .width = 5, .decimals = 1};
        altered[2] = {{.name = "id", .type = Integer, .autoIncrement = true}};
        // 1234.56 with one decimal is 1234.6, six characters for a width of 5.
        EXPECT_EQ(errorOf([&] { table->alter(altered); }).number, errors::numericOverflow);
        EXPECT_THAT(rowsOf(*table), ElementsAre(" 12|1234.56|", "*7|2.25|"));

        altered[1].field.width = 6;
        table->alter(altered);
        table->append({{1, 3}});
        EXPECT_THAT(rowsOf(*table), ElementsAre("12|1234.6|1", "*7|2.3|2", "0|3.0|3"));
        // The tag on staro goes with its column; the other survives with the new name in its
        // condition. It also holds the deleted record 2, so the order is 2.3, 3.0, 1234.6.
        ASSERT_EQ(table->indexes().size(), 1U);
        EXPECT_EQ(table->indexes()[0]->definition().condition, "iznos > 0");
        EXPECT_THAT(orderOf(*table, "cijena"), ElementsAre(2, 3, 1));
    }
}

} // namespace
} // namespace kelo::tables
