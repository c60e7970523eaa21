// The data browser and its grid over 200,000 goods movements, against the local SQL that does the same work.

#include "bench/harness.h"
#include "bench/movements.h"
#include "kelo_class/matform/databrowser.h"
#include "platform/cursors/work_areas.h"
#include "platform/sql/local_sql.h"
#include "platform/tables/table.h"
#include "tests/support/screen_driver.h"

namespace kelo {
namespace {

using bench::Movement;
using tables::FieldType;

constexpr int rowCount = 200'000;
// A tenth of the full size, for the comparison of selectall at the end.
constexpr int smallRowCount = 20'000;

class DataGridBench : public test::ScreenTest {
protected:
    // The table lives in memory and is built once for each size, outside the timings; the browsers
    // and the SQL then share it.
    static tables::TablePtr movements(int rows) {
        tables::TablePtr table = tables::Table::inMemory(
            {{.name = "sklad", .width = 3},
             {.name = "artikl", .width = 13},
             {.name = "datdok", .type = FieldType::Date},
             {.name = "ulaz", .type = FieldType::Numeric, .width = 12, .decimals = 3}});
        for (int row = 1; row <= rows; ++row) {
            // The movement is made from the row number alone, so the smaller table holds the same
            // rows as the start of the larger one.
            const Movement movement(row);
            table->append({{0, QString::fromLatin1(movement.warehouse)},
                           {1, QString::fromLatin1(movement.article)},
                           {2, movement.day},
                           {3, Decimal::fromUnits(movement.thousandths, 3)}});
        }
        return table;
    }

    /// A browser on the rows, which are the current cursor "promet".
    std::shared_ptr<databrowser> browse(const tables::TablePtr& rows) {
        cursors::WorkAreas::current().open(rows, "promet");
        // The cast gives null if the created object is not a databrowser.
        return std::dynamic_pointer_cast<databrowser>(createObject("databrowser"));
    }
};

TEST_F(DataGridBench, TwoHundredThousandMovements) {
    const tables::TablePtr rows = movements(rowCount);
    const tables::TablePtr fewer = movements(smallRowCount);

    std::shared_ptr<databrowser> browser;
    // The last argument clears up between the runs by releasing the browser of the run before. On
    // the first run there is none yet, hence the test for null. The browser of the last run stays
    // open for the measurements below.
    const double opening = bench::seconds([&] { browser = browse(rows); }, 3,
                                          [&] {
                                              if (browser)
                                                  browser->Release();
                                          });
    ASSERT_EQ(browser->Jgrid1.grid().rowCount(), rowCount);
    int selected = 0;
    const double selecting = bench::seconds(
        [&] {
            // The alias "izvor" stays open after this timing, and the GROUP BY query further down
            // reads from it.
            cursors::WorkAreas::current().open(rows, "izvor");
            selected = sql::selectInto("kopija", "SELECT * FROM izvor");
        },
        5);
    EXPECT_EQ(selected, rowCount);
    bench::report("data grid: opening the browser on 200,000 rows, to SELECT INTO", opening, selecting, 2);

    data_grid::DataGrid& grid = browser->Jgrid1.grid();
    // Run before each timed grouping: the rows are set afresh and the sum is asked for again, so
    // no run starts from the groups of the previous one.
    const auto withSums = [&] {
        grid.setRows(rows);
        grid.column(grid.findColumn("ulaz")).aggregate = data_grid::Aggregate::Sum;
        grid.applyColumns();
    };
    const double grouping = bench::seconds([&] { grid.groupBy({"sklad"}); }, 3, withSums);
    // The group totals are added up over all warehouses and compared with the added sums from SQL.
    // Decimal keeps the thousandths exact, so the two can be tested for plain equality.
    Decimal ours;
    for (const auto& group : grid.model().root()->groups)
        ours += group->totals[grid.findColumn("ulaz")].number();
    Decimal theirs;
    const double sqlGrouping = bench::seconds([&] {
        const tables::TablePtr result =
            sql::select("SELECT sklad, SUM(ulaz) AS ukupno FROM izvor GROUP BY sklad");
        // Cleared within the timed work, since a repeated run would otherwise double the sum.
        theirs = 0;
        // Records count from 1 and fields from 0, so field 1 is ukupno.
        for (int record = 1; record <= result->recordCount(); ++record)
            theirs += result->value(result->record(record).constData(), 1).number();
    });
    EXPECT_EQ(ours, theirs);
    bench::report("data grid: grouping 200,000 rows with sums, to GROUP BY", grouping, sqlGrouping, 2);

    // The grouping is taken off so that the selection is made over the plain rows, one position
    // for each.
    grid.groupBy({});
    // The selection is cleared before each run, so that selectall has every row to select again.
    const double all =
        bench::seconds([&] { browser->Jgrid1.selectall(); }, 3, [&] { grid.clearSelection(); });
    EXPECT_EQ(grid.selectedPositions().size(), static_cast<size_t>(rowCount));
    // The large browser is released first, because browse opens the smaller table under the same
    // alias, "promet".
    browser->Release();
    const auto small = browse(fewer);
    const double some =
        bench::seconds([&] { small->Jgrid1.selectall(); }, 3, [&] { small->Jgrid1.grid().clearSelection(); });
    EXPECT_EQ(small->Jgrid1.grid().selectedPositions().size(), static_cast<size_t>(smallRowCount));
    bench::report("data grid: selectall on 200,000 rows, to 20,000", all, some, 12);
}

} // namespace
} // namespace kelo
