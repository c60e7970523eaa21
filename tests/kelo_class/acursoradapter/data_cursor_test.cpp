// The data cursor and the query procedures on both back ends: the local engine and PostgreSQL.

#include "kelo_class/acursoradapter/datacursor.h"
#include "kelo_class/zeb_base/zebform.h"
#include "kelo_class/zeb_base/zebtextbox.h"
#include "platform/core/array.h"
#include "platform/core/files.h"
#include "platform/core/format.h"
#include "platform/core/text.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/expression.h"
#include "platform/remote/connections.h"
#include "platform/script/script.h"
#include "platform/sql/local_sql.h"
#include "platform/tables/container.h"
#include "procs/kelofunc/data_access.h"
#include "procs/kelofunc/key_lookups.h"
#include "procs/kelofunc/session_object.h"
#include "procs/kelofunc/settings_store.h"
#include "procs/q5PublicFunc/audit_stamp.h"
#include "tests/support/postgres.h"
#include "tests/support/screen_driver.h"

namespace kelo {
namespace {

using cursors::cursorOf;
using cursors::WorkAreas;

enum class BackEnd { Local, Postgres };

/// The goods table, its archive copy and the settings table in the local database merka, with the rows that
/// the server gets too.
void makeLocalTables() {
    using tables::FieldType;
    // Field numbers count from 0 in this order, and the rows appended below rely on it.
    tables::Fields goods{{.name = "robpromID", .type = FieldType::Integer, .autoIncrement = true},
                         {.name = "sifrasklad", .width = 3},
                         {.name = "sifra", .width = 10},
                         {.name = "kolicina", .type = FieldType::Numeric, .width = 12, .decimals = 3},
                         {.name = "datum_upd", .type = FieldType::DateTime, .nullable = true},
                         {.name = "korisnik", .width = 40, .nullable = true},
                         {.name = "tip_upd", .width = 1, .nullable = true},
                         {.name = "opis", .type = FieldType::Memo, .nullable = true}};
    const tables::ContainerPtr database = tables::Container::create("merka");
    tables::Fields archive = goods;
    // Archived rows bring the key of the row that they copy, so this table must not number them
    // itself. The extra column takes the names of the changed fields.
    archive[0].autoIncrement = false;
    archive.push_back({.name = "fildchange", .width = 254, .nullable = true});
    database->createTable("_robprom", archive);
    database->createTable("q5sett", {{.name = "q5settID", .type = FieldType::Integer, .autoIncrement = true},
                                     {.name = "sprogram", .width = 15},
                                     {.name = "sproc", .width = 30},
                                     {.name = "sobjpath", .width = 200},
                                     {.name = "suser", .width = 40},
                                     {.name = "sprop", .width = 30},
                                     {.name = "svalue", .width = 254},
                                     {.name = "skey", .width = 30},
                                     {.name = "sgrupuser", .width = 40},
                                     {.name = "korisnik", .width = 40, .nullable = true},
                                     {.name = "tip_upd", .width = 1, .nullable = true},
                                     {.name = "datum_upd", .type = FieldType::DateTime, .nullable = true}});
    const tables::TablePtr rows = database->createTable("robprom", goods);
    // The local counterpart of the server's unique constraint on the same two columns. The import
    // key that a later test expects is this tag's expression.
    rows->createTag({.name = "kljuc", .key = "sifrasklad + sifra", .candidate = true});
    // Field 0 is left out, so the table numbers the rows itself: A1 gets key 1 and B2 key 2.
    // `Decimal::fromUnits(15, 1)` is 15 units with one decimal, 1.5. Fields 5 and 6 stay unset, so
    // neither row has a stamp yet.
    rows->append({{1, "001"},
                  {2, "A1"},
                  {3, Decimal::fromUnits(15, 1)},
                  {4, DateTime(QDate(2024, 3, 7), QTime(10, 11, 12))},
                  {7, "prvi"}});
    rows->append(
        {{1, "001"}, {2, "B2"}, {3, 2}, {4, DateTime(QDate(2024, 3, 8), QTime(8, 0))}, {7, "drugi"}});
}

// The same rows and columns as in the local tables, so one expected text serves both back ends.
// The sequences are named sq_, table, key column; a later test shows what happens when a table's
// sequence is named otherwise. PostgreSQL folds unquoted names to lower case, so the capitals in
// robpromID make no difference to it.
constexpr auto postgresTables =
    "create sequence sq_robprom_robpromID; "
    "create table robprom (robpromID integer primary key default nextval('sq_robprom_robpromID'), "
    "sifrasklad varchar(3), sifra varchar(10), kolicina numeric(12,3), datum_upd timestamp, "
    "korisnik varchar(40), tip_upd varchar(1), opis text, unique (sifrasklad, sifra)); "
    "insert into robprom (sifrasklad, sifra, kolicina, datum_upd, opis) values "
    "('001', 'A1', 1.5, '2024-03-07 10:11:12', 'prvi'), ('001', 'B2', 2, '2024-03-08 08:00:00', 'drugi'); "
    "create table _robprom (robpromID integer, sifrasklad varchar(3), sifra varchar(10), "
    "kolicina numeric(12,3), datum_upd timestamp, korisnik varchar(40), tip_upd varchar(1), opis text, "
    "fildchange varchar(254)); "
    "create sequence sq_q5sett_q5settID; "
    "create table q5sett (q5settID integer primary key default nextval('sq_q5sett_q5settID'), "
    "sprogram varchar(15), sproc varchar(30), sobjpath varchar(200), suser varchar(40), sprop varchar(30), "
    "svalue varchar(254), skey varchar(30), sgrupuser varchar(40), korisnik varchar(40), tip_upd varchar(1), "
    "datum_upd timestamp)";

// Prepares a fresh database on one back end and points the session object at it. Type 1 goes with
// the name of a local database in `cdatasource`, type 2 with the handle of a connection. The tests
// open their cursors through these settings, so they must be in place before a test's body runs.
class DataCursorFixture : public test::ScreenTest {
protected:
    explicit DataCursorFixture(BackEnd backEnd) : backEnd(backEnd) {
        appset();
        Object& settings = *sessionObject();
        settings.set("ckorisnik", "MARKO");
        if (backEnd == BackEnd::Local) {
            makeLocalTables();
            WorkAreas::current().openDatabase("merka");
            settings.set("nconectiontype", 1);
            settings.set("cdatasource", "merka");
        } else {
            connectionString = test::freshPostgresDatabase();
            const int handle =
                remote::Connections::current().add(std::make_shared<remote::Connection>(connectionString));
            // The tables are made through the same connection that the cursors use later, while
            // `rowsOf` reads them with psql.
            remote::Connections::current().get(handle).execute(postgresTables);
            settings.set("nconectiontype", 2);
            settings.set("cdatasource", handle);
            settings.set("cconnectionstring", connectionString);
        }
    }

    bool onServer() const { return backEnd == BackEnd::Postgres; }

    /// The rows of the table as lines of "|"-separated values; on the server as psql reads them.
    QString rowsOf(const QString& table, const QString& columns) {
        if (onServer())
            return test::psql(connectionString, "select " + columns + " from " + table + " order by 1");
        // Locally the rows are read through a cursor of their own, `_rows`, and not from the
        // buffer of the cursor under test. The call changes the work areas, so a test that goes on
        // to stamp its own row selects its cursor again, as the first test does with c1.
        crecursor("select " + columns + " from " + table + " order by 1", "_rows", false);
        const cursors::CursorPtr rows = cursorOf("_rows");
        QStringList lines;
        for (rows->goTop(); !rows->isPastLast(); rows->skip()) {
            QStringList values;
            for (int field = 0; field < rows->fieldCount(); ++field) {
                const Value value = rows->value(field);
                // Numbers get as many decimals as their field has, to match what psql prints: 4.25
                // in a field with three decimals gives "4.250". A value that is neither number nor
                // text, such as a null, gives an empty string.
                const int decimals = rows->layout().field(field).decimals;
                values << (value.isNumber() ? trimmed(formatNumber(value.number(), 20, decimals, Settings()))
                           : value.isText() ? trimmed(value.text())
                                            : QString());
            }
            lines << values.join(u'|');
        }
        WorkAreas::current().close("_rows");
        return lines.join(u'\n');
    }

    // Opens the goods as c1 with `robpromID` as the key and `robprom` as the table to update. The
    // tests keep the returned object for as long as they work with c1. The cast gives null if the
    // cursor is of another class.
    std::shared_ptr<datacursor> openGoods() {
        const ObjectPtr cursor =
            crecursorRW("select * from merka!robprom order by robpromID", "robpromID", "robprom", "c1");
        return std::dynamic_pointer_cast<datacursor>(cursor);
    }

    // These two tell the helpers where to read; `connectionString` stays empty on the local
    // engine.
    BackEnd backEnd;
    QString connectionString;
};

// Runs each of its tests once per back end. Where the two differ on purpose, a test asks
// `onServer()`.
class DataCursorTest : public DataCursorFixture, public testing::WithParamInterface<BackEnd> {
protected:
    DataCursorTest() : DataCursorFixture(GetParam()) {}
};

class PostgresDataCursorTest : public DataCursorFixture {
protected:
    PostgresDataCursorTest() : DataCursorFixture(BackEnd::Postgres) {}
};

// One save carries a change, a deletion and two additions. The quantity of A1 goes from 1.5 to
// 4.25, B2 is deleted, and the two new rows must get keys 3 and 4, since 1 and 2 are used up even
// though row 2 is gone. The codes with Č and Ž show that such letters survive the trip.
TEST_P(DataCursorTest, SavesChangesAdditionsAndDeletionsWithTheNewKeyInTheRow) {
    const std::shared_ptr<datacursor> cursor = openGoods();
    ASSERT_TRUE(cursor);
    EXPECT_EQ(cursor->cselect, "* ");
    EXPECT_EQ(cursor->cdriver, onServer() ? "POSTGRESQL" : "");
    const cursors::CursorPtr rows = cursorOf("c1");
    EXPECT_EQ(WorkAreas::current().get(), rows);
    ASSERT_EQ(rows->recordCount(), 2);
    rows->goTop();
    rows->setValue(rows->field("kolicina"), Decimal::fromUnits(425, 2));
    rows->skip();
    rows->setDeleted(true);
    for (const char* code : {"Č3", "Ž4"}) {
        rows->appendBlank();
        rows->setValue(rows->field("sifrasklad"), "001");
        rows->setValue(rows->field("sifra"), code);
        rows->setValue(rows->field("kolicina"), 7);
        // Stamps the current row, so it has to run inside the loop, before the next append moves
        // the pointer.
        azurkorisnik();
    }
    rows->update(true, true);

    // The last row appended is now the bottom one, so the keys are read backwards: 4, then 3. They
    // must be in the cursor itself without a requery.
    rows->goBottom();
    EXPECT_EQ(rows->value(rows->field("robpromID")), Value(4));
    rows->skip(-1);
    EXPECT_EQ(rows->value(rows->field("robpromID")), Value(3));
    // The row that was changed without a stamp keeps its two stamp columns empty, and the two
    // stamped ones have U.
    EXPECT_EQ(rowsOf("robprom", "robpromID, sifra, kolicina, korisnik, tip_upd"),
              "1|A1|4.250||\n3|Č3|7.000|MARKO|U\n4|Ž4|7.000|MARKO|U");

    // A later save of a new row finds it by the key that it was given.
    WorkAreas::current().select("c1");
    // The pointer still stands on the row with key 3. Its second stamp turns U into I, while row 4
    // keeps its U.
    rows->setValue(rows->field("opis"), "treći");
    azurkorisnik();
    rows->update(true, true);
    EXPECT_EQ(rowsOf("robprom", "robpromID, opis, tip_upd"), "1|prvi|\n3|treći|I\n4||U");
}

/// A deleted row put back with its old key: the back end's counter tells of another row, so the row keeps
/// the key that it brought, and a later change of it reaches that row and no other.
TEST_P(DataCursorTest, ANewRowThatBringsItsOwnKeyKeepsIt) {
    const std::shared_ptr<datacursor> cursor = openGoods();
    const cursors::CursorPtr rows = cursorOf("c1");
    // B2, key 2, is deleted to free its key and code, and N1 takes key 3 from the counter in the
    // same save.
    rows->goBottom();
    rows->setDeleted(true);
    rows->appendBlank();
    rows->setValue(rows->field("sifra"), "N1");
    rows->update(true, true);
    EXPECT_EQ(rows->value(rows->field("robpromID")), Value(3));
    // This row brings key 2 while the counter stands at 3. Had it been given the counter's value,
    // the change of `opis` below would land in N1; the expected rows show it in B2.
    rows->appendBlank();
    rows->setValue(rows->field("robpromID"), 2);
    rows->setValue(rows->field("sifra"), "B2");
    rows->update(true, true);
    EXPECT_EQ(rows->value(rows->field("robpromID")), Value(2));
    rows->setValue(rows->field("opis"), "vraćen");
    rows->update(true, true);
    EXPECT_EQ(rowsOf("robprom", "robpromID, sifra, opis"), "1|A1|prvi\n2|B2|vraćen\n3|N1|");
}

TEST_P(DataCursorTest, ReadOnlyResultsBelongToTheirAliasAndSeeTheObjectPassed) {
    // The query names the object as `oreferenca` and reads its tag as a parameter, so the
    // condition becomes sifra = B2 and one row comes back.
    auto reference = create<Object>();
    reference->tag = "B2";
    EXPECT_EQ(
        crecursor("select robpromID, sifra from robprom where sifra = ?oreferenca.Tag", "r1", reference), 1);
    EXPECT_EQ(cursorOf("r1")->value(0), Value(2));
    cursorOf("r1")->appendBlank(); // nothing of it reaches the table
    cursorOf("r1")->update(true, true);
    // The cursor now has its own row and the blank one, while the table must still have its two.
    EXPECT_EQ(cursorOf("r1")->recordCount(), 2);
    // The alias open already is replaced.
    EXPECT_EQ(crecursor("select * from robprom", "r1", false), 2);
    EXPECT_EQ(rowsOf("robprom", "robpromID"), "1\n2");
}

// Calls the archive three times: for an untouched row, a changed one and a deleted one. Two
// archive rows must come of it. Nothing is saved to the goods table, so the copies are taken from
// pending changes.
TEST_P(DataCursorTest, ArchivesTheChangedFieldsAndDeletionsOfARow) {
    const std::shared_ptr<datacursor> cursor = openGoods();
    const cursors::CursorPtr rows = cursorOf("c1");
    rows->goTop();
    cursor->send_to_arh(); // no changes, no copy
    rows->setValue(rows->field("opis"), "izmjena");
    cursor->send_to_arh();
    rows->skip();
    rows->setDeleted(true);
    cursor->send_to_arh();
    // The changed row is copied with its new text and the changed field's name followed by a
    // semicolon; it was not stamped, so its last two columns are empty. The deleted row keeps its
    // old text, names no field and is marked B with the user's code.
    EXPECT_EQ(rowsOf("_robprom", "robpromID, sifra, opis, fildchange, tip_upd, korisnik"),
              "1|A1|izmjena|opis;||\n2|B2|drugi||B|MARKO");
}

TEST_P(DataCursorTest, GivesTheImportKeyOfTheBaseTable) {
    // The local engine gives the expression of the table's candidate tag as it was written. For
    // the server the key is put together from the columns of the unique constraint, each wrapped
    // in TRANSFORM.
    const std::shared_ptr<datacursor> cursor = openGoods();
    EXPECT_EQ(cursor->getimpkey(),
              onServer() ? "TRANSFORM(sifrasklad)+TRANSFORM(sifra)" : "sifrasklad + sifra");
    // Without a base table there is no key to find, and the answer is the text "<NULL>", not an
    // empty string.
    cursor->cupdatetable = "";
    EXPECT_EQ(cursor->getimpkey(), "<NULL>");
}

TEST_P(DataCursorTest, RequeriesByAliasAndNamesAMissingOne) {
    const std::shared_ptr<datacursor> cursor = openGoods();
    // Setting the condition alone fetches nothing; the requery by alias applies it and leaves B2.
    cursor->set("cwhere", "sifra = 'B2'");
    kelofunc::requeryca("c1", true);
    EXPECT_EQ(cursorOf("c1")->recordCount(), 1);
    // `clastwhere` tells the condition of the fill before this one, and `openGoods` had none. The
    // test with the script's class shows the other case, where an earlier condition is found here.
    EXPECT_EQ(cursor->clastwhere, "");
    const test::Shown& box = user.answerByKeys("{Enter}");
    kelofunc::requeryca("nema", false);
    EXPECT_EQ(box.text, "Alias nema ne postoji !");
    EXPECT_EQ(box.title, "Greška");
}

// Covers a table that does not exist and a parameter that is not defined. In both cases two boxes
// must come, first the statement and then the driver's message, and then `Quit` with status 1.
TEST_P(DataCursorTest, AFailingQueryShowsTheDriversMessageAndEndsTheApplication) {
    struct Case {
        const char* statement;
        const char* named; ///< what the message must name
    } cases[] = {{"select * from nepostojeca", "nepostojeca"},
                 {"select * from robprom where sifra = ?pcNema", "pcNema"}};
    for (const Case& test : cases) {
        // Both answers are queued before the query runs, because the boxes open inside the call.
        // The references are filled in when the boxes are shown, so they are read after it.
        const test::Shown& statement = user.answerByKeys("{Enter}");
        const test::Shown& error = user.answerByKeys("{Enter}");
        try {
            crecursor(test.statement, "r1", false);
            ADD_FAILURE() << "the application went on";
        } catch (const Quit& quit) {
            EXPECT_EQ(quit.status, 1);
        }
        EXPECT_EQ(statement.text, test.statement);
        // Letter case is ignored because each back end words its message in its own way.
        EXPECT_TRUE(error.text.contains(test.named, Qt::CaseInsensitive)) << error.text.toStdString();
    }
}

TEST_P(DataCursorTest, SeeksAndCountsOnEitherBackEnd) {
    Arguments missing{"Z9", "sifra", "robprom"};
    EXPECT_EQ(SQLSEEK(missing), Value(false));
    Arguments present{"B2", "sifra", "robprom"};
    EXPECT_EQ(SQLSEEK(present), Value(true));
    // The fourth argument asks for the row found, as an array, in place of a plain true or false.
    Arguments found{"B2", "sifra", "robprom", false};
    const Value row = SQLSEEK(found);
    ASSERT_TRUE(row.isArray());
    EXPECT_EQ(row.array()->at(1, 2), Value(2));
    // The highest key is 2, so the call is expected to give the next number, 3.
    EXPECT_EQ(getmaxval("robpromID", "merka!robprom", false, 1, "sifrasklad = '001'"), Value(3));
}

TEST_P(DataCursorTest, ItsErrorBoxShowsTheLastErrorAndEnds) {
    const std::shared_ptr<datacursor> cursor = openGoods();
    // The error is put into the session by hand, so the box has a known number and text to show.
    session().errors.last = Error(1585, "Redak je promijenjen.");
    const test::Shown& box = user.answerByKeys("{Enter}");
    EXPECT_THROW(cursor->call("cagreska"), Quit);
    EXPECT_EQ(box.title, "Cursor Adapter Greška ca_rw1");
    EXPECT_TRUE(box.text.startsWith("Objekt :datacursor\n1585\nRedak je promijenjen.\n"))
        << box.text.toStdString();
}

// Tests written with TEST_P further down are covered too, since googletest combines tests and
// parameters when the program starts. The function turns the parameter into the end of the test's
// name, so a failure tells its back end.
INSTANTIATE_TEST_SUITE_P(BothBackEnds, DataCursorTest, testing::Values(BackEnd::Local, BackEnd::Postgres),
                         [](const auto& info) {
                             return info.param == BackEnd::Local ? "Local" : "Postgres";
                         });

TEST_P(DataCursorTest, AScriptsClassDerivesFromItAndRefillsWithItsClauses) {
    // The script fills c1 with A1 alone and adds a row, which gets key 3. `AfterInsert` writes its
    // text after DODEFAULT, when the row has that key. `lcWritten` saves the text before the last
    // requery, which fetches the rows again and would lose it. The result joins the count of 3,
    // the condition of the fill before and the saved text.
    const Value result = execScript(R"(
DEFINE CLASS robca AS datacursor
    PROCEDURE AfterInsert
        LPARAMETERS tcStates, tlForce, tcCommand, tlOk
        DODEFAULT(tcStates, tlForce, tcCommand, tlOk)
        REPLACE opis WITH "ključ " + TRANSFORM(c1.robpromID) IN c1
    ENDPROC
ENDDEFINE
PRIVATE loCursor
loCursor = CREATEOBJECT("robca")
loCursor.Alias = "c1"
loCursor.cupdatetable = "robprom"
loCursor.ckeyfield = "robpromID"
loCursor.csqlparserstring = "select * from robprom where sifra = 'A1' order by robpromID"
loCursor.initca()
SELECT c1
APPEND BLANK
REPLACE sifrasklad WITH "002", sifra WITH "iz skripte"
TABLEUPDATE(.T., .T.)
LOCAL lcWritten
lcWritten = c1.opis
loCursor.cwhere = ""
loCursor.requeryca(.F.)
RETURN TRANSFORM(RECCOUNT("c1")) + " " + loCursor.clastwhere + "| " + lcWritten
)");
    // What the event writes after the insert stays in the row; the table has the row as it was sent.
    EXPECT_EQ(result, Value("3 sifra = 'A1' | ključ 3"));
    EXPECT_EQ(rowsOf("robprom", "robpromID, sifra"), "1|A1\n2|B2\n3|iz skripte");
}

TEST_P(DataCursorTest, LogsTheTimeOfEachFillWhenAsked) {
    const std::shared_ptr<datacursor> cursor = openGoods();
    cursor->writelog = true;
    cursor->set("cwhere", "sifra = ?pcSifra");
    // The parameter must exist while the requery runs. The log is expected to have the statement
    // with ?pcSifra in it, not the value B2.
    const Private code("pcSifra", "B2");
    cursor->requeryca(true);
    // The log line is split at its tabs, so the line end stays on the last of the seven fields.
    // The statement shows the clauses put together again, with the new condition between the table
    // and the order. The two times are only compared with each other, as their values differ from
    // run to run.
    const QStringList fields =
        QString::fromLatin1(test::bytesReadByPython("query_time_log.txt")).split(u'\t');
    ASSERT_EQ(fields.size(), 7);
    EXPECT_EQ(fields[0], "datacursor");
    EXPECT_EQ(fields[1], "c1");
    EXPECT_EQ(fields[2], "SELECT *  FROM robprom  WHERE sifra = ?pcSifra ORDER BY robpromID ");
    EXPECT_EQ(fields[6], "1\r\n");
    EXPECT_LE(fields[3].toDouble(), fields[4].toDouble());
}

TEST_P(DataCursorTest, TheGlobalArchiveCopyListsEveryChangedField) {
    crecursor("select * from robprom", "robprom_c", false);
    const cursors::CursorPtr rows = cursorOf("robprom_c");
    // With table buffering the two edits stay pending, so old and new values can still be told
    // apart when the copy is made.
    rows->setBuffering(cursors::Buffering::Table);
    rows->goTop();
    rows->setValue(rows->field("kolicina"), 9);
    rows->setValue(rows->field("opis"), "arhiva");
    // On the server the fixture opens no local database, so the archive table is not found.
    if (onServer()) {
        // The global copy writes to the local archive table alone.
        EXPECT_EQ(test::errorOf([] { callProcedure("send_to_arh", "_robprom"); }).number, errors::notFound);
        return;
    }
    callProcedure("send_to_arh", "_robprom");
    // Both changed fields are named in the order of the table's columns, each followed by a
    // semicolon.
    EXPECT_EQ(rowsOf("_robprom", "robpromID, kolicina, opis, fildchange, tip_upd"),
              "1|9.000|arhiva|kolicina;opis;|");
}

// The third argument of `SaveSetting` turns on the value check and the fourth ties the row to the
// user. MARKO saves first, then other codes try to read those rows, and at last a user whose code
// is the start of MARKO saves a value of his own.
TEST_P(DataCursorTest, SettingsAreStoredPerNameValueAndUser) {
    EXPECT_EQ(SaveSetting(3, "VisualTheme", false, true, true), Value(true));
    EXPECT_EQ(SaveSetting(4, "VisualTheme", false, true, true), Value(true)); // the same row, overwritten
    EXPECT_EQ(rowsOf("q5sett", "q5settID, svalue, skey, suser, tip_upd"), "1|4|VisualTheme|MARKO|I");
    // With the value check a new value adds a row, and a stored one none.
    for (const char* colour : {"plava", "zelena", "plava"})
        SaveSetting(colour, "boja", true, true, true);
    // "plava" is saved twice but stored once, since the second call finds the value already there.
    EXPECT_EQ(rowsOf("q5sett", "q5settID, svalue"), "1|4\n2|plava\n3|zelena");
    // Saved without a user, so `suser` stays empty and the row can be read under every code tried
    // below.
    SaveSetting("svima", "poruka", false, false, true);

    EXPECT_EQ(RestoreSetting("skey = 'VisualTheme'", true, true), Value("4"));
    EXPECT_EQ(RestoreSetting("skey = 'nema'", true, true), Value(""));
    // Another user's rows stay out of reach, whatever the code holds and however the condition reads.
    for (const char* other : {"MAR", "MAR%", "_ARKO"}) {
        // Each code would match MARKO under a looser comparison: MAR as a prefix, MAR% and _ARKO
        // as patterns. The condition with "or 1 = 1" would let other rows through if it were
        // joined to the user's condition without brackets.
        sessionObject()->set("ckorisnik", other);
        EXPECT_EQ(RestoreSetting("skey = 'VisualTheme'", true, true), Value("")) << other;
        EXPECT_EQ(RestoreSetting("skey = 'VisualTheme' or 1 = 1", true, true), Value("")) << other;
        EXPECT_EQ(RestoreSetting("skey = 'poruka'", false, true), Value("svima")) << other;
    }
    sessionObject()->set("ckorisnik", "MAR");
    // MAR must get a row of its own, number 5, and the value in MARKO's row must still be 4.
    EXPECT_EQ(SaveSetting(5, "VisualTheme", false, true, true), Value(true));
    EXPECT_EQ(rowsOf("q5sett", "q5settID, svalue, suser"),
              "1|4|MARKO\n2|plava|MARKO\n3|zelena|MARKO\n4|svima|\n5|5|MAR");
}

TEST_P(DataCursorTest, ControlsStoreTheirPropertiesAsSettings) {
    const auto form = create<zebform>();
    form->setName("frmRoba");
    // The path in the table is built from the form's and the control's names in lower case, which
    // gives frmroba.txtsifra.
    form->addMember("txtSifra", construct<zebtextbox>());
    Object& box = *form->member("txtSifra");
    box.set("Value", "A1");
    box.call("saveprop", false, false);
    box.set("Value", "B2");
    box.call("saveprop", false, false); // the same row, overwritten
    // With true as its second argument the call checks the value as well: B2 is stored already and
    // adds nothing, while C3 below gets a second row.
    box.call("saveprop", "Value", true);
    box.set("Value", "C3");
    box.call("saveprop", "Value", true); // another value, another row
    EXPECT_EQ(rowsOf("q5sett", "q5settID, sobjpath, sprop, svalue, skey, suser, tip_upd"),
              "1|frmroba.txtsifra|value|B2||MARKO|I\n2|frmroba.txtsifra|value|C3||MARKO|I");
}

class LocalDataCursorTest : public DataCursorFixture {
protected:
    LocalDataCursorTest() : DataCursorFixture(BackEnd::Local) {}
};

/// The cursor fills from the database that `oappset` names and gives the current one back; the update lists
/// are built once, from the base table's columns, and a later `cupdatetable` does not move them.
TEST_F(LocalDataCursorTest, FillsFromItsDatabaseAndKeepsTheUpdateListsItBuilt) {
    // This database is made current to differ from merka, where the goods are. The cursor has to
    // find its table all the same and leave tamuna current.
    tables::Container::create("tamuna")->createTable("skladist", {{.name = "naziv", .width = 5}});
    WorkAreas::current().openDatabase("tamuna");
    auto cursor = construct<datacursor>();
    cursor->cselect = "robpromID, sifra ";
    cursor->cfrom = "robprom ";
    cursor->cupdatetable = "robprom";
    cursor->ckeyfield = "robpromID";
    cursor->alias = "c4";
    cursor->initialize();
    EXPECT_EQ(WorkAreas::current().currentDatabase()->name(), "tamuna");
    EXPECT_EQ(cursorOf("c4")->recordCount(), 2);
    // The list pairs each cursor field with its table column. It has all eight columns of the base
    // table although the select list asks for two.
    EXPECT_EQ(cursor->csqlnamelist,
              "robpromid robprom.robpromid,sifrasklad robprom.sifrasklad,sifra robprom.sifra,"
              "kolicina robprom.kolicina,datum_upd robprom.datum_upd,korisnik robprom.korisnik,"
              "tip_upd robprom.tip_upd,opis robprom.opis");
    EXPECT_EQ(cursor->updateNameList, cursor->csqlnamelist);
    EXPECT_EQ(cursor->updatableFieldList,
              "robpromid,sifrasklad,sifra,kolicina,datum_upd,korisnik,tip_upd,opis");
    EXPECT_EQ(cursor->keyFieldList, "robpromID");

    // From here the name points to the archive, but the lists still name robprom. The edit must
    // therefore arrive in robprom and leave the archive empty.
    cursor->cupdatetable = "_robprom";
    const cursors::CursorPtr rows = cursorOf("c4");
    rows->setBuffering(cursors::Buffering::Table);
    rows->goTop();
    rows->setValue(rows->field("sifra"), "A9");
    EXPECT_EQ(test::errorOf([&] { rows->update(true, true); }).number, 0);
    // `rowsOf` queries through the session's current database, so merka is made current before the
    // tables are read.
    WorkAreas::current().setDatabase(Name("merka"));
    EXPECT_EQ(rowsOf("robprom", "robpromID, sifra"), "1|A9\n2|B2");
    EXPECT_EQ(rowsOf("_robprom", "robpromID"), "");

    // Without a select list nothing is filled, and the cursor's database stays current.
    WorkAreas::current().setDatabase(Name("tamuna"));
    construct<datacursor>()->initialize();
    EXPECT_EQ(WorkAreas::current().currentDatabase()->name(), "merka");
}

/// The first fill of a new result writes date-times as dates into its schema, also locally; a forced requery
/// on the local engine fills without the schema and keeps them.
TEST_F(LocalDataCursorTest, ANewResultHasDatesAndAForcedRequeryTheTimeOfDay) {
    auto cursor = construct<datacursor>();
    cursor->cselect = "robpromID, datum_upd ";
    cursor->cfrom = "robprom ";
    cursor->setOrderBy("robpromID ");
    cursor->alias = "c5";
    cursor->initialize();
    // Fields count from 0, so 1 is `datum_upd`. The time 10:11:12 is gone after the first fill and
    // back after the forced requery.
    EXPECT_EQ(cursorOf("c5")->layout().field(1).type, tables::FieldType::Date);
    EXPECT_EQ(cursorOf("c5")->value(1), Value(QDate(2024, 3, 7)));
    cursor->requeryca(true);
    EXPECT_EQ(cursorOf("c5")->value(1), Value(DateTime(QDate(2024, 3, 7), QTime(10, 11, 12))));
}

/// A date-time column reads as a date where the schema of a new result says so; one that goes back to the
/// table keeps its time of day.
TEST_F(PostgresDataCursorTest, ReadOnlyResultsHaveDatesAndUpdatableOnesKeepTheTimeOfDay) {
    crecursor("select robpromID, datum_upd from robprom where sifra = 'A1'", "r1", false);
    EXPECT_EQ(cursorOf("r1")->value(1), Value(QDate(2024, 3, 7)));

    const std::shared_ptr<datacursor> cursor = openGoods();
    const cursors::CursorPtr rows = cursorOf("c1");
    rows->goTop();
    EXPECT_EQ(rows->value(rows->field("datum_upd")), Value(DateTime(QDate(2024, 3, 7), QTime(10, 11, 12))));
    cursor->lautorefresh = true; // the row read back has the column as a date, which must not cut the time
    azurkorisnik();
    // The stamp is noted before the save and compared after it, which shows that reading the row
    // back did not cut the time.
    const DateTime stamped = rows->value(rows->field("datum_upd")).dateTime();
    rows->update(true, true);
    EXPECT_EQ(rows->value(rows->field("datum_upd")).dateTime(), stamped);
    // `to_char` fixes the output at whole seconds, so it can be compared with the stamp formatted
    // in the same way.
    EXPECT_EQ(rowsOf("robprom", "robpromID, to_char(datum_upd, 'YYYY-MM-DD HH24:MI:SS')"),
              "1|" + QDateTime(stamped.date(), stamped.time()).toString("yyyy-MM-dd HH:mm:ss") +
                  "\n2|2024-03-08 08:00:00");
}

/// Two workstations insert at once: each takes the key that its own connection drew from the sequence.
TEST_F(PostgresDataCursorTest, InsertsThatOverlapEachGetTheirOwnKey) {
    const std::shared_ptr<datacursor> first = openGoods();
    remote::Server& firstServer = first->server();
    const int secondHandle =
        remote::Connections::current().add(std::make_shared<remote::Connection>(connectionString));
    // Cursors opened from here on use the second connection; the first cursor keeps its own.
    sessionObject()->set("cdatasource", secondHandle);
    const auto second = std::dynamic_pointer_cast<datacursor>(
        crecursorRW("select * from robprom order by robpromID", "robpromID", "robprom", "c2"));
    // The two rows need different codes: PostgreSQL would make the second insert wait for the open
    // transaction if both had the same unique key. The sequence does not wait for a commit either,
    // so the keys are 3 and 4.
    firstServer.begin(); // the first write stays open while the second one runs
    for (const auto& [alias, code] : {std::pair{"c1", "prvi"}, std::pair{"c2", "drugi"}}) {
        const cursors::CursorPtr rows = cursorOf(alias);
        rows->appendBlank();
        rows->setValue(rows->field("sifrasklad"), "009");
        rows->setValue(rows->field("sifra"), code);
        rows->update(true, true);
    }
    firstServer.commit();
    EXPECT_EQ(cursorOf("c1")->value(0), Value(3));
    EXPECT_EQ(cursorOf("c2")->value(0), Value(4));
    EXPECT_EQ(rowsOf("robprom", "robpromID, sifra"), "1|A1\n2|B2\n3|prvi\n4|drugi");
}

/// A settings row that the server refuses is reported to the caller, and nothing is stored.
TEST_F(PostgresDataCursorTest, ASettingThatCannotBeWrittenIsNotSaved) {
    // The constraint refuses one value, so the server itself rejects the row. The save after it
    // shows that the connection can still be used.
    test::psql(connectionString, "alter table q5sett add constraint bez_x check (svalue <> 'x')");
    EXPECT_EQ(SaveSetting("x", "proba", false, true, true), Value(false));
    EXPECT_EQ(SaveSetting("y", "proba", false, true, true), Value(true));
    EXPECT_EQ(rowsOf("q5sett", "svalue, skey"), "y|proba");
}

/// A column that the server fills by its default is in the row right after the save.
TEST_F(PostgresDataCursorTest, ReadsASavedRowBackWhenAsked) {
    // The server applies a default only where the insert leaves the column out, and the cursor can
    // learn the value only by reading the row back.
    test::psql(connectionString, "alter table robprom alter column opis set default 'zadano'");
    const std::shared_ptr<datacursor> cursor = openGoods();
    cursor->lautorefresh = true;
    const cursors::CursorPtr rows = cursorOf("c1");
    rows->appendBlank();
    rows->setValue(rows->field("sifra"), "N1");
    rows->update(true, true);
    EXPECT_EQ(rows->value(rows->field("robpromID")), Value(3));
    EXPECT_EQ(rows->value(rows->field("opis")), Value("zadano"));
}

/// A table whose key does not come from the sequence that the suite's naming gives: the server has no key
/// to hand back, the user is told so, and the row is saved with the values it had.
TEST_F(PostgresDataCursorTest, ANewRowWithoutAKeyFromTheServerIsReportedAndSavedAsItIs) {
    // For a serial column PostgreSQL names the sequence itself, skladist_skladistid_seq, so one
    // that starts with sq_ does not exist.
    test::psql(connectionString, "create table skladist (skladistID serial primary key, naziv varchar(20))");
    const ObjectPtr cursor = crecursorRW("select * from skladist", "skladistID", "skladist", "c_sklad");
    const cursors::CursorPtr rows = cursorOf("c_sklad");
    // Two new rows are saved, so two boxes come and each needs its own answer.
    const test::Shown& box = user.answerByKeys("{Enter}");
    const test::Shown& secondBox = user.answerByKeys("{Enter}");
    for (const char* name : {"glavno", "pomoćno"}) {
        rows->appendBlank();
        rows->setValue(rows->field("naziv"), name);
    }
    EXPECT_EQ(test::errorOf([&] { rows->update(true, true); }).number, 0);
    EXPECT_EQ(box.title, "Error");
    EXPECT_EQ(box.text, " Error nije vračena ID vrijednost za tablicu [C_SKLAD]0");
    EXPECT_EQ(secondBox.text, box.text);
    // The cursor's row keeps the 0 of a blank row, while the server has numbered the two rows 1
    // and 2.
    EXPECT_EQ(rows->value(rows->field("skladistID")), Value(0)); // as the blank row had it
    EXPECT_EQ(rowsOf("skladist", "skladistID, naziv"), "1|glavno\n2|pomoćno");
}

TEST_P(DataCursorTest, WarnsOfAMissingClauseAndPutsDefaultsIntoANewRow) {
    auto cursor = construct<datacursor>();
    cursor->cselect = "* ";
    cursor->ckeyfield = "robpromID";
    cursor->alias = "c3";
    // Four boxes are answered in the order in which they open: the missing table clause, the
    // missing update table, the statement that failed and the driver's error.
    const test::Shown& noFrom = user.answerByKeys("{Enter}");
    const test::Shown& noTable = user.answerByKeys("{Enter}");
    const test::Shown& failed = user.answerByKeys("{Enter}");
    const test::Shown& error = user.answerByKeys("{Enter}");
    EXPECT_THROW(cursor->initialize(), Quit); // "SELECT * " alone cannot run
    EXPECT_EQ(noFrom.text, "Properties *CFROM* je prazan!");
    EXPECT_EQ(noTable.text, "Properties *CUPDATETABLE* je prazan!");
    EXPECT_EQ(noTable.title, "Greška");
    EXPECT_EQ(failed.text, "SELECT * ");
    EXPECT_FALSE(error.text.isEmpty());

    const std::shared_ptr<datacursor> goods = openGoods();
    // The defaults are pairs of field and expression, separated by commas. The right-hand side is
    // evaluated, so 2*3 must give 6.
    goods->cdefaultvalue = "sifrasklad='007',kolicina=2*3";
    cursorOf("c1")->appendBlank();
    goods->replacedefaultvalue();
    EXPECT_EQ(cursorOf("c1")->value(cursorOf("c1")->field("sifrasklad")), Value("007"));
    EXPECT_EQ(cursorOf("c1")->value(cursorOf("c1")->field("kolicina")), Value(6));
    // The procedure's requery leaves the pointer on the last row when it stood on an appended one.
    cursorOf("c1")->revert(true);
    cursorOf("c1")->appendBlank();
    // The default condition leaves out A1, so after the requery B2 is the only row.
    goods->cdefaultwhere = "sifra <> 'A1'";
    EXPECT_EQ(test::errorOf([] { kelofunc::requeryca("c1", true); }).number, 0);
    EXPECT_EQ(cursorOf("c1")->recordCount(), 1);
}

TEST(DataCursorLifeTest, ADataEnvironmentsCursorSkipsTheInitThatFollowsItsFirst) {
    // The class has no fixture here, so the test makes its own sandbox and session.
    const test::Sandbox sandbox;
    const Session session;
    auto cursor = construct<datacursor>();
    int prepared = 0;
    // Takes the place of the real preparation and only counts its calls, so no table or connection
    // is needed.
    cursor->overrideMethod("initca", [&](Object&, Arguments&) { return Value(++prepared); });
    cursor->AutoOpen();
    cursor->initialize();
    // `AutoOpen` and `initialize` together must prepare the cursor once. The first `Init` after
    // them is skipped, and the second prepares it again, which brings the count to 2.
    EXPECT_EQ(prepared, 1);
    EXPECT_EQ(cursor->get("SetupMarker"), Value(2));
    cursor->Init();
    EXPECT_EQ(prepared, 1);
    cursor->Init();
    EXPECT_EQ(prepared, 2);
}

TEST_P(DataCursorTest, ImportsIntoItsRowsByTheKeyThatItGives) {
    const std::shared_ptr<datacursor> cursor = openGoods();
    // The import compares this key with the `idkey` column of the incoming rows. It is taken from
    // the cursor because its text differs between the back ends, and it is public so that the
    // script can see it.
    variables().declarePublic("pcKljuc") = upper(cursor->getimpkey());
    execScript(R"(
        SELECT 0
        CREATE CURSOR inputdata (robpromID I, sifrasklad C(3), sifra C(10), kolicina N(12,3), opis M, ;
                                 idtable C(10), idkey C(60))
        INSERT INTO inputdata VALUES (77, "001", "A1", 9, "uvezeno", "ROBPROM", pcKljuc)
        INSERT INTO inputdata VALUES (78, "001", "C3", 4, "novi", "ROBPROM", pcKljuc)
        PUBLIC poUvoz
        poUvoz = CREATEOBJECT("_inputcommand")
        poUvoz.replacetype = .T.
        )");
    const test::Shown& done = user.answerByKeys("{Enter}");
    // Both incoming rows are handled, hence 2. A1 is matched by its code and overwritten under its
    // old key 1, not 77. C3 is new and gets key 3, not 78.
    EXPECT_EQ(evaluate("poUvoz.uvoz('c1')"), Value(2));
    EXPECT_EQ(done.text, " Uvoz podataka završen !");
    // The new row's key comes from the back end, not from the file.
    EXPECT_EQ(rowsOf("robprom", "robpromID, sifra, kolicina, opis"),
              "1|A1|9.000|uvezeno\n2|B2|2.000|drugi\n3|C3|4.000|novi");
    const cursors::CursorPtr rows = cursorOf("c1");
    rows->goBottom();
    EXPECT_EQ(rows->value(rows->field("robpromID")), Value(3));
    // The import must have saved its rows itself and left nothing pending in the buffer.
    EXPECT_FALSE(rows->hasChanges());
}

TEST(DataCursorConnectionTest, WithoutASettingsTableNothingIsStoredOrRead) {
    const test::Sandbox sandbox;
    const Session session;
    appset();
    // A local connection is chosen but no database is opened. Saving then gives an empty text,
    // which a caller can tell from the false of a row that the server refused.
    sessionObject()->set("nconectiontype", 1);
    EXPECT_EQ(SaveSetting(3, "visualtheme", false, true, true), Value(""));
    EXPECT_EQ(RestoreSetting("skey = 'visualtheme'", true, true), Value(""));
}

// `nconectiontype` is not set here, and the query must fail with an ordinary run-time error.
TEST(DataCursorConnectionTest, AnUnconfiguredConnectionIsARunTimeError) {
    const test::Sandbox sandbox;
    const Session session;
    appset();
    EXPECT_EQ(test::errorOf([] { crecursor("select 1 as a from robprom", "r", false); }).number,
              errors::operandMismatch);
}

} // namespace
} // namespace kelo
