// The data cursor and the query procedures on both back ends: the local engine and PostgreSQL.

#include "kelo_class/acursoradapter/datacursor.h"
#include "platform/core/files.h"
#include "platform/core/format.h"
#include "platform/core/text.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/expression.h"
#include "platform/remote/connections.h"
#include "platform/sql/local_sql.h"
#include "platform/tables/container.h"
#include "procs/kelofunc/data_access.h"
#include "procs/kelofunc/session_object.h"
#include "procs/q5PublicFunc/audit_stamp.h"
#include "tests/support/postgres.h"
#include "tests/support/screen_driver.h"

namespace kelo {
namespace {

using cursors::cursorOf;
using cursors::WorkAreas;

enum class BackEnd { Local, Postgres };

namespace {
/// The goods table and its archive copy in the local database merka, with the rows that the server gets too.
}
std::vector<tables::TablePtr> makeLocalTables() {
    using tables::FieldType;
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
    archive[0].autoIncrement = false;
    archive.push_back({.name = "fildchange", .width = 254, .nullable = true});
    const tables::TablePtr archived = database->createTable("_robprom", archive);
    const tables::TablePtr rows = database->createTable("robprom", goods);
    rows->createTag({.name = "kljuc", .key = "sifrasklad + sifra", .candidate = true});
    rows->append({{1, "001"},
                  {2, "A1"},
                  {3, Decimal::fromUnits(15, 1)},
                  {4, DateTime(QDate(2024, 3, 7), QTime(10, 11, 12))},
                  {7, "prvi"}});
    rows->append(
        {{1, "001"}, {2, "B2"}, {3, 2}, {4, DateTime(QDate(2024, 3, 8), QTime(8, 0))}, {7, "drugi"}});
    return {rows, archived};
}

constexpr auto postgresTables =
    "create sequence sq_robprom_robpromID; "
    "create table robprom (robpromID integer primary key default nextval('sq_robprom_robpromID'), "
    "sifrasklad varchar(3), sifra varchar(10), kolicina numeric(12,3), datum_upd timestamp, "
    "korisnik varchar(40), tip_upd varchar(1), opis text, unique (sifrasklad, sifra)); "
    "insert into robprom (sifrasklad, sifra, kolicina, datum_upd, opis) values "
    "('001', 'A1', 1.5, '2024-03-07 10:11:12', 'prvi'), ('001', 'B2', 2, '2024-03-08 08:00:00', 'drugi'); "
    "create table _robprom (robpromID integer, sifrasklad varchar(3), sifra varchar(10), "
    "kolicina numeric(12,3), datum_upd timestamp, korisnik varchar(40), tip_upd varchar(1), opis text, "
    "fildchange varchar(254))";

class DataCursorFixture : public test::ScreenTest {
protected:
    explicit DataCursorFixture(BackEnd backEnd) : backEnd(backEnd) {
        appset();
        Object& settings = *sessionObject();
        settings.set("ckorisnik", "MARKO");
        if (backEnd == BackEnd::Local) {
            // The local engine's queries need the tables held open: it cannot yet open one by itself.
            localTables = makeLocalTables();
            WorkAreas::current().openDatabase("merka");
            settings.set("nconectiontype", 1);
            settings.set("cdatasource", "merka");
        } else {
            connectionString = test::freshPostgresDatabase();
            const int handle =
                remote::Connections::current().add(std::make_shared<remote::Connection>(connectionString));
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
        crecursor("select " + columns + " from " + table + " order by 1", "_rows", false);
        const cursors::CursorPtr rows = cursorOf("_rows");
        QStringList lines;
        for (rows->goTop(); !rows->isPastLast(); rows->skip()) {
            QStringList values;
            for (int field = 0; field < rows->fieldCount(); ++field) {
                const Value value = rows->value(field);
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

    std::shared_ptr<datacursor> openGoods() {
        const ObjectPtr cursor =
            crecursorRW("select * from merka!robprom order by robpromID", "robpromID", "robprom", "c1");
        return std::dynamic_pointer_cast<datacursor>(cursor);
    }

    BackEnd backEnd;
    QString connectionString;
    std::vector<tables::TablePtr> localTables;
};

class DataCursorTest : public DataCursorFixture, public testing::WithParamInterface<BackEnd> {
protected:
    DataCursorTest() : DataCursorFixture(GetParam()) {}
};

class PostgresDataCursorTest : public DataCursorFixture {
protected:
    PostgresDataCursorTest() : DataCursorFixture(BackEnd::Postgres) {}
};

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
        azurkorisnik();
    }
    rows->update(true, true);

    rows->goBottom();
    EXPECT_EQ(rows->value(rows->field("robpromID")), Value(4));
    rows->skip(-1);
    EXPECT_EQ(rows->value(rows->field("robpromID")), Value(3));
    EXPECT_EQ(rowsOf("robprom", "robpromID, sifra, kolicina, korisnik, tip_upd"),
              "1|A1|4.250||\n3|Č3|7.000|MARKO|U\n4|Ž4|7.000|MARKO|U");

    // A later save of a new row finds it by the key that it was given.
    WorkAreas::current().select("c1");
    rows->setValue(rows->field("opis"), "treći");
    azurkorisnik();
    rows->update(true, true);
    EXPECT_EQ(rowsOf("robprom", "robpromID, opis, tip_upd"), "1|prvi|\n3|treći|I\n4||U");
}

TEST_P(DataCursorTest, ReadOnlyResultsBelongToTheirAliasAndSeeTheObjectPassed) {
    auto reference = create<Object>();
    reference->tag = "B2";
    EXPECT_EQ(
        crecursor("select robpromID, sifra from robprom where sifra = ?oreferenca.Tag", "r1", reference), 1);
    EXPECT_EQ(cursorOf("r1")->value(0), Value(2));
    cursorOf("r1")->appendBlank(); // nothing of it reaches the table
    cursorOf("r1")->update(true, true);
    EXPECT_EQ(cursorOf("r1")->recordCount(), 2);
    // The alias open already is replaced.
    EXPECT_EQ(crecursor("select * from robprom", "r1", false), 2);
    EXPECT_EQ(rowsOf("robprom", "robpromID"), "1\n2");
}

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
    EXPECT_EQ(rowsOf("_robprom", "robpromID, sifra, opis, fildchange, tip_upd, korisnik"),
              "1|A1|izmjena|opis;||\n2|B2|drugi||B|MARKO");
}

TEST_P(DataCursorTest, GivesTheImportKeyOfTheBaseTable) {
    const std::shared_ptr<datacursor> cursor = openGoods();
    EXPECT_EQ(cursor->getimpkey(),
              onServer() ? "TRANSFORM(sifrasklad)+TRANSFORM(sifra)" : "sifrasklad + sifra");
    cursor->cupdatetable = "";
    EXPECT_EQ(cursor->getimpkey(), "<NULL>");
}

TEST_P(DataCursorTest, RequeriesByAliasAndNamesAMissingOne) {
    const std::shared_ptr<datacursor> cursor = openGoods();
    cursor->set("cwhere", "sifra = 'B2'");
    kelofunc::requeryca("c1", true);
    EXPECT_EQ(cursorOf("c1")->recordCount(), 1);
    EXPECT_EQ(cursor->clastwhere, "");
    const test::Shown& box = user.answerByKeys("{Enter}");
    kelofunc::requeryca("nema", false);
    EXPECT_EQ(box.text, "Alias nema ne postoji !");
    EXPECT_EQ(box.title, "Greška");
}

TEST_P(DataCursorTest, AFailingQueryShowsTheDriversMessageAndEndsTheApplication) {
    const test::Shown& statement = user.answerByKeys("{Enter}");
    const test::Shown& error = user.answerByKeys("{Enter}");
    try {
        crecursor("select * from nepostojeca", "r1", false);
        ADD_FAILURE() << "the application went on";
    } catch (const Quit& quit) {
        EXPECT_EQ(quit.status, 1);
    }
    EXPECT_EQ(statement.text, "select * from nepostojeca");
    EXPECT_TRUE(error.text.contains("nepostojeca")) << error.text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(BothBackEnds, DataCursorTest, testing::Values(BackEnd::Local, BackEnd::Postgres),
                         [](const auto& info) {
                             return info.param == BackEnd::Local ? "Local" : "Postgres";
                         });

/// A date-time column reads as a date where the schema of a new result says so; one that goes back to the
/// table keeps its time of day.
TEST_F(PostgresDataCursorTest, ReadOnlyResultsHaveDatesAndUpdatableOnesKeepTheTimeOfDay) {
    crecursor("select robpromID, datum_upd from robprom where sifra = 'A1'", "r1", false);
    EXPECT_EQ(cursorOf("r1")->value(1), Value(QDate(2024, 3, 7)));

    const std::shared_ptr<datacursor> cursor = openGoods();
    const cursors::CursorPtr rows = cursorOf("c1");
    rows->goTop();
    EXPECT_EQ(rows->value(rows->field("datum_upd")), Value(DateTime(QDate(2024, 3, 7), QTime(10, 11, 12))));
    azurkorisnik();
    const DateTime stamped = rows->value(rows->field("datum_upd")).dateTime();
    rows->update(true, true);
    EXPECT_EQ(rowsOf("robprom", "robpromID, to_char(datum_upd, 'YYYY-MM-DD HH24:MI:SS')"),
              "1|" + QDateTime(stamped.date(), stamped.time()).toString("yyyy-MM-dd HH:mm:ss") +
                  "\n2|2024-03-08 08:00:00");
}

TEST(DataCursorConnectionTest, AnUnconfiguredConnectionIsARunTimeError) {
    const test::Sandbox sandbox;
    const Session session;
    appset();
    EXPECT_EQ(test::errorOf([] { crecursor("select 1 as a from robprom", "r", false); }).number,
              errors::operandMismatch);
}

} // namespace
} // namespace kelo
