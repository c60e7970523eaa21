// Local SQL over a million goods movements, against SQLite with the same rows, indexes and durability.

#include "bench/harness.h"
#include "bench/movements.h"
#include "platform/sql/local_sql.h"
#include "platform/tables/table.h"
#include "platform/tables/transaction.h"
#include "tests/support/session_test.h"

#include <sqlite3.h>

namespace kelo::sql {
namespace {

using bench::Movement;
using tables::FieldType;

constexpr int rowCount = 1'000'000;
constexpr int smallRowCount = 10'000;
// The lookups take rows 1, 4, 7 and so on up to 1 + 2999 * 3 = 8998. That must stay within
// smallRowCount, so that the small table holds every movement looked for.
constexpr int lookups = 3'000;

// Builds the same movements into our tables and into a SQLite database, then asks both the same
// questions. Each pair of methods returns a total or a count, which the test compares to know that
// both did the same work.
class Sql : public test::SessionTest {
protected:
    // Closing does nothing if the database was never opened. SQLite refuses to close while
    // statements are open, so the methods finalize theirs.
    ~Sql() override { sqlite3_close(baseline_); }

    static tables::TablePtr createOurs(const QString& name, int rows) {
        tables::TablePtr table = tables::Table::create(
            name, {{.name = "sklad", .width = 3},
                   {.name = "artikl", .width = 13},
                   {.name = "datdok", .type = FieldType::Date},
                   {.name = "ulaz", .type = FieldType::Numeric, .width = 12, .decimals = 3}});
        // Created while the table is empty, so the tag grows with the appended rows, as SQLite's
        // index does. Its key has 3 + 13 + 8 = 24 characters.
        table->createTag({.name = "kartica", .key = "sklad + artikl + DTOS(datdok)"});
        tables::Transaction transaction;
        for (int row = 1; row <= rows; ++row) {
            const Movement movement(row);
            // Movement 1 has 31 thousandths, stored here as 0.031.
            table->append({{0, QString::fromLatin1(movement.warehouse)},
                           {1, QString::fromLatin1(movement.article)},
                           {2, movement.day},
                           {3, Decimal::fromUnits(movement.thousandths, 3)}});
        }
        transaction.commit();
        return table;
    }

    // Returns nothing because ASSERT_EQ can only leave a void function.
    void createBaseline() {
        sqlite3_open("baseline.db", &baseline_);
        // A negative size is in kibibytes, so this allows a cache of 256 MiB.
        execute("PRAGMA cache_size = -262144");
        // Days are kept as Julian day numbers and quantities as whole thousandths, so SQLite
        // compares and sums integers and its totals can be matched exactly with ours.
        execute("CREATE TABLE robprom (sklad TEXT, artikl TEXT, datdok INTEGER, ulaz INTEGER);"
                "CREATE INDEX kartica ON robprom (sklad, artikl, datdok)");
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(baseline_, "INSERT INTO robprom VALUES (?, ?, ?, ?)", -1, &insert, nullptr);
        // One transaction around all the rows, as in our table; otherwise SQLite would commit each
        // insert by itself.
        execute("BEGIN");
        for (int row = 1; row <= rowCount; ++row) {
            const Movement movement(row);
            bindText(insert, 1, movement.warehouse);
            bindText(insert, 2, movement.article);
            sqlite3_bind_int64(insert, 3, movement.day.toJulianDay());
            sqlite3_bind_int64(insert, 4, movement.thousandths);
            ASSERT_EQ(sqlite3_step(insert), SQLITE_DONE);
            // A statement that has been stepped takes new values only after a reset.
            sqlite3_reset(insert);
        }
        execute("COMMIT");
        sqlite3_finalize(insert);
    }

    void execute(const char* sql) {
        ASSERT_EQ(sqlite3_exec(baseline_, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    }

    // Positions count from 1. SQLITE_TRANSIENT makes SQLite copy the text, so the caller's bytes
    // need not outlive the call.
    static void bindText(sqlite3_stmt* statement, int position, const QByteArray& text) {
        sqlite3_bind_text(statement, position, text.constData(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
    }

    /// Sums over the rows from April on, by warehouse: the total of all thousandths.
    qint64 aggregateOurs(const QString& table) {
        // April 1 is day 91 of the data, counted from 0, and a day has 2740 rows, so rows 249,340
        // to 1,000,000 pass the filter: about three quarters of the table.
        const tables::TablePtr result =
            select(QString("SELECT sklad, SUM(ulaz) AS ukupno, COUNT(*) AS broj FROM %1 "
                           "WHERE datdok >= {^2024-04-01} GROUP BY sklad")
                       .arg(table));
        qint64 total = 0;
        for (int record = 1; record <= result->recordCount(); ++record) {
            // Holds the record while the value is read from its bytes.
            const QByteArray bytes = result->record(record);
            // Field 1 is the sum, as fields count from 0. It is turned back into thousandths,
            // 12.345 into 12345, the unit in which SQLite's column is kept.
            total += static_cast<qint64>(result->value(bytes.constData(), 1).number().rounded(3).units());
        }
        return total;
    }

    /// SQLite groups by the tag that begins with the warehouse, and so reads the rows in its order; or, when
    /// told, scans them as we do.
    qint64 aggregateBaseline(bool scan) {
        sqlite3_stmt* statement = nullptr;
        const QByteArray sql = QByteArray("SELECT sklad, SUM(ulaz), COUNT(*) FROM robprom") +
                               (scan ? " NOT INDEXED" : "") + " WHERE datdok >= ? GROUP BY sklad";
        sqlite3_prepare_v2(baseline_, sql.constData(), -1, &statement, nullptr);
        // The same first day as in our query, as the number 2460402.
        sqlite3_bind_int64(statement, 1, QDate(2024, 4, 1).toJulianDay());
        qint64 total = 0;
        while (sqlite3_step(statement) == SQLITE_ROW)
            total += sqlite3_column_int64(statement, 1);
        sqlite3_finalize(statement);
        return total;
    }

    /// Looks up the movements of an article in a warehouse on a day, each time from the statement's text.
    static int keyedOurs(const QString& table) {
        // The statement names these variables after its question marks, so its text stays the same
        // while the values change with each lookup.
        variables().declarePrivate("pcSklad");
        variables().declarePrivate("pcArtikl");
        variables().declarePrivate("pdDatum");
        const QString statement =
            QString("SELECT * FROM %1 WHERE sklad = ?pcSklad AND artikl = ?pcArtikl AND datdok = ?pdDatum")
                .arg(table);
        int found = 0;
        for (int lookup = 0; lookup < lookups; ++lookup) {
            const Movement movement(1 + lookup * 3);
            variables().assign("pcSklad", QString::fromLatin1(movement.warehouse));
            variables().assign("pcArtikl", QString::fromLatin1(movement.article));
            variables().assign("pdDatum", movement.day);
            // An article comes back only after 20,011 rows, by which time the day has moved on by
            // at least 7. So each lookup finds exactly one row, and the result is 3,000 for either
            // table.
            found += select(statement)->recordCount();
        }
        return found;
    }

    int keyedBaseline() {
        int found = 0;
        for (int lookup = 0; lookup < lookups; ++lookup) {
            const Movement movement(1 + lookup * 3);
            sqlite3_stmt* statement = nullptr;
            // Prepared anew for each lookup, so that SQLite also pays for reading the statement's
            // text every time.
            sqlite3_prepare_v2(baseline_,
                               "SELECT * FROM robprom WHERE sklad = ? AND artikl = ? AND datdok = ?", -1,
                               &statement, nullptr);
            bindText(statement, 1, movement.warehouse);
            bindText(statement, 2, movement.article);
            sqlite3_bind_int64(statement, 3, movement.day.toJulianDay());
            while (sqlite3_step(statement) == SQLITE_ROW)
                ++found;
            sqlite3_finalize(statement);
        }
        return found;
    }

private:
    // Null until createBaseline opens it.
    sqlite3* baseline_ = nullptr;
};

TEST_F(Sql, AMillionGoodsMovements) {
    const tables::TablePtr large = createOurs("robprom", rowCount);
    // The first 10,000 of the same movements, so the lookups have the same answers in both tables.
    const tables::TablePtr small = createOurs("malo", smallRowCount);
    createBaseline();

    qint64 ours = 0;
    qint64 theirs = 0;
    bench::report("sql: filtered aggregate over 1,000,000 rows",
                  bench::seconds([&] { ours = aggregateOurs("robprom"); }),
                  bench::seconds([&] { theirs = aggregateBaseline(false); }), 1.5);
    // Compares the totals of the last runs; a ratio means little if the two sides summed different
    // rows.
    EXPECT_EQ(ours, theirs);
    bench::report("sql: the same, to SQLite's scan of all rows",
                  bench::seconds([&] { ours = aggregateOurs("robprom"); }),
                  bench::seconds([&] { theirs = aggregateBaseline(true); }), 1.5);
    EXPECT_EQ(ours, theirs);

    int oursFound = 0;
    int theirsFound = 0;
    // Kept for two reports: against SQLite here, and against our small table below. Dividing by
    // the lookups makes both show the time of one SELECT.
    const double keyedLarge = bench::seconds([&] { oursFound = keyedOurs("robprom"); }, 5);
    bench::report("sql: keyed SELECT from text, to prepare-and-step", keyedLarge / lookups,
                  bench::seconds([&] { theirsFound = keyedBaseline(); }, 5) / lookups, 4);
    EXPECT_EQ(oursFound, theirsFound);
    // Equal counts could also mean that neither side found anything; this rules that out.
    EXPECT_GE(oursFound, lookups);

    int smallFound = 0;
    bench::report("sql: keyed SELECT on 1,000,000 rows, to 10,000", keyedLarge / lookups,
                  bench::seconds([&] { smallFound = keyedOurs("malo"); }, 5) / lookups, 2);
    // With a hundred times the rows, the lookups must still find the same movements.
    EXPECT_EQ(smallFound, oursFound);
}

} // namespace
} // namespace kelo::sql
