// The local column sort of a grid against SQLite indexing the same column of the same rows.

#include "bench/harness.h"
#include "bench/movements.h"
#include "kelo_class/trazi/colvex.h"
#include "platform/cursors/work_areas.h"
#include "platform/tables/transaction.h"
#include "platform/ui/form.h"
#include "platform/ui/grid/grid.h"
#include "tests/support/session_test.h"

#include <sqlite3.h>

namespace kelo::cursors {
namespace {

constexpr int rowCount = 1'000'000;

class ColumnSort : public test::SessionTest {
protected:
    // The database is closed here and not at the end of a test, so it is also closed when an
    // assertion ends the test early. sqlite3_close does nothing with a null pointer, which is what
    // database_ holds until createBoth has opened it.
    ~ColumnSort() override { sqlite3_close(database_); }

    // A failed ASSERT returns from this helper only, so the caller carries on with its next line
    // although the test is marked as failed.
    void execute(const char* sql) {
        ASSERT_EQ(sqlite3_exec(database_, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    }

    // Each Movement goes into both tables in the same pass, so the two sides hold the same
    // articles in the same row order.
    void createBoth() {
        const tables::TablePtr table =
            tables::Table::create("robprom", {{.name = "sklad", .width = 3},
                                              {.name = "artikl", .width = 13},
                                              {.name = "datdok", .type = tables::FieldType::Date}});
        sqlite3_open("baseline.db", &database_);
        // A negative cache size is counted in KiB, so this is 262,144 KiB, or 256 MB.
        execute("PRAGMA cache_size = -262144");
        execute("CREATE TABLE robprom (sklad TEXT, artikl TEXT, datdok INTEGER)");
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(database_, "INSERT INTO robprom VALUES (?, ?, ?)", -1, &insert, nullptr);
        execute("BEGIN");
        tables::Transaction transaction;
        for (int row = 1; row <= rowCount; ++row) {
            const bench::Movement movement(row);
            table->append({{0, QString::fromLatin1(movement.warehouse)},
                           {1, QString::fromLatin1(movement.article)},
                           {2, movement.day}});
            // SQLITE_TRANSIENT makes SQLite copy the text during the call. The movement's buffers
            // are gone by the next row.
            sqlite3_bind_text(insert, 1, movement.warehouse.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 2, movement.article.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(insert, 3, movement.day.toJulianDay());
            ASSERT_EQ(sqlite3_step(insert), SQLITE_DONE);
            // A statement that has been stepped must be reset before new values can be bound to
            // it.
            sqlite3_reset(insert);
        }
        transaction.commit();
        execute("COMMIT");
        // sqlite3_close refuses a connection that still has an open statement, so the statement
        // has to go before the destructor runs.
        sqlite3_finalize(insert);
    }

    sqlite3* database_ = nullptr;
};

TEST_F(ColumnSort, AMillionRowsByOneColumn) {
    createBoth();
    const CursorPtr cursor = WorkAreas::current().use("robprom");
    const auto form = create<Form>();
    Grid& grid = form->add<Grid>("grid");
    grid.setRecordSource("robprom");
    form->Show();
    Column& article = *grid.columns()[1];
    const auto sort = create<trazi::ColumnSort>();
    const double ours = bench::seconds([&] { sort->colvex(&article); });
    // The column's tag tells which direction the last sort left: with "Up" the lowest article must
    // come first, otherwise the highest.
    EXPECT_EQ(cursor->value(1).text().trimmed(), article.tag == "Up" ? "1000000" : "1020010");
    // The lambda may run more than once and an index name can be taken only once, so the runs
    // create artikl1, artikl2 and so on.
    int baselines = 0;
    const double baseline = bench::seconds([&] {
        const QByteArray sql =
            QString("CREATE INDEX artikl%1 ON robprom (artikl)").arg(++baselines).toLatin1();
        execute(sql.constData());
    });
    bench::report("column sort: local sort of 1,000,000 rows, to SQLite's CREATE INDEX", ours, baseline, 1.5);
}

} // namespace
} // namespace kelo::cursors
