// The grid on a table of a million rows against the same grid on a thousand: it reads only the rows in
// view, so opening it and going to the last row cost the same, in record order and in an index's order,
// and its memory does not grow with the table.

#include "bench/harness.h"
#include "platform/cursors/work_areas.h"
#include "platform/tables/transaction.h"
#include "tests/support/grid_form.h"

#include <QFileInfo>
#include <QTableView>

namespace kelo::bench {
namespace {

constexpr int smallRows = 1'000;
constexpr int largeRows = 1'000'000;

class GridBench : public test::ScreenTest {
protected:
    GridBench() {
        makeTable("mala", smallRows);
        makeTable("velika", largeRows);
        for (const char* alias : {"mala", "velika"})
            cursors::WorkAreas::current().use(alias, {.area = 0});
        grid = &test::showGridOn<Grid>(form, user, "mala");
    }

    static void makeTable(const QString& name, int rows) {
        const tables::TablePtr table = tables::Table::create(
            name, {{.name = "sifra", .width = 10},
                   {.name = "naziv", .width = 30},
                   {.name = "cijena", .type = tables::FieldType::Numeric, .width = 12, .decimals = 2}});
        tables::Transaction transaction;
        for (int row = 1; row <= rows; ++row)
            table->append({{0, QString::number(row)},
                           {1, QString("Artikl %1").arg(qint64{row} * 7919 % 1'000'003)},
                           {2, Decimal(row % 1000)}});
        transaction.commit();
        table->createTag({.name = "naziv", .key = "naziv"});
    }

    /// Binds the grid to the alias in the order, and paints it.
    void open(const QString& alias, const QString& order) {
        const cursors::CursorPtr cursor = cursors::cursorOf(alias);
        cursor->setOrder(order);
        cursor->goTop();
        grid->setRecordSource(alias);
        paint();
    }

    void paint() { form->widget()->grab(); }

    void unbind() { grid->setRecordSource(""); }

    /// The seconds of the first paint and of Ctrl+End, and the text of the last row.
    struct Timing {
        double firstPaint;
        double lastRow;
        QString bottom;
    };
    Timing time(const QString& alias, const QString& order) {
        Timing timing{};
        timing.firstPaint = seconds([&] { open(alias, order); }, 5, [&] { unbind(); });
        timing.lastRow = seconds(
            [&] {
                user.type("{Ctrl+End}");
                paint();
            },
            5,
            [&] {
                user.type("{Ctrl+Home}");
                paint();
            });
        const QAbstractItemModel& rows = *grid->viewOf(1).model();
        timing.bottom = rows.index(grid->relativeRow() - 1, 0).data().toString().trimmed();
        return timing;
    }

    std::shared_ptr<Form> form;
    Grid* grid = nullptr;
};

TEST_F(GridBench, OpensAndGoesToTheEndInTheSameTimeOnAnyTable) {
    for (const QString order : {"", "naziv"}) {
        const Timing small = time("mala", order);
        const Timing large = time("velika", order);
        // The last row is the one that the cursor has last.
        for (const auto& [alias, timing] : {std::pair("mala", small), std::pair("velika", large)}) {
            const cursors::CursorPtr cursor = cursors::cursorOf(alias);
            cursor->goBottom();
            EXPECT_EQ(timing.bottom, cursor->value(0).text().trimmed());
        }
        const QString in = order.isEmpty() ? "record order" : "an index's order";
        report("grid: first paint, 1,000,000 rows to 1,000, " + in, large.firstPaint, small.firstPaint, 2);
        report("grid: Ctrl+End, 1,000,000 rows to 1,000, " + in, large.lastRow, small.lastRow, 2);
    }

    unbind();
    const double megabytes = peakMegabytes([&] {
        open("velika", "naziv");
        user.type("{Ctrl+End}");
        paint();
    });
    report("grid: memory for a paint and Ctrl+End, to the file's size", megabytes,
           static_cast<double>(QFileInfo("velika.dbf").size()) / 1e6, 0.05, "MB");
}

} // namespace
} // namespace kelo::bench
