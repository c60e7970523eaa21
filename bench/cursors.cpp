// Walking a cursor against walking its index and reading its records by hand: what the record pointer,
// the order and the hidden deleted rows cost.

#include "bench/harness.h"
#include "platform/cursors/work_areas.h"
#include "platform/tables/transaction.h"
#include "tests/support/session_test.h"

namespace kelo::cursors {
namespace {

constexpr int rowCount = 200'000;

class Cursors : public test::SessionTest {};

// The table is built in a block of its own, which drops the local table and transaction objects
// before the work area opens the same table by name.
TEST_F(Cursors, WalkInTheOrderOfATag) {
    {
        const tables::TablePtr table =
            tables::Table::create("stavke", {{.name = "artikl", .width = 13},
                                             {.name = "kolicina", .type = tables::FieldType::Integer}});
        tables::Transaction transaction;
        // The remainder is taken before the addition, so codes run from 1000000 to 1020010: row 1
        // gives 1007919, row 3 gives 23757 % 20011 = 3746 and so 1003746. With 200,000 rows over
        // 20,011 possible codes, each code comes up about ten times.
        for (int row = 1; row <= rowCount; ++row)
            table->append({{0, QString::number(1'000'000 + qint64{row} * 7919 % 20'011)}, {1, row % 97}});
        transaction.commit();
        table->createTag({.name = "artikl", .key = "artikl"});
    }
    // No row is deleted here, so the setting changes the work done for a row and not the result.
    // The loop by hand makes the same test through isDeleted.
    settings().hideDeleted = true;
    const CursorPtr cursor = WorkAreas::current().use("stavke", {.order = "artikl"});
    qint64 ours = 0, baseline = 0;
    const double walked = bench::seconds([&] {
        // The sum starts again inside the timed work, because a repeated run would otherwise add
        // to the one before.
        ours = 0;
        for (cursor->goTop(); !cursor->isPastLast(); cursor->skip())
            ours += cursor->value(1).toInt();
    });
    const tables::TablePtr& table = cursor->table();
    const double byHand = bench::seconds([&] {
        baseline = 0;
        // The index yields record numbers in key order, and each record is then fetched by its
        // number.
        tables::IndexCursor index(*table, table->findIndex("artikl"));
        for (bool valid = index.first(); valid; valid = index.next()) {
            const QByteArray record = table->record(index.record());
            if (!tables::RecordLayout::isDeleted(record.constData()))
                baseline += table->value(record.constData(), 1).toInt();
        }
    });
    ASSERT_EQ(ours, baseline);
    bench::report("cursors: walk of 200,000 rows in a tag's order, to the index and records by hand", walked,
                  byHand, 0);
}

} // namespace
} // namespace kelo::cursors
