/*
 * Runs three table upgrades from script on a small goods table: a numbering column, a GUID column
 * and logical columns turned into numbers. The first tests check the finished table, partly
 * through Python's dbfread, so that the files are also judged by a reader other than the one that
 * wrote them. The parameterised tests then break the same upgrades off by a thrown error, a killed
 * process or a file size limit. Each attempt gets its own folder, and its table is read back in a
 * new session and compared as text with the old and the new state.
 */
#include "procs/kelofunc/schema_upgrades.h"

#include "platform/core/files.h"
#include "platform/core/format.h"
#include "platform/cursors/work_areas.h"
#include "platform/script/script.h"
#include "platform/tables/storage/workspace.h"
#include "tests/support/child_process.h"
#include "tests/support/screen_driver.h"

#include <QElapsedTimer>

#include <random>

namespace kelo::test {
namespace {

using namespace tables;
using cursors::WorkAreas;

/// Five rows of goods in the database `merka` of a folder, the third deleted.
void makeGoods(const QString& folder) {
    makeFolder(folder);
    const TablePtr goods =
        Container::create(folder + "/merka")
            ->createTable("roba",
                          {{.name = "sifra", .width = 4},
                           {.name = "aktivan", .type = FieldType::Logical},
                           {.name = "porez", .type = FieldType::Logical},
                           {.name = "cijena", .type = FieldType::Numeric, .width = 8, .decimals = 2}});
    // The key refers to `aktivan`, so this tag cannot outlive the logical field; the conversion
    // test relies on that.
    goods->createTag({.name = "aktivan", .key = "IIF(aktivan, sifra, '')"});
    const std::vector<std::pair<QString, Value>> rows{
        {"A1", true}, {"A2", false}, {"A3", true}, {"A4", Value()}, {"A5", true}};
    // A4 has no value and is stored as false. The last argument of append marks A3 as deleted.
    for (const auto& [code, active] : rows)
        goods->append({{0, code}, {1, active.isNull() ? Value(false) : active}, {2, true}, {3, 1.25_d}},
                      code == "A3");
}

/// The fields, the tags and each record of a table as its files hold them, with the counter of its
/// auto-increment field.
QStringList contents(const QString& path) {
    // The first line holds the layout, such as "sifra:C4 ... tag AKTIVAN"; "+" marks
    // auto-increment and "!" a candidate tag. Then comes one line for each record and last the
    // counter.
    const TablePtr table = Table::open(path);
    QStringList fields;
    for (const Field& field : table->layout().fields())
        fields << field.name + ":" + QChar(char(field.type)) + QString::number(field.width) +
                      (field.autoIncrement ? "+" : "") + field.defaultValue;
    for (const IndexPtr& index : table->indexes())
        fields << "tag " + index->definition().name + (index->definition().candidate ? "!" : "");
    QStringList lines{fields.join(u' ')};
    // Record numbers start at 1. The rows are read from the table, not through a cursor, so
    // deleted ones are listed whatever the session hides.
    for (RecordNumber row = 1; row <= table->recordCount(); ++row) {
        const QByteArray record = table->record(row);
        // The deletion mark is the first value, so a live row starts with the bare separator, as
        // in "|A1|.T.", and a deleted one with "*|".
        QStringList values{RecordLayout::isDeleted(record.constData()) ? "*" : ""};
        for (int field = 0; field < table->layout().fieldCount(); ++field)
            values << displayText(table->value(record.constData(), field), settings()).trimmed();
        lines << values.join(u'|');
    }
    for (int field = 0; field < table->layout().fieldCount(); ++field)
        if (table->layout().field(field).autoIncrement)
            lines << "next " + QString::number(table->nextAutoIncrement(field));
    return lines;
}

/// Stands in for the data access procedure: numbered GUIDs, so that the rows can be told apart.
void defineGuids() {
    // Copies of the procedure share one counter through the pointer, while each call of
    // defineGuids starts again: the first GUID is 31 times F and then 1.
    session().registry.defineProcedure("GetGUID", [count = std::make_shared<int>()](Arguments&) -> Value {
        return QString::number(++*count).rightJustified(32, u'F');
    });
}

class SchemaUpgrades : public ScreenTest {
protected:
    SchemaUpgrades() {
        makeGoods("knjige");
        WorkAreas::current().openDatabase("knjige/merka");
        // addautoinc does nothing unless this public variable is true.
        execScript("PUBLIC suport_auto_inc\nsuport_auto_inc = .T.");
        settings().hideDeleted = true;
        defineGuids();
    }
};

TEST_F(SchemaUpgrades, AutoIncrementNumbersTheRowsInRecordOrder) {
    // Two cursors on the same table, so that the upgrade has more than the current one to close.
    execScript("USE roba\nUSE roba AGAIN ALIAS druga IN 0");
    execScript("addautoinc('roba', 'RSETUPIDNUM', .T.)");
    // The cursors on the table are closed, and the table with them.
    EXPECT_TRUE(WorkAreas::current().cursors().empty());
    // The name has eleven characters, but a field name in the table file has room for ten, so
    // dbfread sees RSETUPIDNU. The full name comes from the database.
    const QString reader = runPython(R"(
import dbfread
table = dbfread.DBF('knjige/roba.dbf')
print(hex(table.header.dbversion), *[f'{f.name}:{f.type}' for f in table.fields])
for row in table.records: print(row['SIFRA'], row['RSETUPIDNU'])
for row in table.deleted: print('deleted', row['SIFRA'], row['RSETUPIDNU'])
)");
    // The deleted A3 has its number 3 as well, although the session hides deleted rows.
    EXPECT_EQ(reader, "0x31 SIFRA:C AKTIVAN:L POREZ:L CIJENA:N RSETUPIDNU:I\n"
                      "A1 1\nA2 2\nA4 4\nA5 5\ndeleted A3 3\n");
    // The number is left out here, so it comes from the counter: five rows are numbered and B1
    // gets 6.
    Table::open("knjige/roba")->append({{0, "B1"}});
    const QStringList rows = contents("knjige/roba");
    EXPECT_EQ(rows.front(),
              "sifra:C4 aktivan:L1 porez:L1 cijena:N8 rsetupidnum:I4+ tag AKTIVAN tag RSETUPIDNU!");
    EXPECT_EQ(rows.mid(6), QStringList({"|B1|.F.|.F.|0|6", "next 7"}));
    // The unique tag refuses a number twice.
    EXPECT_EQ(errorOf([] { Table::open("knjige/roba")->append({{0, "B2"}, {4, 2}}); }).number, 1884);
    // Once there, the field stays as it is.
    const QByteArray before = readFile("knjige/roba.dbf");
    // The field is recognised in lower case too, and not a byte of the table changes.
    execScript("addautoinc('roba', 'rsetupidnum', .F.)");
    EXPECT_EQ(readFile("knjige/roba.dbf"), before);
}

TEST_F(SchemaUpgrades, AutoIncrementWaitsForTheSwitch) {
    const QStringList before = contents("knjige/roba");
    // A switch that is false and one that does not exist both leave the table alone; the missing
    // variable raises no error.
    execScript("suport_auto_inc = .F.\naddautoinc('roba', 'robaid', .T.)");
    execScript("RELEASE suport_auto_inc\naddautoinc('roba', 'robaid', .T.)");
    EXPECT_EQ(contents("knjige/roba"), before);
}

TEST_F(SchemaUpgrades, GuidColumnTakesNewGuidsByDefault) {
    execScript("addguid('roba', 'rowguid')");
    // Raw mode returns the bytes as stored, so the padding shows. Iterating passes over deleted
    // rows, which is why number 3 is absent from the output.
    const QString reader = runPython(R"(
import dbfread
for row in dbfread.DBF('knjige/roba.dbf', raw=True, ignore_missing_memofile=True): print(row['ROWGUID'])
)");
    // Each row has a GUID of its own, followed by six blanks.
    EXPECT_EQ(reader, "b'" + QString::number(1).rightJustified(32, u'F') + "      '\nb'" +
                          QString::number(2).rightJustified(32, u'F') + "      '\nb'" +
                          QString::number(4).rightJustified(32, u'F') + "      '\nb'" +
                          QString::number(5).rightJustified(32, u'F') + "      '\n");
    // The column's default calls GetGUID for a new row. Numbers 1 to 5 went to the existing rows,
    // the deleted one included, so B1 gets 6.
    Table::open("knjige/roba")->append({{0, "B1"}});
    EXPECT_EQ(contents("knjige/roba").back(), "|B1|.F.|.F.|0|" + QString::number(6).rightJustified(32, u'F'));
    const QByteArray before = readFile("knjige/roba.dbf");
    execScript("addguid('roba', 'ROWGUID')");
    EXPECT_EQ(readFile("knjige/roba.dbf"), before);
}

TEST_F(SchemaUpgrades, LogicalFieldsBecomeNumbersAtTheEnd) {
    execScript("USE roba");
    // The list holds a logical field, an unknown one, an empty item and a numeric field. The empty
    // item is passed over silently, the unknown one is reported without stopping the run, and
    // `cijena` is announced but keeps its type.
    execScript("logictonum('roba', 'aktivan;nema;;cijena')");
    EXPECT_EQ(user.waitTexts(), QStringList({"roba.aktivan ...", "roba.nema ...", "roba.nema Ne postoji ! ",
                                             "roba.cijena ..."}));
    EXPECT_TRUE(WorkAreas::current().cursors().empty());
    // True is 1 and the rest 0; the deleted row was hidden while the field was filled. A tag on the old
    // field goes with it.
    EXPECT_EQ(runPython(R"(
import dbfread
table = dbfread.DBF('knjige/roba.dbf')
print(*[f'{f.name}:{f.type}{f.length}' for f in table.fields])
for row in [*table.records, *table.deleted]: print(*row.values())
)"),
              "SIFRA:C4 POREZ:L1 CIJENA:N8 AKTIVAN:N1\n"
              "A1 True 1.25 1\nA2 True 1.25 0\nA4 True 1.25 0\nA5 True 1.25 1\nA3 True 1.25 0\n");
    EXPECT_EQ(contents("knjige/roba").front(), "sifra:C4 porez:L1 cijena:N8 aktivan:N1");
    // The database is still current afterwards, and its own field list follows the new order.
    EXPECT_EQ(WorkAreas::current().currentDatabase()->fieldNames("roba"),
              QStringList({"sifra", "porez", "cijena", "aktivan"}));
}

TEST_F(SchemaUpgrades, ShowingDeletedRowsConvertsThemToo) {
    // `porez` is true in every row, so a row left out of the filling would show as 0. Here A3 gets
    // its 1.
    settings().hideDeleted = false;
    execScript("logictonum('roba', 'porez')");
    EXPECT_EQ(contents("knjige/roba").mid(1),
              QStringList({"|A1|.T.|1,25|1", "|A2|.F.|1,25|1", "*|A3|.T.|1,25|1", "|A4|.F.|1,25|1",
                           "|A5|.T.|1,25|1"}));
}

TEST_F(SchemaUpgrades, NeedACurrentDatabaseAndTheTable) {
    EXPECT_EQ(errorOf([] { execScript("addguid('nema', 'rowguid')"); }).number, errors::notFound);
    // No database is current from here on, though the table files still exist. The switch is on,
    // so addautoinc gets as far as needing the database.
    WorkAreas::current().setDatabase(Name());
    for (const char* call :
         {"addguid('roba', 'rowguid')", "addautoinc('roba', 'robaid', .T.)", "logictonum('roba', 'aktivan')"})
        EXPECT_EQ(errorOf([&] { execScript(call); }).number, errors::notFound) << call;
}

struct Upgrade {
    const char* name;
    const char* call;
    // PrintToStringParamName takes the test's suffix from this output, so a name may hold only
    // letters, digits and underscores.
    friend void PrintTo(const Upgrade& upgrade, std::ostream* out) { *out << upgrade.name; }
};

// The last call converts two fields, so a break between them must not leave a table with only one
// converted.
const Upgrade upgrades[] = {{"Guid", "addguid('roba', 'rowguid')"},
                            {"AutoIncrement", "addautoinc('roba', 'robaid', .T.)"},
                            {"LogicalToNumber", "logictonum('roba', 'porez;aktivan')"}};

/// The upgrade fails at each file operation in turn, and a later session finds the table as it was or as
/// the upgrade leaves it.
class InterruptedUpgrade : public SessionTest, public testing::WithParamInterface<Upgrade> {
protected:
    static QStringList upgraded(const QString& folder, const std::function<void()>& beforeChange = {}) {
        {
            // This session ends with the block, before the table is read in another one, so the
            // reader depends on the files and not on what the writer held in memory.
            const Session own;
            makeGoods(folder);
            upgrade(folder, beforeChange);
        }
        return contentsElsewhere(folder);
    }

    /// The error number of the upgrade of the goods of the folder.
    static int upgrade(const QString& folder, const std::function<void()>& beforeChange = {}) {
        WorkAreas::current().openDatabase(folder + "/merka");
        execScript("PUBLIC suport_auto_inc\nsuport_auto_inc = .T.");
        settings().hideDeleted = true;
        defineGuids();
        // The hook is set after the goods are made and the database is opened, so only the
        // upgrade's own file operations are counted or made to fail.
        if (beforeChange)
            Workspace::current()->system.beforeChange = [=](FileOperation, const QString&) {
                beforeChange();
            };
        // Without an error the number is 0, which the tests with child processes take as a
        // completed upgrade.
        return errorOf([] { execScript(GetParam().call); }).number;
    }

    static QStringList contentsElsewhere(const QString& folder) {
        const Session next;
        return contents(folder + "/roba");
    }

    static QStringList untouched() {
        const Session own;
        makeGoods("untouched");
        return contents("untouched/roba");
    }
};

INSTANTIATE_TEST_SUITE_P(Tables, InterruptedUpgrade, testing::ValuesIn(upgrades),
                         testing::PrintToStringParamName());

TEST_P(InterruptedUpgrade, LeavesTheOldOrTheNewTable) {
    int operations = 0;
    // A first run without failures counts the operations and gives the new state.
    const QStringList newState = upgraded("whole", [&] { ++operations; });
    const QStringList oldState = untouched();
    // If both states were equal, the comparisons below could not tell anything.
    ASSERT_NE(newState, oldState);
    ASSERT_GT(operations, 5);
    for (int failing = 1; failing <= operations; ++failing) {
        SCOPED_TRACE(failing);
        // Each attempt counts from 0 in its own copy. With failing = 3 the first two operations
        // pass and the third throws; as the count moves on, later ones such as those of a rollback
        // go through.
        const QStringList found = upgraded(QString("cut%1").arg(failing), [failing, count = 0]() mutable {
            if (++count == failing)
                throw Error(errors::writeFailed, "disk");
        });
        // Either state is accepted, since the failure may come before or after the point at which
        // the change takes hold. A mixture of both is not.
        EXPECT_TRUE(found == oldState || found == newState) << found.join(u'\n').toStdString();
    }
}

TEST_P(InterruptedUpgrade, AKilledUpgradeLeavesTheOldOrTheNewTable) {
    QElapsedTimer timer;
    timer.start();
    const QStringList newState = upgraded("whole");
    // Nanoseconds become microseconds, the unit of the delay below.
    const auto lasted = static_cast<int>(timer.nsecsElapsed() / 1000);
    // That is making the goods and upgrading them; the child only upgrades.
    const QStringList oldState = untouched();
    // The fixed seed repeats the same series of random numbers, but the delays still scale with
    // the measured time.
    std::mt19937 random(3);
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        const QString folder = QString("killed%1").arg(round);
        {
            const Session own;
            makeGoods(folder);
        }
        // The goods are complete and their session closed before the child starts, so the kill can
        // only hit the upgrade or the moments around it.
        const ChildProcess child([&] { ChildProcess::report(QString::number(upgrade(folder))); });
        child.killAfter(std::chrono::microseconds(std::uniform_int_distribution(0, lasted / 2)(random)));
        child.finishes();
        const QStringList found = contentsElsewhere(folder);
        EXPECT_TRUE(found == oldState || found == newState) << found.join(u'\n').toStdString();
        // A reported 0 means that the upgrade had returned before the kill, so the old table is no
        // longer acceptable.
        if (child.reports() == QStringList{"0"}) {
            EXPECT_EQ(found, newState);
        }
    }
}

TEST_P(InterruptedUpgrade, OnAFullDiskFailsAndLeavesTheOldTable) {
    const QStringList newState = upgraded("whole");
    const QStringList oldState = untouched();
    // A commit's journal holds a page of each file that it changes: the lower limits stop the journal, the
    // higher ones the table's files.
    for (const qint64 limit : {3'000, 9'000, 14'000, 20'000, 30'000, 1'000'000}) {
        SCOPED_TRACE(limit);
        const QString folder = QString("full%1").arg(limit);
        {
            const Session own;
            makeGoods(folder);
        }
        // The limit is set inside the child, so this process can still make the goods and read the
        // result.
        const ChildProcess child([&] {
            ChildProcess::limitFileSizes(limit);
            ChildProcess::report(QString::number(upgrade(folder)));
        });
        ASSERT_TRUE(child.finishes());
        // Whether a limit is too low is not fixed here but taken from the child's report. This is
        // stricter than the kill test: a reported failure requires the old table and a success the
        // new one.
        const bool failed = child.reports() != QStringList{"0"};
        EXPECT_EQ(contentsElsewhere(folder), failed ? oldState : newState);
        if (failed) {
            // The failure must arrive as a write error, not as some other error raised on the way.
            EXPECT_EQ(child.reports(), QStringList{QString::number(errors::writeFailed)});
        }
    }
}

} // namespace
} // namespace kelo::test
