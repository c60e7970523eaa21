/*
 * Checks the procedures that bring goods from older databases into a company's `tulo`, run from
 * scripts and judged by the files they leave. UpdTransData appends rows and retires the old
 * folder, UpdTransDataBase takes over whole tables that `tulo` lacks, and UpdTransDbf copies rows
 * between free tables. Beside the plain runs, transfers are stopped at each file operation, killed
 * at random moments or denied disk space; a further call must then lead to the same state as an
 * undisturbed run. An independent reader and the platform's own table layer both serve to read the
 * results.
 */
#include "procs/q5PublicFunc/goods_migration.h"

#include "platform/core/files.h"
#include "platform/core/format.h"
#include "platform/core/paths.h"
#include "platform/cursors/work_areas.h"
#include "platform/script/script.h"
#include "platform/tables/container.h"
#include "platform/tables/storage/workspace.h"
#include "tests/support/child_process.h"
#include "tests/support/screen_driver.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>

#include <random>

namespace kelo::test {
namespace {

using namespace tables;

// The fields differ in how they are stored: a counter that numbers itself, a text, a number with
// decimals, and a memo, whose text lies in a file beside the table.
const Fields lineFields{{.name = "robpromID", .type = FieldType::Integer, .autoIncrement = true},
                        {.name = "sifra", .width = 5},
                        {.name = "kolicina", .type = FieldType::Numeric, .width = 8, .decimals = 2},
                        {.name = "opis", .type = FieldType::Memo}};

/// Lines of goods with their keys; a key below 0 marks a deleted row.
void addLines(Table& table, const std::vector<std::pair<int, QString>>& lines) {
    // Number and memo are derived from key and code, so a mixed-up row can be told by its content:
    // key 5 with S5 gives 1.25 and "opis S5".
    for (const auto& [key, code] : lines)
        table.append({{0, std::abs(key)}, {1, code}, {2, Decimal(std::abs(key)) / 4}, {3, "opis " + code}},
                     key < 0);
}

TablePtr makeLines(Container& database, bool extraField = false) {
    Fields fields = lineFields;
    // Only the old database gets this field, so the transfer meets a column that has no place in
    // `tulo`.
    if (extraField)
        fields.push_back({.name = "staro_polje", .width = 3});
    const TablePtr table = database.createTable("robprom", fields);
    // The candidate tag refuses a key that is already there. A transfer that appended the same
    // lines twice would therefore end in an error.
    table->createTag({.name = "robpromid", .key = "robpromid", .candidate = true});
    return table;
}

/// The company F:\firma with `tulo`, which holds goods lines and products, and last year's database
/// `merka2023` with lines, products and a table that `tulo` lacks.
class GoodsMigration : public ScreenTest {
protected:
    GoodsMigration() {
        makeCompany("firma");
        openCompany("firma");
    }

    // Makes all the files of a company but leaves nothing selected; `openCompany` has to follow
    // before a transfer.
    static void makeCompany(const QString& company) {
        const QString folder = "F:\\" + company;
        for (const QString sub : {"\\tulo", "\\merka2023"})
            makeFolder(folder + sub);
        Table::create(company, {{.name = "drive", .width = 2}, {.name = "sektor", .width = 10}})
            ->append({{0, "F:"}, {1, company}});
        const ContainerPtr tulo = Container::create(folder + "\\tulo\\tulo");
        addLines(*makeLines(*tulo), {{1, "T1"}});
        tulo->createTable("proizvod", {{.name = "naziv", .width = 10}})->append({{0, "Stari"}});
        // The keys 5 to 7 do not meet key 1 in `tulo`, so the transfer can succeed; a test that
        // wants a collision adds its own row.
        const ContainerPtr old = Container::create(folder + "\\merka2023\\merka2023");
        addLines(*makeLines(*old, true), {{5, "S5"}, {-6, "S6"}, {7, "S7"}});
        old->createTable("proizvod", {{.name = "naziv", .width = 10}})->append({{0, "Novi"}});
        old->createTable("samostara", {{.name = "a", .width = 1}})->append({{0, "x"}});
    }

    // The call of a transfer names only the old folder, so the company's own has to come from this
    // table, open under the alias `sektor`. Each new session needs this again.
    static void openCompany(const QString& company) {
        cursors::WorkAreas::current().use(company, {.alias = Name("sektor")});
    }

    /// Each row as an independent reader sees it, deleted ones marked.
    static QString read(const QString& path) {
        // The reader is a process of its own and sees only what has reached the disk, not what the
        // table layer may still hold in memory. Fields without a value print as None.
        return runPython(R"(
import sys, dbfread
table = dbfread.DBF(sys.argv[1])
for row in table.records: print(*row.values(), sep='|')
for row in table.deleted: print('*', *row.values(), sep='|')
)",
                         {nativePath(path)});
    }

    static QStringList files(const QString& folder) {
        return QDir(nativePath(folder)).entryList(QDir::Files, QDir::Name);
    }

    // Returns the call as text, to be run as a command or after RETURN.
    static QString transfer(const QString& company = "firma") {
        return QString("UpdTransData(.F., 'merka2023', 'F:\\%1\\merka2023')").arg(company);
    }

    static QString tuloLines() { return read("F:\\firma\\tulo\\robprom.dbf"); }

    static constexpr const char* oldFolder = "F:\\firma\\merka2023";
    static constexpr const char* movedLines = "1|T1|0.25|opis T1\n5|S5|1.25|opis S5\n7|S7|1.75|opis S7\n";
};

TEST_F(GoodsMigration, AppendsTheRowsAndRetiresTheOldFolder) {
    // Names and bytes are noted before the call, because later only the backup is left to compare
    // with them.
    const QStringList oldFiles = files(oldFolder);
    const QByteArray oldLines = readFile(oldFolder + QString("\\robprom.dbf"));
    EXPECT_EQ(execScript("RETURN " + transfer()), Value(true));
    // Keys travel and the counter goes on past them; the deleted row and the field that tulo lacks stay.
    EXPECT_EQ(tuloLines(), movedLines);
    // This row brings no key, so the counter gives it 8, one past the transferred 7.
    Table::open("F:\\firma\\tulo\\robprom")->append({{1, "N"}});
    EXPECT_EQ(tuloLines(), movedLines + QString("8|N|None|None\n"));
    EXPECT_EQ(read("F:\\firma\\tulo\\proizvod.dbf"), "Stari\nNovi\n");
    EXPECT_FALSE(folderExists(oldFolder));
    EXPECT_EQ(files(oldFolder + QString("_backup")), oldFiles);
    EXPECT_EQ(readFile(oldFolder + QString("_backup\\robprom.dbf")), oldLines);
    EXPECT_EQ(user.waitTexts().filter("Transfer podataka merka2023!").size(), 2 + 2 + 1);
    EXPECT_TRUE(user.waitTexts().contains("Transfer podataka merka2023!" + QString(oldFolder) +
                                          "\\robprom.dbf -> Tulo!F:\\firma\\tulo\\robprom.dbf"));
    // A second call finds nothing to do.
    execScript(transfer());
    EXPECT_EQ(user.waitTexts().back(), "Baza  " + QString(oldFolder) + "\\merka2023.dbc ne postoji ! ");
    EXPECT_EQ(tuloLines(), movedLines + QString("8|N|None|None\n"));
}

TEST_F(GoodsMigration, ASharedDatabaseStaysWhereItIs) {
    makeFolder("F:\\vrelo");
    addLines(*makeLines(*Container::create("F:\\vrelo\\vrelodata")), {{9, "V9"}});
    // The rows are taken over as from a yearly database, but this folder must keep its files and
    // get no backup.
    const QStringList before = files("F:\\vrelo");
    execScript("UpdTransData(.F., 'VreloData', 'F:\\vrelo')");
    EXPECT_EQ(tuloLines(), "1|T1|0.25|opis T1\n9|V9|2.25|opis V9\n");
    EXPECT_EQ(files("F:\\vrelo"), before);
    EXPECT_FALSE(folderExists("F:\\vrelo_backup"));
}

TEST_F(GoodsMigration, AKeyThatTuloHoldsStopsTheWholeTransfer) {
    // S1 carries key 1, which T1 holds in `tulo`, so the candidate tag refuses the row.
    addLines(*Table::open(oldFolder + QString("\\robprom"), Access::Exclusive), {{1, "S1"}});
    const QStringList before = files(oldFolder);
    const QStringList tuloBefore = files("F:\\firma\\tulo");
    const Error error = errorOf([] { execScript(transfer()); });
    EXPECT_EQ(error.number, 1884);
    EXPECT_TRUE(QString(error.what()).contains("robprom")) << error.what();
    // The lines failed after the products; those went back with them.
    EXPECT_EQ(read("F:\\firma\\tulo\\proizvod.dbf"), "Stari\n");
    EXPECT_EQ(tuloLines(), "1|T1|0.25|opis T1\n");
    // The lists of files must match on both sides as well, so a stopped transfer may leave no file
    // of its own behind.
    EXPECT_EQ(files(oldFolder), before);
    EXPECT_EQ(files("F:\\firma\\tulo"), tuloBefore);
}

TEST_F(GoodsMigration, AnIncompleteBackupKeepsTheOldFolder) {
    // A folder in the place of one of the copies makes the backup fail.
    makeFolder(oldFolder + QString("_backup\\proizvod.dbf"));
    // The rows were in place before the backup began, so they stay although the call ends in an
    // error. The old folder stays too, and the work can be finished from there.
    EXPECT_EQ(errorOf([] { execScript(transfer()); }).number, errors::writeFailed);
    EXPECT_EQ(tuloLines(), movedLines);
    EXPECT_TRUE(fileExists(oldFolder + QString("\\proizvod.dbf")));
    // Once the way is clear, the next call only finishes the retirement.
    QDir(nativePath(oldFolder + QString("_backup\\proizvod.dbf"))).removeRecursively();
    execScript(transfer());
    EXPECT_EQ(tuloLines(), movedLines);
    // `proizvod` has no unique tag to refuse a repeated row, so a second append would show only
    // here, as another "Novi".
    EXPECT_EQ(read("F:\\firma\\tulo\\proizvod.dbf"), "Stari\nNovi\n");
    EXPECT_FALSE(folderExists(oldFolder));
    EXPECT_EQ(read(oldFolder + QString("_backup\\proizvod.dbf")), "Novi\n");
}

/// What a company's tables hold after the transfer, as our own reader sees them.
QStringList stateOf(const QString& company) {
    // Collects rows, deleted ones included, and then the names of the files around them. A row
    // that came twice or a forgotten working file thus makes two states differ.
    QStringList state;
    for (const QString table : {"tulo\\robprom", "tulo\\proizvod"}) {
        const TablePtr read = Table::open("F:\\" + company + "\\" + table);
        // Records are counted from 1, fields from 0.
        for (RecordNumber row = 1; row <= read->recordCount(); ++row) {
            const QByteArray record = read->record(row);
            QStringList values;
            for (int field = 0; field < read->layout().fieldCount(); ++field)
                values << displayText(read->value(record.constData(), field), settings());
            state << values.join(u'|');
        }
    }
    state << QString("old folder %1").arg(folderExists("F:\\" + company + "\\merka2023"));
    // A seal that the table layer's clean-up left behind, naming no journal, is no part of the state.
    state << "tulo " + QDir(nativePath("F:\\" + company + "\\tulo"))
                           .entryList(QDir::Files)
                           .filter(QRegularExpression("^(?!.*\\.jnl\\.)"))
                           .join(u',');
    state << "backup " +
                 QDir(nativePath("F:\\" + company + "\\merka2023_backup")).entryList(QDir::Files).join(u',');
    return state;
}

TEST_F(GoodsMigration, ACallAfterAnInterruptionCompletesItWithoutRowsTwice) {
    // The first run only counts the file operations and gives the state to compare with. The
    // transfer is then repeated once for each operation, failing at just that one.
    int operations = 0;
    const auto run = [&](const QString& company, const std::function<void()>& beforeChange) {
        {
            // The block ends this session before the next one begins, so the second call knows
            // only what the files tell it, as after a restart.
            const Session interrupted;
            makeCompany(company);
            openCompany(company);
            // Set after the company was made, so only the operations of the transfer count. The
            // hook runs ahead of a change, and an error thrown in it keeps that change from
            // happening.
            Workspace::current()->system.beforeChange = [=](FileOperation, const QString&) {
                beforeChange();
            };
            errorOf([&] { execScript(transfer(company)); });
        }
        const Session next;
        openCompany(company);
        // This call follows the undisturbed run as well, where it finds nothing left to do and
        // must change nothing.
        execScript(transfer(company));
        return stateOf(company);
    };
    const QStringList whole = run("cijela", [&] { ++operations; });
    // If the hook were not called, the loop below would have no rounds and the test would prove
    // nothing.
    ASSERT_GT(operations, 10);
    // Three lines, two products and the three closing entries for the old folder, the files of
    // `tulo` and the backup.
    ASSERT_EQ(whole.size(), 3 + 2 + 3);
    for (int failing = 1; failing <= operations; ++failing) {
        SCOPED_TRACE(failing);
        // The count goes on past the chosen operation, so the error comes once and whatever the
        // transfer does in answer to it can still work.
        const auto failOnce = [failing, count = 0]() mutable {
            if (++count == failing)
                throw Error(errors::writeFailed, "disk");
        };
        EXPECT_EQ(run(QString("prekid%1").arg(failing), failOnce), whole);
    }
}

/// A transfer in a process of its own, which reports its error; then one in this process that finishes what
/// it left. The old folder holds a file larger than the journal of the transfer, which its backup copies.
class CutTransfer : public GoodsMigration {
protected:
    // The company is made here, in a session that ends before the child starts. The child then
    // finds the files closed, and a kill or a limit strikes the transfer and not its preparation.
    static test::ChildProcess transferElsewhere(const QString& company,
                                                std::optional<qint64> fileSizeLimit = {}) {
        {
            const Session own;
            makeCompany(company);
            // With 60,000 bytes the file lies just above the limit of 59,000 used below, so at
            // that limit its copy cannot be completed.
            writeFile(QString("F:\\%1\\merka2023\\arhiva.txt").arg(company), QByteArray(60'000, 'a'));
        }
        return test::ChildProcess([=] {
            // The limit applies to the child alone; this process can later finish the work without
            // it.
            if (fileSizeLimit)
                test::ChildProcess::limitFileSizes(*fileSizeLimit);
            openCompany(company);
            const Error error = errorOf([&] { execScript(transfer(company)); });
            // The number comes first, and 0 means that there was no error; the test with the full
            // disk reads it by that place.
            test::ChildProcess::report(QString::number(error.number) + " " + error.message);
        });
    }

    // Always runs the transfer once more, also after a child that completed it, so that all rounds
    // end in the same way and can be compared.
    static QStringList finished(const QString& company) {
        const Session next;
        openCompany(company);
        execScript(transfer(company));
        return stateOf(company);
    }
};

TEST_F(CutTransfer, AKillAtARandomMomentIsFinishedByTheNextCallWithoutRowsTwice) {
    QElapsedTimer timer;
    timer.start();
    const test::ChildProcess whole = transferElsewhere("cijela");
    ASSERT_TRUE(whole.finishes());
    // The measured time includes making the company, so a moment drawn from it can fall after the
    // child has ended. Such a round is then a plain second call.
    const auto lasted = static_cast<int>(timer.nsecsElapsed() / 1000);
    const QStringList expected = finished("cijela");
    // The fixed seed repeats the sequence of draws, but the moments still depend on the measured
    // time.
    std::mt19937 random(11);
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        const QString company = QString("ubijena%1").arg(round);
        const test::ChildProcess child = transferElsewhere(company);
        child.killAfter(std::chrono::microseconds(std::uniform_int_distribution(0, lasted)(random)));
        // The child has to be gone before the next call opens its files. The result is not
        // checked, since both a kill and a regular end are right here.
        child.finishes();
        EXPECT_EQ(finished(company), expected);
    }
}

TEST_F(CutTransfer, AFullDiskStopsItWithNoRowLostAndTheNextCallFinishesIt) {
    ASSERT_TRUE(transferElsewhere("cijela").finishes());
    const QStringList expected = finished("cijela");
    QStringList outcomes;
    // The lowest limits stop the journal of the transfer, the others the copy of the backup.
    for (const qint64 limit : {2'000, 12'000, 16'000, 30'000, 59'000, 10'000'000}) {
        SCOPED_TRACE(limit);
        const QString company = QString("puna%1").arg(limit / 1000); // a company's name has 10 characters
        const test::ChildProcess child = transferElsewhere(company, limit);
        ASSERT_TRUE(child.finishes());
        ASSERT_EQ(child.reports().size(), 1);
        outcomes += child.reports()[0].section(u' ', 0, 0);
        const bool failed = !child.reports()[0].startsWith("0 ");
        if (failed) {
            // A full disk has to be reported as a failed write, not as some later error that
            // follows from it.
            EXPECT_TRUE(child.reports()[0].startsWith(QString::number(errors::writeFailed) + " "))
                << child.reports()[0].toStdString();
            const Session next;
            // Wherever the limit struck, the old folder must still be there, for the next call
            // works from it.
            EXPECT_TRUE(folderExists(QString("F:\\%1\\merka2023").arg(company)));
        }
        EXPECT_EQ(finished(company), expected);
    }
    // The limits must bring about both a success and a failure; otherwise one side of the test
    // would not have run.
    EXPECT_TRUE(outcomes.contains("0") && outcomes.contains(QString::number(errors::writeFailed)))
        << outcomes.join(u' ').toStdString();
}

TEST_F(GoodsMigration, AnInterruptedMoveOfADatabaseLeavesTuloWithNoneOrAllOfItsTables) {
    // After a failure `tulo` may list its own two tables or all four. Three would mean that the
    // move was left half done.
    const QStringList tuloTables{"robprom", "proizvod"};
    const QStringList allTables = tuloTables + QStringList{"kupci", "mjesta"};
    const auto tablesOf = [](const QString& company) {
        return Container::open("F:\\" + company + "\\tulo\\tulo")->tableNames();
    };
    const auto contentsOf = [](const QString& folder) {
        // Keeps names and bytes together, so one comparison finds a changed, an added and a
        // missing file. Subfolders, such as the one for the backup, are not listed.
        QMap<QString, QByteArray> contents;
        for (const QString& file : files(folder))
            contents[file] = readFile(folder + "\\" + file);
        return contents;
    };
    int operations = 0;
    // Runs the move with a failure injected, checks what the failure left, and runs it again if need be.
    const auto run = [&](const QString& company, const std::function<void()>& beforeChange) {
        const QString folder = "F:\\" + company + "\\stara2022";
        QMap<QString, QByteArray> before;
        {
            const Session interrupted;
            makeCompany(company);
            makeFolder(folder);
            {
                // The container is closed at the end of its block, before the bytes are read for
                // comparison and before the move begins.
                const ContainerPtr old = Container::create(folder + "\\stara2022");
                old->createTable("kupci", {{.name = "naziv", .width = 12}})->append({{0, "Žito d.d."}});
                old->createTable("mjesta", {{.name = "ime", .width = 8}})->append({{0, "Split"}});
            }
            before = contentsOf(folder);
            openCompany(company);
            Workspace::current()->system.beforeChange = [=](FileOperation, const QString&) {
                beforeChange();
            };
            errorOf([&] { execScript("UpdTransDataBase(.F., 'stara2022', 'stara2022')"); });
        }
        const Session next;
        const QStringList afterFailure = tablesOf(company);
        EXPECT_TRUE(afterFailure == tuloTables || afterFailure == allTables)
            << afterFailure.join(u',').toStdString();
        EXPECT_EQ(contentsOf(folder), before);
        EXPECT_EQ(Container::open(folder + "\\stara2022")->tableNames(), QStringList({"kupci", "mjesta"}));
        // The failure can also come after the tables have arrived. The move is not repeated then,
        // since it would find them already in `tulo`.
        if (afterFailure == tuloTables) {
            openCompany(company);
            execScript("UpdTransDataBase(.F., 'stara2022', 'stara2022')");
        }
        EXPECT_EQ(contentsOf(folder), before);
        EXPECT_EQ(tablesOf(company), allTables);
        return read("F:\\" + company + "\\tulo\\kupci.dbf") + read("F:\\" + company + "\\tulo\\mjesta.dbf");
    };
    // The undisturbed run counts the operations, as the rounds below fail at each of them in turn.
    EXPECT_EQ(run("cijela", [&] { ++operations; }), "Žito d.d.\nSplit\n");
    ASSERT_GT(operations, 3);
    for (int failing = 1; failing <= operations; ++failing) {
        SCOPED_TRACE(failing);
        const auto failOnce = [failing, count = 0]() mutable {
            if (++count == failing)
                throw Error(errors::writeFailed, "disk");
        };
        EXPECT_EQ(run(QString("prekid%1").arg(failing), failOnce), "Žito d.d.\nSplit\n");
    }
}

TEST_F(GoodsMigration, MovesTheTablesThatTuloLacksWithTheirLongNames) {
    makeFolder("F:\\firma\\stara2022");
    ContainerPtr old = Container::create("F:\\firma\\stara2022\\stara2022");
    addLines(*makeLines(*old), {{3, "X3"}});
    old->createTable("kupci", {{.name = "naziv_kupca_dugo", .width = 12, .caption = "Kupac"}})
        ->append({{0, "Žito d.d."}});
    // The container is let go first, and the database is then opened in the session. The move thus
    // starts with it open and has to close it, which the check for open databases confirms.
    old.reset();
    cursors::WorkAreas::current().openDatabase("F:\\firma\\stara2022\\stara2022");
    const QMap<QString, QByteArray> before = [] {
        QMap<QString, QByteArray> contents;
        for (const QString& file : files("F:\\firma\\stara2022"))
            contents[file] = readFile("F:\\firma\\stara2022\\" + file);
        return contents;
    }();
    const QByteArray tuloLinesBefore = readFile("F:\\firma\\tulo\\robprom.dbf");
    // The message about `robprom` waits for a key, so the key press has to be prepared before the
    // call.
    user.pressAnyKey();
    execScript("UpdTransDataBase(.F., 'stara2022', 'stara2022')");
    EXPECT_EQ(user.waitTexts().back(), "GREŠKA : TABLICA robprom POSTOJI U DATOTECI TULO !!! ");
    EXPECT_TRUE(cursors::WorkAreas::current().databases().empty());
    const ContainerPtr tulo = Container::open("F:\\firma\\tulo\\tulo");
    // `robprom` exists on both sides, so it is passed over with a message, while `kupci` is still
    // taken.
    EXPECT_EQ(tulo->tableNames(), QStringList({"robprom", "proizvod", "kupci"}));
    // A table file holds field names of at most ten characters. The long name and the caption are
    // kept in the container and have to be carried over with the table.
    EXPECT_EQ(tulo->fieldNames("kupci"), QStringList({"naziv_kupca_dugo"}));
    EXPECT_EQ(tulo->openTable("kupci")->layout().field(0).caption, "Kupac");
    EXPECT_EQ(read("F:\\firma\\tulo\\kupci.dbf"), "Žito d.d.\n");
    EXPECT_EQ(readFile("F:\\firma\\tulo\\robprom.dbf"), tuloLinesBefore);
    // The old folder is as it was, beside its backup, whose container has given its tables away.
    for (const QString& file : before.keys())
        EXPECT_EQ(readFile("F:\\firma\\stara2022\\" + file), before[file]) << file.toStdString();
    EXPECT_EQ(files("F:\\firma\\stara2022"), before.keys());
    EXPECT_TRUE(Container::open("F:\\firma\\stara2022\\backup\\stara2022")->tableNames().isEmpty());
    EXPECT_EQ(Container::open("F:\\firma\\stara2022\\stara2022")->tableNames(),
              QStringList({"robprom", "kupci"}));
}

/// Free tables of goods in two folders: the old one with a deleted row, the new one with a unique code.
class FreeTableTransfer : public ScreenTest {
protected:
    FreeTableTransfer() {
        makeFolder("stari");
        makeFolder("novi");
        const Fields fields{{.name = "sifra", .width = 3}, {.name = "opis", .type = FieldType::Memo}};
        const TablePtr old = Table::create("stari\\roba", fields);
        for (const QString code : {"A1", "A2", "A3"})
            old->append({{0, code}, {1, "opis " + code}}, code == "A2");
        const TablePtr target = Table::create("novi\\roba", fields);
        target->append({{0, "B1"}});
        // With deleted rows hidden, A2 takes no part in a transfer, even where a condition names
        // it.
        settings().hideDeleted = true;
    }

    static QString target() {
        // Prints the live rows first and then the deleted ones with a star, each group in the
        // order of the file.
        return runPython(R"(
import dbfread
table = dbfread.DBF('novi/roba.dbf')
for row in table.records: print(*row.values())
for row in table.deleted: print('*', *row.values())
)");
    }
};

TEST_F(FreeTableTransfer, AppendsTheSelectedRows) {
    // The fourth argument is the condition, or .F. for none; the fifth tells whether the target's
    // rows are marked deleted first. Here A2 is left out as deleted and A3 by the condition, so
    // only A1 arrives.
    execScript(R"(UpdTransDbf('roba.dbf', 'stari\', 'novi\', "sifra <> 'A3'", .F.))");
    EXPECT_EQ(target(), "B1 None\nA1 opis A1\n");
    EXPECT_EQ(user.waitTexts(), QStringList({"Radim ROBA.DBF : 1 od 1"}));
    execScript(R"(UpdTransDbf('roba.dbf', 'stari\', 'novi\', .F., .T.))");
    // The earlier rows stay in the file, marked deleted.
    EXPECT_EQ(target(), "A1 opis A1\nA3 opis A3\n* B1 None\n* A1 opis A1\n");
    // The condition is local SQL, so its own operators serve.
    execScript(
        R"(UpdTransDbf('roba.dbf', 'stari\', 'novi\', "sifra IN ('A2', 'A3') OR sifra LIKE 'X%'", .F.))");
    // Of the three parts of the condition only A3 finds a row: A2 is deleted and no code begins
    // with X. Without clearing, A3 stands there twice.
    EXPECT_EQ(target(), "A1 opis A1\nA3 opis A3\nA3 opis A3\n* B1 None\n* A1 opis A1\n");
    // The alias used for the work must be free again after the call.
    EXPECT_EQ(execScript("RETURN USED('_updtransdbf')"), Value(false));
}

TEST_F(FreeTableTransfer, NeverLeavesTheTargetEmptied) {
    // The old table gets the code that the target already holds, so the append must collide there.
    Table::open("stari\\roba")->append({{0, "B1"}});
    Table::open("novi\\roba")->createTag({.name = "sifra", .key = "sifra", .candidate = true});
    const QString before = target();
    // B1 is still in the target's unique tag, deleted, when it comes again.
    EXPECT_EQ(errorOf([] { execScript(R"(UpdTransDbf('roba.dbf', 'stari\', 'novi\', .F., .T.))"); }).number,
              1884);
    // The rows were marked deleted before the append failed, so the error has to take these marks
    // back too: B1 is live again.
    EXPECT_EQ(target(), before);
    const Shown& box = user.answer("U redu");
    // The file is missing in both folders. The call only shows a message, and the target keeps its
    // rows although .T. asks for clearing.
    execScript(R"(UpdTransDbf('nema.dbf', 'stari\', 'novi\', .F., .T.))");
    EXPECT_EQ(box.text, "Datoteka stari\\nema.dbf ili datoteka novi\\nema.dbf ne postoji ! ");
    EXPECT_EQ(target(), before);
}

} // namespace
} // namespace kelo::test
