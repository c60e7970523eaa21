/*
 * Lets several workstations update one shared table at the same time and checks that no update is
 * lost. The table starts with a single counter row; in each round a station raises the counter and
 * appends a labelled row in one buffered update, and starts the round over when that update is
 * refused. Afterwards the table is opened again, and its row count, counter, keys and labels are
 * compared with the number of rounds.
 */
#include "platform/cursors/cursor_errors.h"
#include "tests/platform/cursors/cursor_support.h"
#include "tests/platform/tables/table_support.h"

namespace kelo::cursors {
namespace {

using SharedCursors = test::SessionTest;

/// Each process adds rows and counts them in a row of the same table, with buffering and without force, so
/// that every update either finds the counter as it read it or is refused and tried again.
TEST_F(SharedCursors, OptimisticUpdatesOfSeveralProcessesLoseNothing) {
    constexpr int stations = 3, rounds = 15;
    tables::Table::create("stavke",
                          {{.name = "id", .type = tables::FieldType::Integer, .autoIncrement = true},
                           {.name = "kod", .width = 10},
                           {.name = "broj", .type = tables::FieldType::Numeric, .width = 8}})
        ->append({{1, "brojac"}});
    const auto work = [](int station) {
        settings().lockRetrySeconds = 20;
        const CursorPtr lines = WorkAreas::current().use("stavke", {.exclusive = false});
        lines->setBuffering(Buffering::Table);
        for (int round = 0; round < rounds; ++round) {
            for (bool done = false; !done;) {
                // The counter is read again in each attempt, since a retry built on the old value
                // would meet the same conflict.
                lines->go(1);
                lines->setValue(2, lines->value(2).toInt() + 1);
                lines->append({{1, QString("%1-%2").arg(station).arg(round)}});
                const std::optional<Error> failure = attempt([&] { lines->update(true, false); });
                // A conflict means that another station was faster; other errors end the station
                // instead of being retried forever.
                if (failure && failure->number != errors::updateConflict)
                    throw *failure;
                done = !failure;
                // Without this the row appended by the refused attempt would still be buffered
                // when the next attempt adds its own.
                if (failure)
                    lines->revert(true);
            }
        }
    };
    std::vector<tables::Workstation> running;
    for (int station = 0; station < stations; ++station)
        running.emplace_back([&] { work(station); });
    for (const tables::Workstation& station : running)
        EXPECT_TRUE(station.finishes());

    const tables::TablePtr table = tables::Table::open("stavke");
    ASSERT_EQ(table->recordCount(), 1 + stations * rounds);
    EXPECT_EQ(table->value(table->record(1), 2), Value(stations * rounds));
    QSet<int> keys;
    QSet<QString> labels;
    for (int record = 1; record <= table->recordCount(); ++record) {
        const QByteArray bytes = table->record(record);
        keys.insert(table->value(bytes.constData(), 0).toInt());
        labels.insert(table->value(bytes.constData(), 1).text());
    }
    // 3 stations of 15 rounds and the first row make 46. Fewer keys would mean that two stations
    // drew the same automatic number.
    EXPECT_EQ(keys.size(), 1 + stations * rounds);
    EXPECT_EQ(labels.size(), 1 + stations * rounds);
}

} // namespace
} // namespace kelo::cursors
