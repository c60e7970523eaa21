/*
 * Checks that a commit is all or nothing when writing fails, the process is killed or the power
 * goes. SetUp runs a scenario once undisturbed to count its file operations and to record the
 * table contents before and after. The tests then put the starting files back and repeat the
 * commit, disturbing it at one operation after another through a hook that runs ahead of each file
 * change. What is found on reopening is compared with the two recorded states. A last test covers
 * a journal left beside files restored from a backup.
 */
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "platform/tables/storage/workspace.h"
#include "tests/platform/tables/table_support.h"

#include <csignal>
#include <random>

namespace kelo::tables {
namespace {

const Fields fields{{.name = "id", .type = FieldType::Integer, .autoIncrement = true},
                    {.name = "naziv", .width = 200},
                    {.name = "opis", .type = FieldType::Memo}};

// Steps of 7919 % 101, which is 41, give 0, 41, 82, 22 and so on, without a repeat in the first
// 101 rows. New keys thus land all over the index instead of at its end.
void addRows(Table& table, int count) {
    for (int row = 0; row < count; ++row)
        table.append(
            {{1, QString::number(row * 7919 % 101).repeated(20)}, {2, QString(300, QChar('a' + row % 26))}});
}

// Needs at least 25 rows. It touches the row data, the memos and the indexes; marking record 25 as
// deleted also takes it out of the tag that has the condition !DELETED().
void changeRows(const QString& path) {
    const TablePtr table = Table::open(path);
    table->update(1, {{1, "novo"}, {2, "novi opis"}});
    table->setDeleted(25, true);
    addRows(*table, 15);
}

struct Scenario {
    const char* name;
    // A plain function pointer, so the lambdas in the list below cannot capture anything.
    void (*change)();
    // The printed name becomes part of the test's name, so it may hold just letters, digits and
    // underscores.
    friend void PrintTo(const Scenario& scenario, std::ostream* out) { *out << scenario.name; }
};

const Scenario scenarios[] = {
    {"OneTable", [] { changeRows("books/glava"); }},
    {"TwoTablesInTwoFolders",
     [] {
         changeRows("books/glava");
         changeRows("books/more/stavke");
     }},
    {"Structure", [] {
         const ContainerPtr container = Container::open("books/merka");
         const TablePtr table = container->openTable("glava");
         // The new structure leaves out opis, so this commit also has to deal with a table that
         // loses its memo field, besides a dropped table and a new one.
         table->alter({{fields[0], 0}, {{.name = "skraceni_naziv", .width = 9}, 1}});
         container->dropTable("stavke");
         addRows(*container->createTable("nova", fields), 1);
     }}};

/// A commit is disturbed at each of its file operations in turn.
class Crash : public test::SessionTest, public testing::WithParamInterface<Scenario> {
protected:
    Crash() {
        makeFolder("books/more");
        Transaction transaction;
        const ContainerPtr container = Container::create("books/merka");
        for (const QString path : {"books/glava", "books/more/stavke"}) {
            const TablePtr table = container->createTable(stemOf(path), fields, path);
            table->createTag({.name = "id", .key = "id", .candidate = true});
            table->createTag({.name = "naziv", .key = "LEFT(naziv, 40)", .condition = "!DELETED()"});
            addRows(*table, 30);
        }
        transaction.commit();
    }

    // The commit here really changes the files, which is why the tests begin by writing start
    // back. If the old and new states were equal, the later comparisons could not tell them apart.
    void SetUp() override {
        start = filesIn(folder);
        oldState = state();
        const Session counting;
        watch([this](int, FileOperation, const QString&) { ++operations; });
        commit();
        newState = state();
        ASSERT_NE(oldState, newState);
        ASSERT_GT(operations, 10);
    }

    static void watch(const std::function<void(int count, FileOperation, const QString& path)>& watcher) {
        // Counting starts anew with each call, and the first operation has the number 1. The hook
        // belongs to the current workspace, so callers open a session or a workstation first. As
        // it runs before the change, a watcher that throws or kills keeps that operation from
        // happening.
        Workspace::current()->system.beforeChange = [=, count = 0](FileOperation operation,
                                                                   const QString& path) mutable {
            watcher(++count, operation, path);
        };
    }

    static void commit() {
        Transaction transaction;
        GetParam().change();
        transaction.commit();
    }

    /// All that the tables hold. Whichever of them is opened first has to come to the same end.
    static QStringList contents(bool backwards = false) {
        QStringList paths{"books/glava", "books/more/stavke", "books/nova", "books/merka.dbc"};
        if (backwards)
            std::ranges::reverse(paths);
        // Sorted by path, so the result does not depend on the order of opening. A table that
        // cannot be opened has no entry, which is how a dropped or not yet created one shows in
        // the state.
        QMap<QString, QString> tables;
        for (const QString& path : paths) {
            const Error error = errorOf([&] {
                const TablePtr table = Table::open(path);
                expectIndexesInStep(*table);
                tables[path] = QString::number(table->indexes().size()) + rowsOf(*table).join(u'\n');
            });
            // A table whose creation never began in earnest may be left as an empty file.
            EXPECT_TRUE(error.number == 0 || QFileInfo(path + ".dbf").size() == 0) << error.what();
        }
        return tables.values();
    }

    // Reads in a session of its own, so the tables are opened anew, along with whatever recovery
    // that brings.
    static QStringList state(bool backwards = false) {
        const Session next;
        return contents(backwards);
    }

    /// Returns whether it is the new one.
    bool expectOldOrNew(bool backwards) const {
        const QStringList found = state(backwards);
        EXPECT_TRUE(found == oldState || found == newState);
        return found == newState;
    }

    static void killAt(int fatal) {
        watch([=](int count, FileOperation, const QString&) {
            // SIGKILL cannot be caught: no destructor runs and nothing gets tidied up. A number
            // beyond the last operation has no effect.
            if (count == fatal)
                std::raise(SIGKILL);
        });
    }

    // Both ends count: failFrom(3, 3) spoils the third operation alone, and an open end spoils
    // everything from the first on, attempts to undo included.
    static void failFrom(int first, int last) {
        watch([=](int count, FileOperation, const QString& path) {
            if (count >= first && count <= last)
                throw Error(errors::writeFailed, path);
        });
    }

    const QString folder = sandbox.path("books");
    Files start;
    QStringList oldState;
    QStringList newState;
    int operations = 0;
};

INSTANTIATE_TEST_SUITE_P(Tables, Crash, testing::ValuesIn(scenarios), testing::PrintToStringParamName());

TEST_P(Crash, AFailedCommitHasChangedNothing) {
    for (int failing = 1; failing <= operations; ++failing) {
        SCOPED_TRACE(failing);
        putFiles(folder, start);
        const Session own;
        // Held open across the failure, so that a table object already in memory has to fit the
        // outcome too, not just the files.
        const TablePtr keptOpen = Table::open("books/glava");
        failFrom(failing, failing);
        const bool failed = errorOf(commit).number != 0;
        // A reported failure must leave the very bytes of the start. If no error came out, the
        // commit has to count as done, with the new contents.
        EXPECT_TRUE(!failed || filesIn(folder) == start);
        EXPECT_TRUE(contents() == (failed ? oldState : newState));
    }
}

TEST_P(Crash, ADiskThatStaysDownLeavesTheOldOrTheNewState) {
    for (int failing = 1; failing <= operations; ++failing) {
        SCOPED_TRACE(failing);
        putFiles(folder, start);
        bool failed = false;
        {
            // The block ends the session before the state is read, so the recovery is done by a
            // session whose disk works again.
            const Session own;
            failFrom(failing, std::numeric_limits<int>::max());
            failed = errorOf(commit).number != 0;
        }
        // With the disk gone for good, either state may be left after an error. A commit that
        // reported success must have reached the new one.
        EXPECT_TRUE(expectOldOrNew(failing % 2 == 0) || failed);
    }
}

TEST_P(Crash, AKilledProcessLeavesTheOldOrTheNewState) {
    bool wasNew = false;
    for (int fatal = 1; fatal <= operations; ++fatal) {
        SCOPED_TRACE(fatal);
        putFiles(folder, start);
        // The commit runs in a process of its own. Not finishing proves that the operation with
        // this number was reached.
        ASSERT_FALSE(Workstation([&] {
                         killAt(fatal);
                         commit();
                     }).finishes());
        Workstation([&] { // and so does a killed recovery
            // Dies at operation 1 to 7 of the recovery, or not at all if that needs fewer, so the
            // result is not checked. The next opening has to cope with either.
            killAt(1 + fatal % 7);
            contents(fatal % 2 == 0);
        })
            .finishes();
        const bool isNew = expectOldOrNew(fatal % 3 == 0);
        // Once a kill at some operation leaves the new state, a later one must not fall back to
        // the old. The kill at the last operation has to leave the new state.
        EXPECT_TRUE(isNew || !wasNew);
        wasNew = isNew;
    }
    EXPECT_TRUE(wasNew);
}

/// What a disk may hold after a power cut: all that was synced, and any sectors and names of the rest.
class Disk {
public:
    // What is there at the start counts as safely on disk, both contents and names. Create it
    // after the starting files have been written.
    explicit Disk(const QString& folder) : folder_(folder), synced_(filesIn(folder)), listed_(synced_) {}

    // Has to be called before the operation goes ahead, when the files hold just what the sync is
    // about to secure. Syncing a file secures its contents; syncing a folder secures which names
    // it has, and so also settles deletions in it.
    void note(FileOperation operation, const QString& path) {
        const Files now = filesIn(folder_);
        const auto isInFolder = [&](const auto& file) {
            return folderOf(folder_ + u'/' + file.first) == path;
        };
        if (operation == FileOperation::Sync)
            synced_[QDir(folder_).relativeFilePath(path)] = readFile(path);
        if (operation == FileOperation::SyncFolder) {
            std::erase_if(listed_, isInFolder);
            std::ranges::copy_if(now, std::inserter(listed_, listed_.end()), isInFolder);
        }
    }

    Files afterPowerCut(double chanceToSurvive) {
        const auto survives = [&] { return std::bernoulli_distribution(chanceToSurvive)(random_); };
        Files now = filesIn(folder_);
        // A file whose name was not yet secured may vanish, and one whose deletion was not may
        // come back with its last synced contents.
        std::erase_if(now, [&](const auto& file) { return !listed_.contains(file.first) && !survives(); });
        for (const auto& [name, ignored] : listed_) {
            if (!now.contains(name) && !survives())
                now[name] = synced_[name];
        }
        for (auto& [name, bytes] : now) {
            const QByteArray latest = bytes;
            // The length may be the new one or the synced one, apart from the data. Growing from
            // 1000 to 1500 bytes can leave 500 zeros at the end, until the loop below puts the
            // latest data into some of the 512-byte sectors.
            bytes = survives() ? synced_[name].leftJustified(latest.size(), '\0', true) : synced_[name];
            for (qsizetype at = 0; at < std::min(bytes.size(), latest.size()); at += 512) {
                const qsizetype count = std::min({qsizetype{512}, bytes.size() - at, latest.size() - at});
                if (survives())
                    bytes.replace(at, count, latest.mid(at, count));
            }
        }
        return now;
    }

private:
    QString folder_;
    Files synced_;
    // Just the names count here; the contents are taken from synced_. It is initialised as a copy
    // of synced_, so it must be declared after it.
    Files listed_;
    std::mt19937 random_{1};
};

TEST_P(Crash, APowerCutLeavesTheOldOrTheNewStateAndLosesNoCommit) {
    putFiles(folder, start);
    Disk disk(folder);
    std::vector<Files> during;
    {
        const Session own;
        watch([&](int, FileOperation operation, const QString& path) {
            // Taken before the note, as a cut at this moment comes before the operation has
            // secured anything.
            during.push_back(disk.afterPowerCut(0.5));
            disk.note(operation, path);
        });
        commit();
    }
    // A commit that has returned must survive any cut. A chance of 0 keeps nothing but what was
    // synced, the hardest case.
    for (const Files& files : {disk.afterPowerCut(0), disk.afterPowerCut(0.5)}) {
        putFiles(folder, files);
        EXPECT_TRUE(state() == newState);
    }
    for (size_t cut = 0; cut < during.size(); ++cut) {
        SCOPED_TRACE(cut);
        putFiles(folder, during[cut]);
        expectOldOrNew(cut % 2 == 0);
    }
}

using LeftJournal = test::SessionTest;

TEST_F(LeftJournal, IsNotPlayedOntoATableRestoredFromABackup) {
    addRows(*Table::create("t", fields), 1);
    const Files backup = filesIn(".");
    addRows(*Table::open("t"), 30);
    Workstation([] {
        Workspace::current()->system.beforeChange = [](FileOperation, const QString& path) {
            // Dies just before the first change to the memo file, at a point where the journal is
            // already on disk.
            if (path.endsWith(".fpt"))
                std::raise(SIGKILL);
        };
        addRows(*Table::open("t"), 1);
    }).finishes();
    ASSERT_TRUE(fileExists("t.dbf.jnl"));
    // Overwrites the table's files but leaves the journal, which the backup does not contain. It
    // belongs to a table of 31 rows and must not be applied to this one of a single row.
    for (const auto& [name, bytes] : backup)
        writeFile(name, bytes);
    EXPECT_EQ(Table::open("t")->recordCount(), 1);
    // Equal file lists also mean that the stale journal is gone after the opening.
    EXPECT_TRUE(filesIn(".") == backup);
}

} // namespace
} // namespace kelo::tables
