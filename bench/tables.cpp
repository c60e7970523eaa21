// The table engine by itself, against SQLite with the same rows, indexes and durability.

#include "bench/harness.h"
#include "bench/movements.h"
#include "platform/tables/index_cursor.h"
#include "platform/tables/transaction.h"
#include "tests/support/session_test.h"

#include <sqlite3.h>

namespace kelo::tables {
namespace {

constexpr int rowCount = 1'000'000;
// Rows 1, 11, 21 and so on up to 999,991 are changed, 100,000 in all.
constexpr int updateStep = 10;

using bench::Movement;

class Tables : public test::SessionTest {
protected:
    // Closing a null handle does nothing, so this also holds when createBoth was not reached.
    ~Tables() override { sqlite3_close(database_); }

    // ASSERT_EQ can stand only in a function returning void, and a failure leaves just this
    // helper; the caller goes on.
    void execute(const char* sql) {
        ASSERT_EQ(sqlite3_exec(database_, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    }

    /// Runs a statement for every `step`-th row, in one transaction.
    void executeForRows(const char* sql, int step, const std::function<void(sqlite3_stmt*, int row)>& bind) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(database_, sql, -1, &statement, nullptr);
        execute("BEGIN");
        for (int row = 1; row <= rowCount; row += step) {
            // The callback has to fill every placeholder that changes from row to row, since the
            // reset below keeps the earlier bindings.
            bind(statement, row);
            ASSERT_EQ(sqlite3_step(statement), SQLITE_DONE);
            sqlite3_reset(statement);
        }
        execute("COMMIT");
        sqlite3_finalize(statement);
    }

    // SQLite must copy the text: in appendBaseline the Movement that owns it is gone before
    // executeForRows steps the statement.
    static void bindText(sqlite3_stmt* statement, int position, const QByteArray& text) {
        sqlite3_bind_text(statement, position, text.constData(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
    }

    void createBoth() {
        table = Table::create("robprom",
                              {{.name = "id", .type = FieldType::Integer, .autoIncrement = true},
                               {.name = "sklad", .width = 3},
                               {.name = "artikl", .width = 13},
                               {.name = "datdok", .type = FieldType::Date},
                               {.name = "ulaz", .type = FieldType::Numeric, .width = 12, .decimals = 3}});
        table->createTag({.name = "id", .key = "id", .candidate = true});
        // The warehouse leads the key, so its code alone is a prefix that selects all its rows,
        // which countKeys uses.
        table->createTag({.name = "kartica", .key = "sklad + artikl + DTOS(datdok)"});
        sqlite3_open("baseline.db", &database_);
        // A negative size is in KiB, so this is 256 MiB.
        execute("PRAGMA cache_size = -262144"); // like ours, its transactions then stay in memory
        // INTEGER PRIMARY KEY is SQLite's own row number and needs no separate index. With kartica
        // that matches the two tags above.
        execute("CREATE TABLE robprom (id INTEGER PRIMARY KEY, sklad TEXT, artikl TEXT, datdok INTEGER, ulaz "
                "INTEGER);"
                "CREATE INDEX kartica ON robprom (sklad, artikl, datdok)");
    }

    void appendOurs() {
        Transaction transaction;
        for (int row = 1; row <= rowCount; ++row) {
            // Both sides build the movement from the row number, so they store the same data.
            const Movement movement(row);
            // Fields are counted from 0. Field 0, the id, is left out because it increments by
            // itself.
            table->append({{1, QString::fromLatin1(movement.warehouse)},
                           {2, QString::fromLatin1(movement.article)},
                           {3, movement.day},
                           {4, Decimal::fromUnits(movement.thousandths, 3)}});
        }
        transaction.commit();
    }

    void appendBaseline() {
        // The quantity is kept as whole thousandths here, where our table has a number with three
        // decimals.
        executeForRows("INSERT INTO robprom VALUES (NULL, ?, ?, ?, ?)", 1,
                       [](sqlite3_stmt* statement, int row) {
                           const Movement movement(row);
                           bindText(statement, 1, movement.warehouse);
                           bindText(statement, 2, movement.article);
                           sqlite3_bind_int64(statement, 3, movement.day.toJulianDay());
                           sqlite3_bind_int64(statement, 4, movement.thousandths);
                       });
    }

    void updateOurs() {
        Transaction transaction;
        // The row number serves as the record number. Changing sklad moves the row's key in
        // kartica, so the index is updated along with the record.
        for (int row = 1; row <= rowCount; row += updateStep)
            table->update(row, {{1, "999"}, {4, row}});
        transaction.commit();
    }

    void updateBaseline() {
        // ?1 stands twice but is bound once. The factor turns pieces into thousandths: row 11 gets
        // 11,000 here and 11 in our table.
        executeForRows("UPDATE robprom SET sklad = '999', ulaz = ?1 * 1000 WHERE id = ?1", updateStep,
                       [](sqlite3_stmt* statement, int row) { sqlite3_bind_int(statement, 1, row); });
    }

    int countKeys(const char* tag, const QByteArray& prefix) {
        const ReadScope scope(*table);
        IndexCursor cursor(*table, table->findIndex(tag));
        // With the same prefix as both ends, the range takes in the longer keys that begin with
        // it.
        cursor.setRange({prefix, prefix});
        int count = 0;
        for (cursor.first(); cursor.isValid(); cursor.next())
            ++count;
        return count;
    }

    TablePtr table;

private:
    sqlite3* database_ = nullptr;
};

TEST_F(Tables, AMillionGoodsMovements) {
    // Each side runs once, because the steps cannot be repeated: a second append would double the
    // rows, and a second CREATE INDEX of the same name would fail. Each step also works on the
    // table the previous one left.
    const auto compare = [](const char* name, const std::function<void()>& ours,
                            const std::function<void()>& baseline) {
        bench::report(name, bench::seconds(ours, 1), bench::seconds(baseline, 1), 1.5);
    };
    createBoth();
    compare(
        "tables: append 1,000,000 rows with two indexes", [this] { appendOurs(); },
        [this] { appendBaseline(); });
    compare(
        "tables: change a key of 100,000 rows", [this] { updateOurs(); }, [this] { updateBaseline(); });
    compare(
        "tables: index 1,000,000 rows",
        [this] { table->createTag({.name = "artikl", .key = "artikl + DTOS(datdok)"}); },
        [this] { execute("CREATE INDEX artikl ON robprom (artikl, datdok)"); });
    // This counts exactly the changed rows, provided that no movement has a warehouse beginning
    // with 999.
    EXPECT_EQ(countKeys("kartica", "999"), rowCount / updateStep);
    EXPECT_EQ(countKeys("artikl", {}), rowCount);

    // Letting go of the table first makes the measured function open it anew, so the peak includes
    // what opening takes.
    table.reset();
    const double megabytes = bench::peakMegabytes([this] {
        table = Table::open("robprom");
        EXPECT_EQ(countKeys("id", QByteArray::fromHex("80012345")), 1);
    });
    // The size is that of the dbf file alone, in millions of bytes.
    bench::report("tables: memory for a seek, to the file's size", megabytes,
                  static_cast<double>(QFileInfo("robprom.dbf").size()) / 1e6, 0.05, "MB");
}

} // namespace
} // namespace kelo::tables
