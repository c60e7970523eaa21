/*
 * Takes RemoteCursor through its full cycle: a select fills a work area, edits wait in a buffer,
 * and update sends them back as inserts, updates and deletes. The PostgreSQL fixture registers a
 * connection and builds cursors whose event handlers log what was sent and write the server's new
 * key into an inserted row. Later groups repeat the cycle on SQLite, on local tables and on a
 * PostgreSQL server halted between editing and writing. The PostgreSQL tests check stored rows
 * through psql, independently of the cursor. A cursor must be filled before its alias can be
 * looked up in WorkAreas.
 */
#include "platform/cursors/work_areas.h"
#include "platform/expr/expression.h"
#include "platform/remote/column_types.h"
#include "platform/remote/connections.h"
#include "platform/remote/new_keys.h"
#include "platform/remote/remote_cursor.h"
#include "platform/script/script.h"
#include "platform/sql/local_sql.h"
#include "platform/tables/container.h"
#include "tests/platform/remote/remote_support.h"

namespace kelo::remote {
namespace {

using cursors::WorkAreas;

// The key's default draws from the sequence, so an insert that omits robpromID still gets a key.
// The script test reads currval by this sequence name, so renaming it breaks that test. Besides
// the key, sifra is the one required column, which the failed-write test relies on.
constexpr auto goodsTable =
    "create sequence sq_robprom_robpromID; "
    "create table robprom (robpromID integer primary key default "
    "nextval('sq_robprom_robpromID'), sifra varchar(10) not null, kolicina numeric(12,3), "
    "datum_upd timestamp, opis text)";

class RemoteCursorTest : public test::PostgresTest {
protected:
    explicit RemoteCursorTest(const QString& cluster = {}) : PostgresTest(cluster) {
        handle = Connections::current().add(std::make_shared<Connection>(connectionString));
        server().execute(goodsTable);
        server().execute(
            "insert into robprom (sifra, kolicina, datum_upd, opis) values "
            "('A1', 1.5, '2024-03-07 10:11:12', 'prvi'), ('B2', 2, '2024-03-08 08:00:00', null)");
    }

    Server& server() { return Connections::current().get(handle); }

    /// A cursor on robprom whose insert event takes the new key from the sequence, as the suite's does.
    std::shared_ptr<RemoteCursor> goodsCursor() {
        auto cursor = create<RemoteCursor>();
        cursor->dataSourceType = "ODBC";
        cursor->dataSource = handle;
        cursor->alias = "c1";
        cursor->selectCommand =
            "select robpromID, sifra, kolicina, datum_upd, opis from robprom order by robpromID";
        cursor->tables = "robprom";
        cursor->keyFieldList = "robpromID";
        cursor->updateNameList = "robpromID robprom.robpromID,sifra robprom.sifra,kolicina robprom.kolicina,"
                                 "datum_upd robprom.datum_upd,opis robprom.opis";
        cursor->updatableFieldList = "robpromID,sifra,kolicina,datum_upd,opis";
        // The arguments are field states, force flag, command and outcome, in the order the script
        // class below declares them. The states hold one digit for the row, then one per field: 1
        // untouched, 2 changed, and 3 and 4 likewise for an appended row. So 334433 is a new row
        // with sifra and kolicina filled in.
        cursor->overrideMethod("AfterInsert", [this](Object&, Arguments& arguments) {
            events << "AfterInsert " + arguments[0].text() + " " + (arguments[3].isTrue() ? "ok" : "failed");
            // The event also follows a refused insert, when there is no new key to fetch.
            if (arguments[3].isTrue()) {
                // The row is found by alias, so a cursor given another alias after this setup
                // would not get its keys from here.
                const cursors::CursorPtr rows = WorkAreas::current().get("c1");
                rows->setValue(0, postgresNewKey(server(), "robprom", "robpromID"));
            }
            return Value(true);
        });
        // The fourth argument here is the command text, not the outcome as in AfterInsert, so the
        // log shows the SQL that was built.
        cursor->overrideMethod("AfterUpdate", [this](Object&, Arguments& arguments) {
            events << "AfterUpdate " + arguments[0].text() + " " + arguments[3].text();
            return Value(true);
        });
        return cursor;
    }

    int handle = 0;
    // Filled by the handlers in goodsCursor, which capture this, so those handlers must not run
    // after the fixture is gone.
    QStringList events;
};

TEST_F(RemoteCursorTest, FillsWithAndWithoutRowsAndDescribesItsSchema) {
    auto cursor = goodsCursor();
    // The second argument asks for the structure without rows; the first, used further down,
    // applies cursorSchema.
    ASSERT_TRUE(cursor->CursorFill(false, true));
    const cursors::CursorPtr empty = WorkAreas::current().get("c1");
    EXPECT_EQ(empty->recordCount(), 0);
    // PostgreSQL folds unquoted names to lower case, hence robpromid. A numeric(12,3) becomes
    // N(14,3), two places wider, and text becomes a memo.
    EXPECT_EQ(schemaText(empty->layout().fields()),
              "robpromid I(4,0),sifra C(10,0),kolicina N(14,3),datum_upd T(8,0),opis M(4,0)");

    // The schema as the query procedures write it: the date-time column read as a date.
    cursor->cursorSchema = "robpromid I(4,0),sifra C(10,0),kolicina N(14,3),datum_upd D(8,0),opis M(4,0)";
    ASSERT_TRUE(cursor->CursorFill(true));
    const cursors::CursorPtr rows = WorkAreas::current().get("c1");
    EXPECT_EQ(rows->recordCount(), 2);
    // The stored 2024-03-07 10:11:12 arrives as a bare date because the schema declares the column
    // as D.
    EXPECT_EQ(rows->value(3), Value(QDate(2024, 3, 7)));
    EXPECT_EQ(WorkAreas::current().selected(), WorkAreas::current().areaOf("c1"));

    // A failing select returns false and leaves its error in the session instead of throwing.
    cursor->selectCommand = "select nope from robprom";
    EXPECT_FALSE(cursor->CursorFill());
    ASSERT_TRUE(session().errors.last);
    EXPECT_EQ(session().errors.last->number, errors::odbc);
    EXPECT_TRUE(session().errors.last->message.contains("nope"))
        << session().errors.last->message.toStdString();
}

TEST_F(RemoteCursorTest, SendsBufferedInsertsUpdatesAndDeletesWithTheirEvents) {
    auto cursor = goodsCursor();
    cursor->cursorSchema = "robpromid I(4,0),sifra C(10,0),kolicina N(14,3),datum_upd D(8,0),opis M(4,0)";
    ASSERT_TRUE(cursor->CursorFill(true));
    const cursors::CursorPtr rows = WorkAreas::current().get("c1");
    rows->setValue(1, "A1-izm"); // first row: only the code changes; its stored time of day must stay
    rows->skip();
    rows->setDeleted(true);
    rows->appendBlank();
    rows->setValue(1, "Č3");
    rows->setValue(2, 7.125_d);
    // The first flag covers the whole buffer, not just the current row; the second forces the
    // write, so the UPDATE finds its row by key alone.
    rows->update(true, true);

    // The UPDATE names sifra alone, so 10:11:12 survives although the cursor holds just the date.
    // concat_ws skips nulls, which is why the new row ends after 7.125.
    EXPECT_EQ(
        psql("select concat_ws(' ', robpromID, sifra, kolicina, datum_upd) from robprom order by robpromID"),
        "1 A1-izm 1.500 2024-03-07 10:11:12\n3 Č3 7.125");
    EXPECT_THAT(events,
                testing::ElementsAre("AfterUpdate 112111 UPDATE robprom SET sifra = ? WHERE robpromID = ?",
                                     "AfterInsert 334433 ok"));
    // The new key is in the row, and later changes find the row by it.
    EXPECT_FALSE(rows->hasChanges());
    // The appended row comes last. AfterInsert wrote key 3 into it during the update, and that
    // write must not be left behind as a pending edit.
    rows->goBottom();
    EXPECT_EQ(rows->value(0), Value(3));
    rows->setValue(4, "memo s kvačicama");
    rows->update(true, true);
    EXPECT_EQ(psql("select opis from robprom where robpromID = 3"), "memo s kvačicama");
}

TEST_F(RemoteCursorTest, RowsOfOneWriteGetTheUpdateOfTheirOwnChanges) {
    auto cursor = goodsCursor();
    ASSERT_TRUE(cursor->CursorFill());
    const cursors::CursorPtr rows = WorkAreas::current().get("c1");
    rows->setValue(4, "novi");
    rows->skip();
    rows->setValue(4, "drugi"); // the same column, but its old value is null
    // Unforced, so the old value of the changed column joins the WHERE clause. Both rows have the
    // states 111112, yet they can't share a statement: in SQL = never matches NULL, so the second
    // row needs IS NULL.
    rows->update(true, false);

    EXPECT_THAT(events,
                testing::ElementsAre(
                    "AfterUpdate 111112 UPDATE robprom SET opis = ? WHERE robpromID = ? AND opis = ?",
                    "AfterUpdate 111112 UPDATE robprom SET opis = ? WHERE robpromID = ? AND opis IS NULL"));
    EXPECT_EQ(psql("select concat_ws(' ', robpromID, sifra, opis) from robprom order by robpromID"),
              "1 A1 novi\n2 B2 drugi");
}

TEST_F(RemoteCursorTest, AFailedWriteSendsNothingAndKeepsTheBuffer) {
    auto cursor = goodsCursor();
    ASSERT_TRUE(cursor->CursorFill());
    const cursors::CursorPtr rows = WorkAreas::current().get("c1");
    rows->setValue(1, "promijenjen");
    rows->appendBlank(); // sifra is required: the server refuses this row
    rows->setValue(2, 1);
    // errorOf hands back the error that update throws; 23502 is PostgreSQL's SQLSTATE for a
    // not-null violation.
    const Error failure = kelo::test::errorOf([&] { rows->update(true, true); });
    EXPECT_EQ(failure.number, errors::odbc);
    EXPECT_TRUE(failure.message.contains("23502")) << failure.message.toStdString();
    EXPECT_THAT(events, testing::Contains("AfterInsert 333433 failed"));
    // The change to promijenjen was valid by itself, but it must be undone together with the
    // refused insert, so A1 is still stored.
    EXPECT_EQ(psql("select string_agg(sifra, ',' order by robpromID) from robprom"), "A1,B2");
    EXPECT_TRUE(rows->hasChanges());
    // Two rows are taken back: the edited one and the appended one.
    EXPECT_EQ(rows->revert(true), 2);
}

TEST_F(RemoteCursorTest, AnUnforcedUpdateOfARowChangedMeanwhileIsAConflict) {
    auto cursor = goodsCursor();
    ASSERT_TRUE(cursor->CursorFill());
    const cursors::CursorPtr rows = WorkAreas::current().get("c1");
    psql("update robprom set sifra = 'drugi' where robpromID = 1");
    rows->setValue(1, "moj");
    // The cursor still holds A1 as the old value, so a WHERE with that value no longer matches row
    // 1, and this counts as a conflict. The edit stays buffered, which lets the forced call below
    // send it again.
    EXPECT_EQ(kelo::test::errorOf([&] { rows->update(true, false); }).number, errors::updateConflict);
    rows->update(true, true); // forced: the last writer wins
    EXPECT_EQ(psql("select sifra from robprom where robpromID = 1"), "moj");
}

TEST_F(RemoteCursorTest, RefreshesInPlaceAndDetachesItsResult) {
    auto cursor = goodsCursor();
    ASSERT_TRUE(cursor->CursorFill());
    const cursors::CursorPtr rows = WorkAreas::current().get("c1");
    psql("insert into robprom (sifra) values ('novi')");
    ASSERT_TRUE(cursor->CursorRefresh());
    EXPECT_EQ(WorkAreas::current().get("c1"), rows); // the same cursor, with the new row
    EXPECT_EQ(rows->recordCount(), 3);

    // A refresh would overwrite this pending edit, so it is refused until the buffer is reverted.
    rows->setValue(1, "x");
    EXPECT_FALSE(cursor->CursorRefresh());
    EXPECT_EQ(session().errors.last->number, errors::uncommittedChanges);
    rows->revert(true);

    // Detaching cuts the tie to the server: the next update settles the buffer locally, and
    // releasing the cursor object leaves the result open.
    ASSERT_TRUE(cursor->CursorDetach());
    rows->setValue(1, "lokalno");
    rows->update(true, true);
    cursor->release();
    EXPECT_EQ(WorkAreas::current().find("c1"), rows); // the result belongs to its alias now
    EXPECT_EQ(rows->value(1).text().trimmed(), "lokalno");
    EXPECT_EQ(psql("select sifra from robprom where robpromID = 1"), "A1");

    auto attached = goodsCursor();
    attached->alias = "c2";
    ASSERT_TRUE(attached->CursorFill());
    attached->release();
    EXPECT_FALSE(WorkAreas::current().find("c2")); // an attached result goes with its cursor object
}

TEST_F(RemoteCursorTest, EachConnectionReadsTheKeyOfItsOwnInsert) {
    Connection other(connectionString);
    server().execute("insert into robprom (sifra) values ('prvi')");
    other.execute("insert into robprom (sifra) values ('drugi')");
    server().execute("insert into robprom (sifra) values ('treći')");
    // The fixture's rows took keys 1 and 2, so these inserts get 3, 4 and 5 in turn. Each
    // connection sees its own last key: 5 for server(), 4 for other, even though 5 was drawn
    // later.
    EXPECT_EQ(postgresNewKey(server(), "robprom", "robpromID"), Value(5));
    EXPECT_EQ(postgresNewKey(other, "robprom", "robpromID"), Value(4));
    // A table without such a sequence gives 0 rather than an error.
    EXPECT_EQ(postgresNewKey(other, "nema", "tablice"), Value(0));
}

TEST_F(RemoteCursorTest, AScriptsClassDerivesFromItAndTakesTheNewKey) {
    Private connectionNumber("pnVeza", handle);
    // The same cycle in the script language: defining AfterInsert in the derived class overrides
    // it, and the event runs inside TABLEUPDATE. Its REPLACE is done before TABLEUPDATE returns,
    // so the last line already sees key 3.
    const Value key = execScript(R"(
DEFINE CLASS robca AS remotecursor
    PROCEDURE AfterInsert
        LPARAMETERS tcStates, tlForce, tcCommand, tlOk
        IF tlOk
            SQLEXEC(pnVeza, "select currval('sq_robprom_robpromID') as novi", "crsNewID")
            REPLACE robpromID WITH crsNewID.novi IN c1
        ENDIF
    ENDPROC
ENDDEFINE
LOCAL loCursor
loCursor = CREATEOBJECT("robca")
loCursor.DataSourceType = "ODBC"
loCursor.DataSource = pnVeza
loCursor.Alias = "c1"
loCursor.SelectCmd = "select robpromID, sifra from robprom"
loCursor.Tables = "robprom"
loCursor.KeyFieldList = "robpromID"
loCursor.UpdateNameList = "robpromID robprom.robpromID,sifra robprom.sifra"
loCursor.UpdatableFieldList = "robpromID,sifra"
loCursor.CursorFill()
SELECT c1
APPEND BLANK
REPLACE sifra WITH "iz skripte"
TABLEUPDATE(.T., .T.)
RETURN c1.robpromID
)");
    EXPECT_EQ(key, Value(3));
    EXPECT_EQ(psql("select sifra from robprom where robpromID = 3"), "iz skripte");
}

TEST_F(RemoteCursorTest, ScriptsConnectAndRunStatementsIntoCursors) {
    Private connectionText("pcVeza", connectionString);
    Private code("pcSifra", "B2");
    const Value connected = evaluate("SQLSTRINGCONNECT(pcVeza)");
    ASSERT_TRUE(connected.isNumber());
    ASSERT_GT(connected.toInt(), 0);
    Private veza("pnVeza", connected);
    // The marker ?pcSifra is filled from the script variable of that name; the rows go into the
    // cursor rezultat.
    EXPECT_EQ(evaluate("SQLEXEC(pnVeza, 'select kolicina from robprom where sifra = ?pcSifra', 'rezultat')"),
              Value(1));
    EXPECT_EQ(WorkAreas::current().get("rezultat")->value(0), Value(2));
    // A failed statement gives -1 and leaves the details in the session, so the caller can go on.
    EXPECT_EQ(evaluate("SQLEXEC(pnVeza, 'select * from nema')"), Value(-1));
    EXPECT_TRUE(session().errors.last->message.contains("nema"));
    EXPECT_EQ(evaluate("SQLDISCONNECT(pnVeza)"), Value(1));
    EXPECT_EQ(evaluate("SQLEXEC(pnVeza, 'select 1')"), Value(-1));
    EXPECT_EQ(session().errors.last->number, errors::badConnectionHandle);

    // Puts a wrong password into the connection string; the message of the failed connection must
    // not quote it back.
    QString wrong = connectionString;
    wrong.replace("Pwd=" + item("Pwd"), "Pwd=Tajna-99");
    Private wrongText("pcKriva", wrong);
    EXPECT_EQ(evaluate("SQLSTRINGCONNECT(pcKriva)"), Value(-1));
    EXPECT_FALSE(session().errors.last->message.contains("Tajna-99"));
}

} // namespace
} // namespace kelo::remote

namespace kelo::remote {
namespace {

TEST(OtherDriverCursorTest, WritesRowsAndLeavesTheKeyOfANewRowAsItWas) {
    // Locals are destroyed in reverse order, so the session ends before the sandbox that holds the
    // database file.
    const kelo::test::Sandbox sandbox;
    const Session session;
    const int handle =
        Connections::current().add(std::make_shared<Connection>(test::sqliteConnectionString(sandbox)));
    Server& server = Connections::current().get(handle);
    server.execute("create table artikl (artiklID integer primary key autoincrement, naziv varchar(20))");
    server.execute("insert into artikl (naziv) values ('prvi'), ('drugi')");
    auto cursor = create<RemoteCursor>();
    cursor->dataSourceType = "ODBC";
    cursor->dataSource = handle;
    cursor->alias = "a";
    cursor->selectCommand = "select artiklID, naziv from artikl order by artiklID";
    cursor->tables = "artikl";
    cursor->keyFieldList = "artiklID";
    cursor->updateNameList = "artiklID artikl.artiklID,naziv artikl.naziv";
    cursor->updatableFieldList = "artiklID,naziv";
    ASSERT_TRUE(cursor->CursorFill(false, true));
    EXPECT_EQ(WorkAreas::current().get("a")->recordCount(), 0);
    EXPECT_EQ(WorkAreas::current().get("a")->fieldCount(), 2);
    ASSERT_TRUE(cursor->CursorFill());
    const cursors::CursorPtr rows = WorkAreas::current().get("a");
    rows->setValue(1, "Prvi Đ");
    rows->skip();
    rows->setDeleted(true);
    rows->appendBlank();
    rows->setValue(1, "treći");
    rows->update(true, true);
    EXPECT_EQ(rows->value(0), Value(0)); // no key comes back from another driver
    const Outcome stored = server.execute("select artiklID, naziv from artikl order by artiklID");
    ASSERT_EQ(stored.rows->recordCount(), 2);
    EXPECT_EQ(stored.rows->value(stored.rows->record(1).constData(), 1).text().trimmed(), "Prvi Đ");
    // SQLite's autoincrement does not hand out a used key again: 1 and 2 were taken, so the new
    // row gets 3 although row 2 is deleted.
    EXPECT_EQ(stored.rows->value(stored.rows->record(2).constData(), 0), Value(3));
}

} // namespace
} // namespace kelo::remote

namespace kelo::remote {
namespace {

TEST(NativeCursorTest, WritesBufferedRowsToTheLocalDatabase) {
    const kelo::test::Sandbox sandbox;
    const Session session;
    const tables::ContainerPtr database = tables::Container::create("merka");
    const tables::TablePtr table = database->createTable(
        "robprom", {{.name = "robpromID", .type = tables::FieldType::Integer, .autoIncrement = true},
                    {.name = "sifra", .width = 10},
                    {.name = "kolicina", .type = tables::FieldType::Numeric, .width = 12, .decimals = 3}});
    table->append({{1, "A1"}, {2, 1.5_d}});
    table->append({{1, "B2"}, {2, 2}});
    WorkAreas::current().openDatabase("merka");

    // No dataSourceType or dataSource is set here, so the select and the writes go to the local
    // database opened above.
    auto cursor = create<RemoteCursor>();
    cursor->alias = "c1";
    cursor->selectCommand = "select robpromID, sifra, kolicina from merka!robprom order by robpromID";
    cursor->tables = "robprom";
    cursor->keyFieldList = "robpromID";
    cursor->updateNameList = "robpromID robprom.robpromID,sifra robprom.sifra,kolicina robprom.kolicina";
    cursor->updatableFieldList = "robpromID,sifra,kolicina";
    ASSERT_TRUE(cursor->CursorFill(false, true));
    EXPECT_EQ(WorkAreas::current().get("c1")->recordCount(), 0);
    ASSERT_TRUE(cursor->CursorFill());
    const cursors::CursorPtr rows = WorkAreas::current().get("c1");
    ASSERT_EQ(rows->recordCount(), 2);
    rows->setValue(2, 9.25_d);
    rows->skip();
    rows->setDeleted(true);
    rows->appendBlank();
    rows->setValue(1, "Č3");
    rows->update(true, true);

    // Deleting only marks a record; without this setting the select would also return B2 and the
    // count would be 3.
    settings().hideDeleted = true;
    const tables::TablePtr stored = sql::select("select robpromID, sifra, kolicina from robprom order by 1");
    ASSERT_EQ(stored->recordCount(), 2);
    EXPECT_EQ(stored->value(stored->record(1).constData(), 2), Value(9.25_d));
    EXPECT_EQ(stored->value(stored->record(2).constData(), 0), Value(3));
    EXPECT_EQ(stored->value(stored->record(2).constData(), 1).text().trimmed(), "Č3");

    // A row that the table refuses (a code that its candidate index holds already) undoes the whole write.
    table->createTag({.name = "sifra", .key = "sifra", .candidate = true});
    rows->goTop();
    rows->setValue(2, 1);
    rows->appendBlank();
    rows->setValue(1, "Č3");
    // Changing kolicina to 1 is acceptable by itself, but the second Č3 breaks the candidate
    // index, so the first row must still read 9.25 afterwards.
    EXPECT_NE(kelo::test::errorOf([&] { rows->update(true, true); }).number, 0);
    EXPECT_TRUE(rows->hasChanges());
    const tables::TablePtr first = sql::select("select kolicina from robprom where robpromID = 1");
    EXPECT_EQ(first->value(first->record(1).constData(), 0), Value(9.25_d));
}

/// On a server of these tests alone, which they stop dead.
class StoppedServerTest : public RemoteCursorTest {
protected:
    // The base fixture creates its database on this separate cluster, so halting it does not cut
    // off tests that use the shared one.
    StoppedServerTest() : RemoteCursorTest(kelo::test::stoppablePostgres().connectionString()) {}
};

TEST_F(StoppedServerTest, StatementsAndUpdatesFailWithAMessageAndWhatWasSavedStays) {
    Private connectionNumber("pnVeza", handle);
    EXPECT_EQ(evaluate("SQLEXEC(pnVeza, \"insert into robprom (sifra) values ('prije')\")"), Value(1));
    auto cursor = goodsCursor();
    ASSERT_TRUE(cursor->CursorFill());
    const cursors::CursorPtr rows = WorkAreas::current().get("c1");
    rows->setBuffering(cursors::Buffering::Table);
    rows->setValue(2, 9);
    rows->appendBlank();
    rows->setValue(1, "novi");

    kelo::test::stoppablePostgres().halt();
    EXPECT_EQ(evaluate("SQLEXEC(pnVeza, \"insert into robprom (sifra) values ('poslije')\")"), Value(-1));
    ASSERT_TRUE(session().errors.last);
    EXPECT_EQ(session().errors.last->number, errors::odbc);
    // In a script the failed write shows as a return value of .F., with the message kept in the
    // session.
    EXPECT_EQ(execScript("SELECT c1\nRETURN TABLEUPDATE(.T., .T.)"), Value(false));
    EXPECT_FALSE(session().errors.last->message.isEmpty());
    // The rows wait in the buffer, as they were.
    EXPECT_EQ(rows->changes().size(), 2u);
    // psql needs a running server again. The row prije was stored before the halt and survives;
    // poslije and the two buffered edits never arrived. A null kolicina prints as nothing after
    // the bar.
    kelo::test::stoppablePostgres().resume();
    EXPECT_EQ(psql("select sifra, kolicina from robprom order by robpromID"), "A1|1.500\nB2|2.000\nprije|");
}

} // namespace
} // namespace kelo::remote
