/*
 * Tests how sessions share tables: when one keeps others out, when a commit becomes visible, and
 * whether writers working at once lose anything. Tables are opened in the session made last, so
 * the place where a Session is declared decides whose view the lines after it have. Workstations
 * run beside the test and meet it in the tables and, in one test, through signal files.
 */
#include "platform/core/files.h"
#include "tests/platform/tables/table_support.h"

#include <QThread>

namespace kelo::tables {
namespace {

class SharedTables : public test::SessionTest {
protected:
    SharedTables() {
        Table::create("brojac", {{.name = "broj", .type = FieldType::Integer}})->append();
        const TablePtr lines =
            Table::create("stavke", {{.name = "id", .type = FieldType::Integer, .autoIncrement = true},
                                     {.name = "oznaka", .width = 60},
                                     {.name = "opis", .type = FieldType::Memo}});
        lines->createTag({.name = "id", .key = "id", .candidate = true});
        lines->createTag({.name = "oznaka", .key = "oznaka"});
    }

    /// Sessions lock one another out as processes do.
    static int errorElsewhere(const std::function<void()>& step) {
        // The step runs while this session is the current one, and its end gives the earlier
        // session its place back.
        const Session other;
        return errorOf(step).number;
    }
};

TEST_F(SharedTables, ExclusiveUseKeepsOthersOutForAsLongAsItLasts) {
    const auto open = [] { Table::open("stavke"); };
    const TablePtr shared = Table::open("stavke");
    EXPECT_EQ(errorElsewhere([] { Table::open("stavke", Access::Exclusive); }), errors::fileInUse);
    // Opening the table shared is allowed here; it is pack() that needs the table to itself.
    EXPECT_EQ(errorElsewhere([] { Table::open("stavke")->pack(); }), errors::fileInUse);
    EXPECT_EQ(errorElsewhere([] { Table::create("stavke", {{.name = "a", .width = 1}}); }),
              errors::fileInUse);
    {
        // The session's own shared handle does not stand in the way of its exclusive one.
        const TablePtr exclusive = Table::open("stavke", Access::Exclusive);
        exclusive->append();
        EXPECT_EQ(errorElsewhere(open), errors::fileInUse);
    }
    EXPECT_EQ(errorElsewhere([] { Table::open("stavke")->append(); }), 0);
    EXPECT_EQ(shared->recordCount(), 2);
}

TEST_F(SharedTables, OthersSeeATransactionOnlyOnceItIsCommitted) {
    const TablePtr mine = Table::open("stavke");
    Transaction transaction;
    mine->append({{1, "b"}, {2, "prvi"}});
    // This inner transaction is rolled back alone: record 1 keeps "b" and "prvi", and the outer
    // one goes on to append record 2.
    beginTransaction();
    mine->update(1, {{1, "z"}, {2, "poništen"}});
    rollBackTransaction();
    mine->append({{1, "a"}});

    const Session other;
    const TablePtr theirs = Table::open("stavke");
    const quint64 version = theirs->version();
    EXPECT_TRUE(orderOf(*theirs, "oznaka").empty());
    // The open transaction holds the table for writing. It belongs to the first session, so the
    // other one has nothing to commit.
    EXPECT_EQ(errorOf([&] { theirs->append(); }).number, errors::fileInUse);
    EXPECT_EQ(errorOf(commitTransaction).number, errors::noTransaction);
    // Commits in the session that began the transaction, although the other one is current. The
    // changed version tells the handle opened before that its view is out of date.
    transaction.commit();
    EXPECT_NE(theirs->version(), version);
    EXPECT_THAT(rowsOf(*theirs), ElementsAre("1|b|prvi", "2|a|"));
    EXPECT_THAT(orderOf(*theirs, "oznaka"), ElementsAre(2, 1));
}

TEST_F(SharedTables, AWriterThatReadsDoesNotBlockTheCommitThatItWaitsFor) {
    const auto waitFor = [](const char* signal) {
        // Gives up after some 20 seconds, so a signal that never comes cannot hang the test.
        for (int waited = 0; !fileExists(signal) && waited < 20'000; ++waited)
            QThread::msleep(1);
    };
    const Workstation first([&] {
        Transaction transaction;
        Table::open("stavke")->append({{1, "prvi"}});
        writeFile("writing", {});
        waitFor("reading");
        transaction.commit();
    });
    waitFor("writing");
    settings().lockRetrySeconds = 20;
    const TablePtr lines = Table::open("stavke");
    // The append below waits for the first station's commit while this scope is still open. If the
    // scope kept that commit out, each would wait for the other until the retries ran out.
    const ReadScope scope(*lines);
    writeFile("reading", {});
    lines->append({{1, "drugi"}});
    EXPECT_THAT(rowsOf(*lines), ElementsAre("1|prvi|", "2|drugi|"));
    EXPECT_TRUE(first.finishes());
}

TEST_F(SharedTables, FourProcessesLoseAndDuplicateNothing) {
    constexpr int rounds = 30;
    const auto work = [](int station) {
        settings().lockRetrySeconds = 20;
        const TablePtr counter = Table::open("brojac");
        const TablePtr lines = Table::open("stavke");
        const auto counted = [&] { return counter->value(counter->record(1), 0).toInt(); };
        for (int round = 0; round < rounds; ++round) {
            const QString label = QString("%1-%2").arg(round).arg(station);
            Transaction transaction;
            // Locks before the counter is read. Otherwise two stations could both read 7 and both
            // write 8, and one count would be lost.
            counter->lockForWriting();
            counter->update(1, {{0, counted() + 1}});
            const RecordNumber number = lines->append({{1, "privremeno"}});
            transaction.commit();
            lines->update(number, {{1, label}, {2, label}});

            // The transaction adds one to the counter and one row together. With both tables held
            // for reading, no commit can come between the two looks, so the numbers must agree.
            const ReadScope oneLook(*counter);
            const ReadScope atBoth(*lines);
            EXPECT_EQ(counted(), std::ssize(orderOf(*lines, "oznaka")));
        }
    };
    std::vector<Workstation> stations;
    for (int station = 0; station < 4; ++station)
        stations.emplace_back([&] { work(station); });
    for (const Workstation& station : stations)
        EXPECT_TRUE(station.finishes());

    const TablePtr lines = Table::open("stavke");
    const QStringList rows = rowsOf(*lines);
    QSet<QString> labels;
    for (int row = 0; row < rows.size(); ++row) {
        const QString label = rows[row].section(u'|', 1, 1);
        // Ids must run from 1 without a gap, and name and memo must match. A row whose second
        // write was lost would still say "privremeno" with an empty memo.
        EXPECT_EQ(rows[row], QString("%1|%2|%2").arg(row + 1).arg(label));
        labels.insert(label);
    }
    EXPECT_EQ(rows.size(), 4 * rounds);
    // As many different labels as rows, 4 stations times 30 rounds, means that none is missing or
    // there twice.
    EXPECT_EQ(labels.size(), 4 * rounds);
    EXPECT_THAT(rowsOf(*Table::open("brojac")), ElementsAre("120"));
    expectIndexesInStep(*lines);
}

} // namespace
} // namespace kelo::tables
