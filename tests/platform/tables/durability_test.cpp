// Real faults, not simulated ones: a process whose files may not grow (the kernel fails its writes as a full
// disk does), and a process killed at a random moment. Whatever it reported as saved before must be there
// afterwards, read in another process by us and by a reader we did not write.

#include "platform/core/files.h"
#include "platform/tables/storage/workspace.h"
#include "tests/platform/tables/table_support.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QRegularExpression>

#include <csignal>

#include <random>

namespace kelo::tables {
namespace {

using test::ChildProcess;

const Fields fields{{.name = "id", .type = FieldType::Integer, .autoIncrement = true},
                    {.name = "naziv", .width = 120},
                    {.name = "opis", .type = FieldType::Memo}};

QString nameOf(int row) {
    return "red " + QString::number(row);
}

QString memoOf(int row, int length) {
    return QString(length, QChar(u'a' + row % 26));
}

/// What each row of the table holds, by the reader we did not write: "name|memo length", deleted rows left
/// out.
QStringList readByPython(const QString& path) {
    return test::runPython(R"(
import sys, dbfread
for row in dbfread.DBF(sys.argv[1]).records:
    print(row['NAZIV'], len(row['OPIS'] or ''), sep='|')
)",
                           {path})
        .split(u'\n', Qt::SkipEmptyParts);
}

class Durability : public test::SessionTest {
protected:
    Durability() {
        makeFolder("knjige");
        const TablePtr table = Table::create("knjige/stavke", fields);
        table->createTag({.name = "id", .key = "id", .candidate = true});
        table->createTag({.name = "naziv", .key = "LEFT(naziv, 40)", .condition = "!DELETED()"});
        for (int row = 1; row <= 40; ++row)
            table->append({{1, nameOf(row)}, {2, memoOf(row, 100)}}, row % 3 == 0);
    }

    static qint64 largestFile() {
        qint64 largest = 0;
        for (const QString extension : {".dbf", ".fpt", ".cdx"})
            largest = std::max(largest, QFileInfo("knjige/stavke" + extension).size());
        return largest;
    }

    /// Appends rows, each its own write, and renames earlier ones. Each step is reported before it begins
    /// ("+row", "~row") and once it is saved ("saved"). A failure is reported with its error number.
    static void saveRows(int memoLength) {
        const TablePtr table = Table::open("knjige/stavke");
        try {
            for (int row = 41; row <= 400; ++row) {
                ChildProcess::report("+" + QString::number(row));
                table->append({{1, nameOf(row)}, {2, memoOf(row, memoLength)}});
                ChildProcess::report("saved");
                if (row % 4 == 0) {
                    ChildProcess::report("~" + QString::number(row / 4));
                    table->update(row / 4, {{1, renamed(row / 4)}});
                    ChildProcess::report("saved");
                }
            }
        } catch (const Error& failure) {
            ChildProcess::report("failed " + QString::number(failure.number) + " " + failure.message);
            // The process whose write failed goes on seeing what the files hold.
            ChildProcess::report("seen " + digestOf(rowsOf(*table)));
        }
    }

    static QString digestOf(const QStringList& rows) {
        return QCryptographicHash::hash(rows.join(u'\n').toUtf8(), QCryptographicHash::Sha1).toHex();
    }

    /// The report of the failure; empty when there was none.
    static QString failureIn(const QStringList& reports) {
        const QStringList failures = reports.filter(QRegularExpression("^failed "));
        return failures.isEmpty() ? QString() : failures.first();
    }

    static QString renamed(int row) { return nameOf(row) + " izmijenjen"; }

    /// Fails the test unless every row that the reports call saved is there, with its memo, in both readers.
    /// The step that was under way may have been saved or not, unless it was reported failed.
    static void expectReportedRows(const QStringList& reports, int memoLength) {
        QMap<int, QString> names;
        for (int row = 1; row <= 40; ++row)
            names[row] = nameOf(row);
        QString pending;
        for (const QString& report : reports) {
            if (report == "saved") {
                const int row = pending.mid(1).toInt();
                names[row] = pending.startsWith(u'~') ? renamed(row) : nameOf(row);
                pending.clear();
            } else if (!report.startsWith("failed") && !report.startsWith("seen")) {
                pending = report;
            }
        }
        const bool failed = !failureIn(reports).isEmpty();
        const Session fresh;
        const TablePtr table = Table::open("knjige/stavke");
        expectIndexesInStep(*table);
        const QStringList rows = rowsOf(*table);
        const bool pendingSaved =
            !pending.isEmpty() &&
            (pending.startsWith(u'+')
                 ? rows.size() > names.lastKey()
                 : rows[pending.mid(1).toInt() - 1].contains(renamed(pending.mid(1).toInt())));
        EXPECT_FALSE(failed && pendingSaved) << "A save that failed has been kept: " << pending.toStdString();
        if (pendingSaved) {
            const int row = pending.mid(1).toInt();
            names[row] = pending.startsWith(u'~') ? renamed(row) : nameOf(row);
        }
        ASSERT_EQ(rows.size(), names.lastKey());
        QStringList expectedByPython;
        for (const auto& [row, name] : names.asKeyValueRange()) {
            const int length = row <= 40 ? 100 : memoLength;
            const QString deleted = row % 3 == 0 && row <= 40 ? "*" : "";
            EXPECT_EQ(rows[row - 1], deleted + QString::number(row) + "|" + name + "|" + memoOf(row, length));
            if (deleted.isEmpty())
                expectedByPython.append(name + "|" + QString::number(length));
        }
        EXPECT_EQ(readByPython("knjige/stavke.dbf"), expectedByPython);
        if (failed) {
            EXPECT_EQ(reports.last(), "seen " + digestOf(rows));
        }
    }
};

TEST_F(Durability, AFullDiskFailsTheSaveAndLosesNoSavedRow) {
    // A commit first writes its journal, some 24 KiB for these tables, and only then the table's files. So
    // the lowest limits stop the journal, higher ones the memo file (large memos) or the table (small ones),
    // each at another point of the commit.
    struct Case {
        qint64 limit;
        int memoLength;
    };
    std::vector<Case> cases{{largestFile() - 700, 2000}, {25'000, 40}, {28'000, 40}};
    for (qint64 limit = 24'000; limit < 34'000; limit += 1'500)
        cases.push_back({limit, 2000});
    for (const auto [limit, memoLength] : cases) {
        SCOPED_TRACE(QString("limit %1, memo %2").arg(limit).arg(memoLength).toStdString());
        const Files before = filesIn("knjige");
        const ChildProcess child([&] {
            ChildProcess::limitFileSizes(limit);
            saveRows(memoLength);
        });
        ASSERT_TRUE(child.finishes());
        const std::string failure = failureIn(child.reports()).toStdString();
        EXPECT_THAT(failure, testing::StartsWith("failed " + std::to_string(errors::writeFailed) + " "));
        EXPECT_THAT(failure, testing::HasSubstr("stavke."));
        expectReportedRows(child.reports(), memoLength);
        putFiles("knjige", before);
    }
}

TEST_F(Durability, AKilledProcessLosesNoSavedRow) {
    std::mt19937 random(12);
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        const Files before = filesIn("knjige");
        const ChildProcess child([] { saveRows(300); });
        child.killAfter(std::chrono::microseconds(std::uniform_int_distribution(0, 300'000)(random)));
        child.finishes();
        expectReportedRows(child.reports(), 300);
        putFiles("knjige", before);
    }
}

/// The table's rows, by our reader and by the other one.
QStringList contents() {
    const Session fresh;
    const TablePtr table = Table::open("knjige/stavke");
    expectIndexesInStep(*table);
    return rowsOf(*table) + readByPython("knjige/stavke.dbf");
}

TEST_F(Durability, AJournalLeftByAKillIsPlayedBackByWhoeverFirstHasRoomForIt) {
    const QStringList before = contents();
    // Killed while it writes the table's own files, after its journal is complete.
    const ChildProcess killed([] {
        Workspace::current()->system.beforeChange = [](FileOperation operation, const QString& path) {
            if (operation == FileOperation::Write && path.endsWith(".fpt"))
                std::raise(SIGKILL);
        };
        const TablePtr table = Table::open("knjige/stavke");
        Transaction transaction;
        for (int row = 1; row <= 40; ++row)
            table->update(row, {{1, renamed(row)}, {2, memoOf(row, 3000)}});
        transaction.commit();
    });
    ASSERT_FALSE(killed.finishes());
    ASSERT_TRUE(fileExists("knjige/stavke.dbf.jnl"));
    // The next to open the table cannot write, and so cannot put it right: it may not read it either.
    const ChildProcess cramped([] {
        ChildProcess::limitFileSizes(100);
        ChildProcess::report(QString::number(errorOf([] { rowsOf(*Table::open("knjige/stavke")); }).number));
    });
    ASSERT_TRUE(cramped.finishes());
    EXPECT_EQ(cramped.reports(), QStringList{QString::number(errors::writeFailed)});
    EXPECT_EQ(contents(), before);
    EXPECT_FALSE(fileExists("knjige/stavke.dbf.jnl"));
}

struct Restructuring {
    const char* name;
    void (*change)(Table& table);
    friend void PrintTo(const Restructuring& change, std::ostream* out) { *out << change.name; }
};

const Restructuring restructurings[] = {
    {"Pack", [](Table& table) { table.pack(); }},
    {"Alter", [](Table& table) {
         std::vector<AlteredField> altered = table.unalteredFields();
         altered[1].field.width = 200;
         altered.push_back({{.name = "cijena", .type = FieldType::Numeric, .width = 12, .decimals = 2}});
         table.alter(altered);
     }}};

class WholeOrNothing : public Durability, public testing::WithParamInterface<Restructuring> {
protected:
    WholeOrNothing() {
        const TablePtr table = Table::open("knjige/stavke");
        for (int row = 41; row <= 600; ++row)
            table->append({{1, nameOf(row)}, {2, memoOf(row, 100 + row)}}, row % 3 == 0);
        before = filesIn("knjige");
        oldContents = contents();
        GetParam().change(*Table::open("knjige/stavke", Access::Exclusive));
        newContents = contents();
        putFiles("knjige", before);
    }

    static void change() {
        try {
            GetParam().change(*Table::open("knjige/stavke", Access::Exclusive));
            ChildProcess::report("done");
        } catch (const Error& failure) {
            ChildProcess::report("failed " + QString::number(failure.number));
        }
    }

    Files before;
    QStringList oldContents;
    QStringList newContents;
};

INSTANTIATE_TEST_SUITE_P(Tables, WholeOrNothing, testing::ValuesIn(restructurings),
                         testing::PrintToStringParamName());

TEST_P(WholeOrNothing, OnAFullDisk) {
    const qint64 largest = largestFile();
    for (const qint64 limit : {largest / 2, largest, largest * 2, largest * 3}) {
        SCOPED_TRACE(limit);
        const ChildProcess child([&] {
            ChildProcess::limitFileSizes(limit);
            change();
        });
        ASSERT_TRUE(child.finishes());
        ASSERT_EQ(child.reports().size(), 1);
        const QString outcome = child.reports()[0];
        EXPECT_EQ(contents(), outcome == "done" ? newContents : oldContents) << outcome.toStdString();
        if (outcome != "done") {
            EXPECT_EQ(outcome, "failed " + QString::number(errors::writeFailed));
        }
        putFiles("knjige", before);
    }
}

TEST_P(WholeOrNothing, WhenTheProcessIsKilled) {
    std::mt19937 random(7);
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        const ChildProcess child(change);
        child.killAfter(std::chrono::microseconds(std::uniform_int_distribution(0, 150'000)(random)));
        child.finishes();
        const QStringList found = contents();
        EXPECT_TRUE(found == oldContents || found == newContents);
        if (child.reports() == QStringList{"done"}) {
            EXPECT_EQ(found, newContents);
        }
        putFiles("knjige", before);
    }
}

} // namespace
} // namespace kelo::tables
