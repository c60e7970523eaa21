// A seeded sequence of changes and queries, run by us on a table file and by plain SQLite on the same rows.

#include "platform/tables/transaction.h"
#include "tests/platform/sql/sql_support.h"

#include <sqlite3.h>

#include <random>

namespace kelo::sql {
namespace {

using tables::FieldType;

// Keeps the same rows in two places, our table files and an in-memory SQLite database, so that any
// query can be asked of both. SQLite holds amounts as whole thousandths and dates as ISO text;
// ours holds decimals and real dates. Results are compared as lists of strings, one per row, so
// both sides have to write values the same way.
class Agreement : public test::SessionTest {
protected:
    Agreement() {
        sqlite3_open(":memory:", &baseline_);
        // ISO dates such as 2024-03-07 sort as text in the order of the days, so BETWEEN, MAX and
        // >= mean the same on both sides. An INTEGER amount keeps SUM exact, where a REAL column
        // could round.
        baseline("CREATE TABLE robprom (id INTEGER PRIMARY KEY, sklad TEXT, artikl TEXT, datdok TEXT, ulaz "
                 "INTEGER)");
        baseline("CREATE TABLE artikli (sifra TEXT, grupa INTEGER)");
        table_ = tables::Table::create(
            "robprom", {{.name = "id", .type = FieldType::Integer},
                        {.name = "sklad", .width = 3},
                        {.name = "artikl", .width = 5},
                        {.name = "datdok", .type = FieldType::Date},
                        {.name = "ulaz", .type = FieldType::Numeric, .width = 12, .decimals = 3}});
        // The compound key sorts by warehouse and then by day, the two columns that the range
        // query and the UPDATE filter on.
        table_->createTag({.name = "kartica", .key = "sklad + DTOS(datdok)"});
        table_->createTag({.name = "id", .key = "id", .candidate = true});
        articles_ = tables::Table::create(
            "artikli", {{.name = "sifra", .width = 5}, {.name = "grupa", .type = FieldType::Integer}});
        // One transaction spans all forty appends, and without the commit below they would be
        // dropped when it goes out of scope.
        tables::Transaction transaction;
        for (int i = 0; i < 40; ++i) {
            // The group is i % 4, so forty articles give ten in each of the groups 0 to 3. The
            // statement for SQLite repeats the same two values.
            articles_->append({{0, Value(article(i))}, {1, Value(i % 4)}});
            baseline(QString("INSERT INTO artikli VALUES ('%1', %2)").arg(article(i)).arg(i % 4));
        }
        transaction.commit();
        // SQLite's DELETE takes rows away for good, so rows that are merely marked as deleted on
        // our side have to stay out of the results for the two to match.
        settings().hideDeleted = true;
    }
    ~Agreement() override { sqlite3_close(baseline_); }

    // The codes fill their fields exactly: article(7) is "A0007" in a width of 5, and warehouse(3)
    // is "S03" in a width of 3. No padding can make the two sides differ.
    static QString article(int i) { return QString("A%1").arg(i, 4, 10, QChar('0')); }
    static QString warehouse(int i) { return QString("S%1").arg(i, 2, 10, QChar('0')); }
    // Offsets count from day(0), which is 2024-01-01; day(199) is 2024-07-18, as 2024 is a leap
    // year.
    static QDate day(int i) { return QDate(2024, 1, 1).addDays(i); }

    // ASSERT_EQ needs a function that returns void, and on failure it leaves just this function:
    // the caller carries on, with the test marked as failed.
    void baseline(const QString& sql) {
        char* message = nullptr;
        ASSERT_EQ(sqlite3_exec(baseline_, sql.toUtf8().constData(), nullptr, nullptr, &message), SQLITE_OK)
            << message;
    }

    /// The rows of the baseline, with the columns at these positions read as thousandths.
    QStringList baselineRows(const QString& sql, const std::vector<int>& thousandths) {
        // This function returns a value, so a failed prepare can be noted but not asserted. The
        // statement then stays null, sqlite3_step answers with a misuse code instead of a row, and
        // the result is an empty list.
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(baseline_, sql.toUtf8().constData(), -1, &statement, nullptr), SQLITE_OK)
            << sqlite3_errmsg(baseline_);
        QStringList rows;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            QStringList values;
            for (int i = 0; i < sqlite3_column_count(statement); ++i) {
                // The type is asked for before the text is read, because reading a value as text
                // may convert it. NULL also has to be caught ahead of the thousandths, as
                // sqlite3_column_int64 would turn it into 0.
                if (sqlite3_column_type(statement, i) == SQLITE_NULL)
                    values << "NULL";
                else if (std::find(thousandths.begin(), thousandths.end(), i) != thousandths.end())
                    values << Decimal::fromUnits(sqlite3_column_int64(statement, i), 3).toString();
                else
                    values << QString::fromUtf8(
                        reinterpret_cast<const char*>(sqlite3_column_text(statement, i)));
            }
            rows << values.join('|');
        }
        // Must come before the destructor's sqlite3_close, which refuses to close a connection
        // that still has open statements.
        sqlite3_finalize(statement);
        return rows;
    }

    tables::TablePtr table_;
    tables::TablePtr articles_;
    sqlite3* baseline_ = nullptr;
};

/// A query in our dialect and in SQLite's, where the baseline keeps amounts in thousandths and dates as text.
struct Query {
    QString ours;
    QString theirs;
    // Positions in the SELECT list, counted from 0, that hold amounts. A COUNT or an id left in
    // here by mistake would come out divided by 1000.
    std::vector<int> thousandths;
};

TEST_F(Agreement, QueriesAgreeWithPlainSqlite) {
    // The C++ standard fixes the output of mt19937 for a given seed, and a plain remainder is used
    // instead of a distribution, whose results may differ between libraries. A failure can thus be
    // repeated. The count given to pick must be above zero.
    std::mt19937 random(20240307);
    const auto pick = [&](int count) { return static_cast<int>(random() % static_cast<unsigned>(count)); };
    // Runs on across the batches, so an id is not used twice, not even after its row was deleted;
    // the candidate tag on id relies on that.
    int nextId = 1;
    const auto insertRows = [&](int count) {
        tables::Transaction transaction;
        for (int i = 0; i < count; ++i, ++nextId) {
            // Each draw has a statement of its own, which fixes their order. Inside one argument
            // list the order would be up to the compiler.
            const QString sklad = warehouse(pick(6));
            const QString artikl = article(pick(40));
            const QDate datdok = day(pick(200));
            // Gives -500000 to 1499999, that is -500.000 to 1499.999. About a quarter of the
            // amounts are negative, which the LEFT JOIN on r.ulaz < 0 depends on.
            const int units = pick(2'000'000) - 500'000;
            execute(QString("INSERT INTO robprom (id, sklad, artikl, datdok, ulaz) VALUES (%1, ?, ?, ?, ?)")
                        .arg(nextId),
                    {Value(sklad), Value(artikl), Value(datdok), Value(Decimal::fromUnits(units, 3))});
            baseline(QString("INSERT INTO robprom VALUES (%1, '%2', '%3', '%4', %5)")
                         .arg(nextId)
                         .arg(sklad, artikl, datdok.toString(Qt::ISODate))
                         .arg(units));
        }
        transaction.commit();
    };
    insertRows(1500);
    int answered = 0; // queries that found rows, so that agreement means something
    for (int round = 0; round < 6; ++round) {
        const QString sklad = warehouse(pick(6));
        // The range starts on day 0 to 149 and spans 0 to 59 further days. It may be a single day,
        // and it may end past day 199, the last one that has rows.
        const QDate from = day(pick(150));
        const QDate to = from.addDays(pick(60));
        const QString fromText = from.toString(Qt::ISODate);
        const QString toText = to.toString(Qt::ISODate);
        const QString fromLiteral = QString("{^%1}").arg(fromText);
        const QString toLiteral = QString("{^%1}").arg(toText);
        // A whole amount in thousandths: a draw of 250 gives 250000, which our query sees as 250
        // and the baseline as 250000.
        const int limit = pick(1000) * 1000;
        // Every query sorts by columns that leave no ties, such as ulaz DESC and then id, because
        // the rows are compared in order. With TOP or LIMIT a tie could even change which rows are
        // found.
        const std::vector<Query> queries = {
            {"SELECT sklad, COUNT(*), SUM(ulaz), MIN(ulaz), MAX(datdok) FROM robprom GROUP BY sklad ORDER BY "
             "sklad",
             "SELECT sklad, COUNT(*), SUM(ulaz), MIN(ulaz), MAX(datdok) FROM robprom GROUP BY sklad ORDER BY "
             "sklad",
             {2, 3}},
            {QString("SELECT id, ulaz FROM robprom WHERE sklad = '%1' AND datdok >= %2 AND datdok <= %3 "
                     "ORDER BY id")
                 .arg(sklad, fromLiteral, toLiteral),
             QString("SELECT id, ulaz FROM robprom WHERE sklad = '%1' AND datdok >= '%2' AND datdok <= '%3' "
                     "ORDER BY id")
                 .arg(sklad, fromText, toText),
             {1}},
            {QString(
                 "SELECT a.grupa, COUNT(*), SUM(r.ulaz) FROM robprom r JOIN artikli a ON a.sifra = r.artikl "
                 "WHERE r.ulaz > %1 GROUP BY a.grupa ORDER BY 1")
                 .arg(Decimal::fromUnits(limit, 3).toString()),
             QString(
                 "SELECT a.grupa, COUNT(*), SUM(r.ulaz) FROM robprom r JOIN artikli a ON a.sifra = r.artikl "
                 "WHERE r.ulaz > %1 GROUP BY a.grupa ORDER BY 1")
                 .arg(limit),
             {2}},
            {QString("SELECT TOP 7 id, artikl, ulaz FROM robprom WHERE datdok BETWEEN %1 AND %2 ORDER BY "
                     "ulaz DESC, id")
                 .arg(fromLiteral, toLiteral),
             QString("SELECT id, artikl, ulaz FROM robprom WHERE datdok BETWEEN '%1' AND '%2' ORDER BY ulaz "
                     "DESC, id "
                     "LIMIT 7")
                 .arg(fromText, toText),
             {2}},
            {"SELECT DISTINCT artikl FROM robprom WHERE artikl NOT IN (SELECT sifra FROM artikli WHERE grupa "
             "= 1) "
             "ORDER BY 1",
             "SELECT DISTINCT artikl FROM robprom WHERE artikl NOT IN (SELECT sifra FROM artikli WHERE grupa "
             "= 1) "
             "ORDER BY 1",
             {}},
            {QString(
                 "SELECT sklad, artikl FROM robprom WHERE ulaz > %1 UNION SELECT sklad, artikl FROM robprom "
                 "WHERE datdok = %2 ORDER BY 1, 2")
                 .arg(Decimal::fromUnits(limit, 3).toString(), fromLiteral),
             QString(
                 "SELECT sklad, artikl FROM robprom WHERE ulaz > %1 UNION SELECT sklad, artikl FROM robprom "
                 "WHERE datdok = '%2' ORDER BY 1, 2")
                 .arg(limit)
                 .arg(fromText),
             {}},
            {"SELECT TOP 5 q.artikl, q.ukupno FROM (SELECT artikl, SUM(ulaz) AS ukupno FROM robprom GROUP BY "
             "artikl) q "
             "WHERE q.ukupno > 0 ORDER BY 2 DESC, 1",
             "SELECT q.artikl, q.ukupno FROM (SELECT artikl, SUM(ulaz) AS ukupno FROM robprom GROUP BY "
             "artikl) q "
             "WHERE q.ukupno > 0 ORDER BY 2 DESC, 1 LIMIT 5",
             {1}},
            {"SELECT a.sifra, COUNT(r.id) FROM artikli a LEFT JOIN robprom r ON r.artikl = a.sifra AND "
             "r.ulaz < 0 "
             "GROUP BY a.sifra HAVING COUNT(r.id) < 10 ORDER BY 1",
             "SELECT a.sifra, COUNT(r.id) FROM artikli a LEFT JOIN robprom r ON r.artikl = a.sifra AND "
             "r.ulaz < 0 "
             "GROUP BY a.sifra HAVING COUNT(r.id) < 10 ORDER BY 1",
             {}},
        };
        for (const Query& query : queries) {
            const QStringList expected = baselineRows(query.theirs, query.thousandths);
            EXPECT_EQ(SqlTest::rows(query.ours), expected) << query.ours.toStdString();
            answered += expected.isEmpty() ? 0 : 1;
        }

        // Then change some rows the same way on both sides.
        const QString other = warehouse(pick(6));
        // Our UPDATE reports how many rows it changed, and SQLite is asked how many fit the same
        // condition. That count has to be taken before the baseline is updated, since moving rows
        // to another warehouse would change it. Zero on both sides is a valid outcome.
        EXPECT_EQ(
            execute(
                QString(
                    "UPDATE robprom SET ulaz = ulaz + 1.5, sklad = '%1' WHERE datdok = %2 AND sklad = '%3'")
                    .arg(other, fromLiteral, sklad)),
            baselineRows(QString("SELECT COUNT(*) FROM robprom WHERE datdok = '%1' AND sklad = '%2'")
                             .arg(fromText, sklad),
                         {})
                .front()
                .toInt());
        // Adding 1500 thousandths matches the 1.5 added above.
        baseline(
            QString(
                "UPDATE robprom SET ulaz = ulaz + 1500, sklad = '%1' WHERE datdok = '%2' AND sklad = '%3'")
                .arg(other, fromText, sklad));
        // Round 0 removes the ids 97, 194 and so on up to 1455, fifteen of the first 1500. Each
        // round takes another remainder, so it meets rows that earlier rounds left alone.
        const int removed = execute(QString("DELETE FROM robprom WHERE id % 97 = %1").arg(round));
        baseline(QString("DELETE FROM robprom WHERE id % 97 = %1").arg(round));
        EXPECT_GT(removed, 0);
        // New rows follow the deletions, so the next round queries a table that has been inserted
        // into, updated and deleted from.
        insertRows(100);
    }
    // Six rounds of eight queries make 48 answers, of which at least 41 must have rows. Two empty
    // lists agree too, but prove little.
    EXPECT_GT(answered, 40);
}

} // namespace
} // namespace kelo::sql
