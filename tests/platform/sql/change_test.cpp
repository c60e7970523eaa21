/*
 * Checks statements that change rows, run through execute and PreparedChange against the two
 * tables that the fixture fills anew for each test. Most tests compare the number of rows changed,
 * read the rows back with a query, and then check that the indexes still agree with the table.
 * Others follow how a table name is resolved, how edits waiting in a cursor's buffer are read, and
 * what is left when a change fails halfway, even for want of disk space.
 */
#include "platform/core/files.h"
#include "platform/cursors/work_areas.h"
#include "platform/tables/transaction.h"
#include "tests/platform/sql/sql_support.h"
#include "tests/platform/tables/table_support.h"
#include "tests/support/child_process.h"

namespace kelo::sql {
namespace {

TEST_F(SqlTest, ChangesGoThroughTheTableEngine) {
    // The id is left out, so the table numbers the new row 6, the next after the five of the
    // fixture.
    EXPECT_EQ(execute("INSERT INTO robprom (sifrasklad, artikl, datdok, ulaz, opis) "
                      "VALUES ('004', 'D' + '4', {^2024-05-01}, 7.25, 'novi opis')"),
              1);
    EXPECT_EQ(execute("UPDATE robprom SET ulaz = ulaz + 1, opis = 'više' WHERE sifrasklad = '001'"), 2);
    // Only row 5, dated 2024-02-29, is early enough. It is marked and not removed, which is why
    // the next query still lists it with T.
    EXPECT_EQ(execute("DELETE FROM robprom WHERE datdok < {^2024-03-01}"), 1);
    EXPECT_THAT(rows("SELECT id, sifrasklad, ulaz, opis, DELETED() FROM robprom ORDER BY id"),
                ElementsAre("1|001|3.500|više|F", "2|001|2.125|više|F", "3|002|10.000|Čćž|F",
                            "4|002|0.100||F", "5|003|-3.000|NULL|T", "6|004|7.250|novi opis|F"));
    // From here on queries pass over row 5, so six rows count as 5.
    settings().hideDeleted = true;
    EXPECT_THAT(rows("SELECT COUNT(*) FROM robprom"), ElementsAre("5"));
    // B2, Č3 and D4 qualify, and take the ids 7 to 9 in the order in which artikli holds them. The
    // row of defaults then gets 10 and a blank text.
    EXPECT_EQ(
        execute("INSERT INTO robprom (sifrasklad, ulaz) SELECT sifra, 1 FROM artikli WHERE sifra > 'B'"), 3);
    EXPECT_EQ(execute("INSERT INTO robprom DEFAULT VALUES"), 1);
    EXPECT_THAT(rows("SELECT id, sifrasklad FROM robprom WHERE id > 6 ORDER BY id"),
                ElementsAre("7|B2", "8|Č3", "9|D4", "10|"));
    tables::expectIndexesInStep(*robprom);
}

TEST_F(SqlTest, AnInsertLeavesTheTablesCursorOnTheRowThatCameLast) {
    const cursors::CursorPtr cursor = cursors::WorkAreas::current().use(robprom->path());
    // The cursor is put on the first row before each insert, so a record number of 6 or 7
    // afterwards can only come from the insert having moved it.
    cursor->goTop();
    execute("INSERT INTO robprom (sifrasklad, ulaz) VALUES ('009', 4)");
    EXPECT_EQ(cursor->recordNumber(), 6);
    EXPECT_EQ(cursor->value(cursor->field(Name("sifrasklad"))), Value("009"));
    cursor->goTop();
    execute("INSERT INTO robprom DEFAULT VALUES");
    EXPECT_EQ(cursor->recordNumber(), 7);
}

TEST_F(SqlTest, AFailedChangeLeavesEveryRowAsItWas) {
    const QStringList before = tables::rowsOf(*robprom);
    // Four rows would all get id 100. The first fits and the second breaks the candidate tag on
    // id, so a row already added has to be taken back.
    EXPECT_EQ(errorOf([] {
                  execute("INSERT INTO robprom (id, sifrasklad) SELECT 100, sifra FROM artikli");
              }).number,
              errors::duplicateKey);
    // 2.5 becomes 2500000000, ten digits, where a width of 12 with a point and 3 decimals has room
    // for eight.
    EXPECT_EQ(errorOf([] { execute("UPDATE robprom SET ulaz = ulaz * 1000000000"); }).number,
              errors::numericOverflow);
    EXPECT_EQ(errorOf([] { execute("INSERT INTO robprom (nema) VALUES (1)"); }).number, 1806);
    EXPECT_EQ(tables::rowsOf(*robprom), before);
    tables::expectIndexesInStep(*robprom);

    // A cursor in memory takes no part in transactions, and still gets all of a change or none of it.
    const tables::TablePtr memory = tables::Table::inMemory({{.name = "sifra", .width = 6}});
    memory->createTag({.name = "sifra", .key = "sifra", .candidate = true});
    memory->append({{0, Value("B2")}});
    cursors::WorkAreas::current().open(memory, Name("c1"));
    // In this order A1 goes in first and B2 then meets the B2 already there, so A1 must be taken
    // out again. The next check would otherwise find it as xA1.
    EXPECT_EQ(
        errorOf([] { execute("INSERT INTO c1 (sifra) SELECT sifra FROM artikli ORDER BY sifra"); }).number,
        errors::duplicateKey);
    EXPECT_EQ(errorOf([] { execute("UPDATE c1 SET sifra = 'x' + sifra"); }).number, 0);
    EXPECT_THAT(tables::rowsOf(*memory), ElementsAre("xB2"));
    execute("INSERT INTO c1 (sifra) VALUES ('A1')");
    // The first row can become z but the second then collides with it, so the first has to get its
    // xB2 back.
    EXPECT_EQ(errorOf([] { execute("UPDATE c1 SET sifra = 'z'"); }).number, errors::duplicateKey);
    EXPECT_THAT(tables::rowsOf(*memory), ElementsAre("xB2", "A1"));
    tables::expectIndexesInStep(*memory);
}

TEST_F(SqlTest, FindsTablesByAliasDatabaseAndFile) {
    cursors::WorkAreas& areas = cursors::WorkAreas::current();
    // This local hides the fixture's method of the same name, hence the qualified SqlTest::rows in
    // the rest of the test.
    const tables::TablePtr rows =
        tables::Table::inMemory({{.name = "broj", .type = tables::FieldType::Integer}});
    rows->append({{0, Value(7)}});
    areas.open(rows, "artikli"); // an open alias comes before the file
    EXPECT_THAT(SqlTest::rows("SELECT broj FROM artikli"), ElementsAre("7"));

    const tables::ContainerPtr database = tables::Container::create("merka");
    const tables::TablePtr stock =
        database->createTable("stanje", {{.name = "kolicina_na_stanju", .type = tables::FieldType::Integer}});
    stock->append({{0, Value(3)}});
    areas.openDatabase("merka");
    EXPECT_THAT(SqlTest::rows("SELECT kolicina_na_stanju FROM merka!stanje"), ElementsAre("3"));
    EXPECT_THAT(SqlTest::rows("SELECT s.kolicina_na_stanju * 2 AS dvaput FROM stanje s"), ElementsAre("6"));

    makeFolder("tulo");
    const tables::ContainerPtr other = tables::Container::create("tulo/tulo");
    other->createTable("stanje", {{.name = "ostalo", .type = tables::FieldType::Integer}})
        ->append({{0, Value(5)}});
    other->createTable("zalihe", {{.name = "zaliha", .type = tables::FieldType::Integer}})
        ->append({{0, Value(4)}});
    // Both databases now hold a table stanje, and the different field names prove which one was
    // read: ostalo exists in tulo alone.
    areas.openDatabase("tulo/tulo"); // the current database comes before another open one
    EXPECT_THAT(SqlTest::rows("SELECT ostalo FROM stanje"), ElementsAre("5"));
    areas.setDatabase(Name("merka"));
    EXPECT_THAT(SqlTest::rows("SELECT kolicina_na_stanju FROM stanje"), ElementsAre("3"));
    // merka is current but has no zalihe, so the search has to go on to the other open database.
    EXPECT_THAT(SqlTest::rows("SELECT zaliha FROM zalihe"), ElementsAre("4"));

    makeFolder("arhiva"); // and a free table is looked for along the search path
    tables::Table::create("arhiva/stari", {{.name = "godina", .type = tables::FieldType::Integer}})
        ->append({{0, Value(2019)}});
    EXPECT_EQ(errorOf([] { select("SELECT godina FROM stari"); }).number, errors::notFound);
    settings().searchPath = {"arhiva"};
    EXPECT_THAT(SqlTest::rows("SELECT godina FROM stari"), ElementsAre("2019"));

    EXPECT_EQ(execute("SELECT sifrasklad, COUNT(*) AS broj FROM robprom GROUP BY 1 INTO CURSOR c1"), 3);
    EXPECT_EQ(areas.get()->alias(), Name("c1"));
    EXPECT_EQ(areas.get()->value(1), Value(2));
    // The first group, 001, had 2 rows and now says 5. With 2 for 002 and 1 for 003 the sum is 8.
    areas.get()->setValue(1, Value(5)); // a result can be changed
    EXPECT_THAT(SqlTest::rows("SELECT SUM(broj) FROM c1"), ElementsAre("8"));
}

TEST_F(SqlTest, ReadsBufferedValuesOnRequest) {
    const cursors::CursorPtr cursor = cursors::WorkAreas::current().use("robprom");
    // With table buffering the three edits below stay in the cursor until they are saved or
    // reverted, so a plain query does not see them.
    cursor->setBuffering(cursors::Buffering::Table);
    cursor->go(1);
    cursor->setValue(4, Value(Decimal(100)));
    cursor->go(5);
    cursor->setDeleted(true);
    cursor->append({{1, Value("009")}, {4, Value(Decimal(1))}});
    // The stored rows add up to 2.5 + 1.125 + 10 + 0.1 - 3 = 10.725. In the buffer row 1 holds
    // 100, row 5 is deleted and a row with 1 is added: 100 + 1.125 + 10 + 0.1 + 1 = 112.225, again
    // over 5 rows.
    const QString total = "SELECT SUM(ulaz), COUNT(*) FROM robprom%1 WHERE NOT DELETED()";
    EXPECT_THAT(rows(total.arg("")), ElementsAre("10.725|5"));
    EXPECT_THAT(rows(total.arg(" WITH (BUFFERING = .T.)")), ElementsAre("112.225|5"));
    cursor->revert(true);
    EXPECT_THAT(rows(total.arg(" WITH (BUFFERING = .T.)")), ElementsAre("10.725|5"));
}

TEST_F(SqlTest, APreparedChangeRunsOnceForEachRowWithItsOwnValues) {
    PreparedChange update("UPDATE robprom SET ulaz = ?, opis = ? WHERE id = ?");
    EXPECT_EQ(update.run({Decimal(5), "a", 1}), 1);
    EXPECT_EQ(update.run({*Decimal::parse(QString("6.5")), Value::null(), 2}), 1); // a null: translated again
    // No row has id 99, which gives a count of 0 and no error.
    EXPECT_EQ(update.run({Decimal(7), "c", 99}), 0);
    PreparedChange removal("DELETE FROM robprom WHERE id = ?");
    EXPECT_EQ(removal.run({3}), 1);
    EXPECT_EQ(removal.run({3}), 1); // a deleted row is still a row of the table
    EXPECT_THAT(rows("SELECT id, ulaz, opis, DELETED() FROM robprom WHERE id < 5 ORDER BY id"),
                ElementsAre("1|5.000|a|F", "2|6.500|NULL|F", "3|10.000|Čćž|T", "4|0.100||F"));
    EXPECT_EQ(errorOf([] { PreparedChange("SELECT * FROM robprom"); }).number, errors::syntax);
    tables::expectIndexesInStep(*robprom);
}

TEST_F(SqlTest, AnUpdateByKeyFindsTheRowsThatAQueryWould) {
    PreparedChange update("UPDATE robprom SET opis = ? WHERE id = ?");
    // The key must not be cut to 1 or rounded to 2 on its way to the index, or a row would change
    // that the condition does not fit.
    EXPECT_EQ(update.run({"pola", *Decimal::parse(QString("1.5"))}), 0); // no whole key is 1.5
    robprom->setDeleted(2, true);
    settings().hideDeleted = true;
    // A direct search by key has to respect hideDeleted as a scan does: row 2 is there but hidden,
    // so nothing changes until the setting is off again.
    EXPECT_EQ(update.run({"skriven", 2}), 0);
    settings().hideDeleted = false;
    EXPECT_EQ(update.run({"vidljiv", 2}), 1);
    EXPECT_EQ(update.run({"prvi", 1}), 1);
    EXPECT_THAT(rows("SELECT id, opis FROM robprom WHERE id < 4 ORDER BY id"),
                ElementsAre("1|prvi", "2|vidljiv", "3|Čćž"));
    tables::expectIndexesInStep(*robprom);
}

TEST_F(SqlTest, AChangeThatTheDiskCannotHoldLeavesEveryRowAsItWas) {
    // Both handles must go first, since they would keep the child process and the later opens from
    // the files.
    robprom.reset(); // made for exclusive use
    artikli.reset();
    // Reads the table from disk in a session of its own and checks its indexes, so each round
    // judges what was really stored.
    const auto stored = [] {
        const Session fresh;
        const tables::TablePtr table = tables::Table::open("robprom");
        tables::expectIndexesInStep(*table);
        return tables::rowsOf(*table);
    };
    // Reports one number for both statements. If the update fails, the insert does not run, and 0
    // means that both went through.
    const auto change = [] {
        test::ChildProcess::report(
            QString::number(errorOf([] {
                                // The text is 5 × 2000 = 10,000 characters for each row, enough to
                                // outgrow the smaller limits.
                                execute("UPDATE robprom SET opis = REPLICATE('žuto ', 2000)");
                                execute("INSERT INTO robprom (sifrasklad, opis) "
                                        "SELECT sifrasklad, opis FROM robprom");
                            }).number));
    };
    QStringList outcomes;
    for (const qint64 limit : {4'000, 16'000, 40'000, 100'000, 10'000'000}) {
        SCOPED_TRACE(limit);
        // Read again in each round, because an earlier one may have kept its update or doubled the
        // rows.
        const QStringList before = stored();
        const test::ChildProcess child([&] {
            // Set inside the child, so the limit ends with it and the test itself can go on
            // writing.
            test::ChildProcess::limitFileSizes(limit);
            change();
        });
        ASSERT_TRUE(child.finishes());
        ASSERT_EQ(child.reports().size(), 1);
        outcomes += child.reports();
        const QStringList found = stored();
        // Each statement is whole or not at all.
        const bool firstOnly =
            found.size() == before.size() &&
            std::ranges::all_of(found, [](const QString& row) { return row.contains("žuto"); });
        if (child.reports()[0] != "0") {
            EXPECT_EQ(child.reports()[0], QString::number(errors::writeFailed));
            EXPECT_TRUE(found == before || firstOnly);
        } else {
            EXPECT_EQ(found.size(), 2 * before.size());
        }
    }
    // Without both outcomes the limits would have been all too small or all too large, and the
    // loop would have shown nothing about the border between them.
    EXPECT_TRUE(outcomes.contains("0") && outcomes.contains(QString::number(errors::writeFailed)))
        << outcomes.join(u' ').toStdString();
}

} // namespace
} // namespace kelo::sql
