// Recomputing a stock card against a bare loop in native SQLite that reads the same rows and updates the
// same columns in one transaction; long cards against short ones; a cascade of many transfers against one
// of few.

#include "bench/harness.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/registry.h"
#include "platform/remote/odbc.h"
#include "platform/tables/table.h"
#include "platform/tables/transaction.h"
#include "tests/procs/support/goods_tables.h"
#include "tests/support/postgres.h"
#include "tests/support/session_test.h"

#include <sqlite3.h>

namespace kelo {
namespace {

using Row = test::GoodsTables::Row;

// The bare loops spell this code out as '001' in their SQL, and the cascade test spells out '002',
// so a change here must be made there too.
const QString warehouse = "001";
const QString otherWarehouse = "002";

// The number is padded with zeros to ten digits behind 385, which makes 13 characters: 1 gives
// 3850000000001.
QString articleCode(int number) {
    return QString("385%1").arg(number, 10, 10, QChar(u'0'));
}

/// Receipts and issues in turn, spread over the year from 2 January.
std::vector<Row> cardLines(const QString& article, int count, const QString& store = warehouse) {
    std::vector<Row> rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        // Even numbers are receipts of 5 and odd ones issues of 3, so each pair leaves 2 more in
        // stock and an even count ends at a quantity equal to the count.
        const bool receipt = i % 2 == 0;
        const Decimal cost = 10 + i % 7;
        // The day offset is at most 359, which falls on 27 December, so the dates stay within the
        // year in godina_obr. With a count of 0 the loop never reaches the division.
        Row row{{"sifrasklad", store},
                {"datdok", QDate(2026, 1, 2).addDays(qint64{i} * 360 / count)},
                {"tipdok", receipt ? "15" : "20"},
                {"ozndok", receipt ? "10" : "20"},
                {"brojdok", QString::number(i % 100'000).rightJustified(5, u'0')},
                {"godina_obr", "2026"},
                {"barkod", article},
                {"cijena_", Decimal(20)},
                {"porez", Decimal(25)}};
        // Only the amounts of the line's own direction are set, so code that reads a row must be
        // ready for a missing field.
        if (receipt) {
            row["ulaz"] = Decimal(5);
            row["nabavna_"] = cost;
            row["ulaz_nav"] = cost * 5;
            row["ulaz_vrij"] = Decimal(100);
        } else {
            row["izlaz"] = Decimal(3);
            row["izlaz_vrij"] = Decimal(60);
        }
        rows.push_back(row);
    }
    return rows;
}

/// The balances that the bare loops write, and that the recomputation writes once they are blotted out.
const char* const blotted[] = {"stanje", "saldon", "saldop", "prosnab_"};

// GoogleTest builds a new fixture object for each test. The tests add their lines first and then
// time the recomputation together with blotOut, without which a repeated run would find right
// balances and have little to write.
class StockCardBench : public test::SessionTest {
protected:
    StockCardBench() { goods.addWarehouse(warehouse, 1, "Prodajna MPC"); }

    /// The lines' table, from a work area of its own.
    tables::TablePtr lines() {
        // The area is opened by the first call and found by its alias afterwards, so repeated
        // blotting does not take up a new area each time.
        cursors::WorkAreas& areas = cursors::WorkAreas::current();
        if (const cursors::CursorPtr open = areas.find(Name("_bench_lines")))
            return open->table();
        return areas
            .use("robprom", {.area = areas.lowestFree(), .alias = Name("_bench_lines"), .again = true})
            ->table();
    }

    /// Puts wrong balances into every line, so that the next recomputation writes each of them.
    void blotOut() {
        // Every record is changed, whatever its article or warehouse, and a recomputation of one
        // card leaves the unrelated ones at -1. The running quantity of the cards made here never
        // falls below zero, so -1 in stanje always differs from the right value.
        const tables::TablePtr table = lines();
        tables::FieldValues values;
        for (const char* field : blotted)
            values.push_back({table->layout().find(Name(field)), Decimal(-1)});
        tables::Transaction transaction;
        // Record numbers start at 1, so the last one equals the count.
        for (int record = 1; record <= table->recordCount(); ++record)
            table->update(record, values);
        transaction.commit();
    }

    // Recomputes the card in warehouse 001 only; the other arguments stay the same, so timings
    // differ by the card and the table alone.
    static void recompute(const QString& article) {
        callProcedure("_azurstanje", article, warehouse, 0, false, "D");
    }

    test::GoodsTables goods{test::BackEnd::Local};
};

/// The same card in native SQLite: read it in card order and write the four balances of every line.
class BareLoop {
public:
    // The table is filled here, so that a caller can time run() alone. It holds just the rows
    // given and has no secondary index: run() scans it and sorts.
    explicit BareLoop(const std::vector<Row>& rows) {
        sqlite3_open(":memory:", &db_);
        // run() selects * and reads by position, so the column order must not change without it:
        // counted from 0 at robpromID, ulaz is 6, izlaz 7, ulaz_nav 9, izlaz_nav 10, ulaz_vrij 12
        // and izlaz_vrij 13.
        exec("CREATE TABLE robprom (robpromID INTEGER PRIMARY KEY, sifrasklad TEXT, barkod TEXT, godina_obr "
             "TEXT, "
             "datdok INTEGER, tipdok TEXT, ulaz NUMERIC, izlaz NUMERIC, nabavna_ NUMERIC, ulaz_nav NUMERIC, "
             "izlaz_nav NUMERIC, cijena_ NUMERIC, ulaz_vrij NUMERIC, izlaz_vrij NUMERIC, porez NUMERIC, "
             "stanje NUMERIC, saldon NUMERIC, saldop NUMERIC, prosnab_ NUMERIC)");
        sqlite3_stmt* insert = nullptr;
        // The 14 placeholders are five fields bound singly and nine amounts. NULL for the INTEGER
        // PRIMARY KEY lets SQLite number the rows in the order of insertion.
        sqlite3_prepare_v2(
            db_, "INSERT INTO robprom VALUES (NULL, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0)",
            -1, &insert, nullptr);
        exec("BEGIN");
        for (const Row& row : rows) {
            const auto text = [&](int position, const char* name) {
                // These bytes are gone when the lambda returns, before the statement is stepped,
                // so SQLITE_TRANSIENT is needed to make SQLite take its own copy.
                const QByteArray bytes = row.at(name).text().toLatin1();
                sqlite3_bind_text(insert, position, bytes.constData(), static_cast<int>(bytes.size()),
                                  SQLITE_TRANSIENT);
            };
            const auto number = [&](int position, const char* name) {
                // A receipt has no izlaz and an issue no ulaz; the missing one is bound as 0.
                // Skipping it instead would store the previous row's amount again, because a reset
                // keeps the bindings.
                const auto found = row.find(name);
                sqlite3_bind_double(insert, position,
                                    found == row.end() ? 0 : found->second.number().toDouble());
            };
            text(1, "sifrasklad");
            text(2, "barkod");
            text(3, "godina_obr");
            // The Julian day is a whole number that sorts as the dates do, which the ORDER BY in
            // run() relies on.
            sqlite3_bind_int64(insert, 4, row.at("datdok").date().toJulianDay());
            text(5, "tipdok");
            // The names follow the column order of the table: ulaz goes to placeholder 6 and porez
            // to 14.
            const char* const numbers[] = {"ulaz",    "izlaz",     "nabavna_",   "ulaz_nav", "izlaz_nav",
                                           "cijena_", "ulaz_vrij", "izlaz_vrij", "porez"};
            for (int i = 0; i < 9; ++i)
                number(6 + i, numbers[i]);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        exec("COMMIT");
        // sqlite3_close refuses to close a connection that still has an open statement.
        sqlite3_finalize(insert);
    }
    ~BareLoop() { sqlite3_close(db_); }

    /// The final quantity.
    double run(const QByteArray& article) {
        sqlite3_stmt* read = nullptr;
        sqlite3_stmt* write = nullptr;
        // Within a day the receipts (15) come before the issues (20), and the key settles the
        // rest. The updates made while this query is being read touch none of the columns it
        // filters, sorts or sums.
        sqlite3_prepare_v2(
            db_,
            "SELECT * FROM robprom WHERE barkod = ? AND sifrasklad = ? AND godina_obr = '2026' "
            "ORDER BY datdok, tipdok, robpromID",
            -1, &read, nullptr);
        sqlite3_prepare_v2(
            db_, "UPDATE robprom SET stanje = ?, saldon = ?, saldop = ?, prosnab_ = ? WHERE robpromID = ?",
            -1, &write, nullptr);
        sqlite3_bind_text(read, 1, article.constData(), static_cast<int>(article.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(read, 2, "001", 3, SQLITE_STATIC);
        exec("BEGIN");
        double quantity = 0, cost = 0, sales = 0;
        while (sqlite3_step(read) == SQLITE_ROW) {
            quantity += sqlite3_column_double(read, 6) - sqlite3_column_double(read, 7);
            cost += sqlite3_column_double(read, 9) - sqlite3_column_double(read, 10);
            sales += sqlite3_column_double(read, 12) - sqlite3_column_double(read, 13);
            sqlite3_bind_double(write, 1, quantity);
            sqlite3_bind_double(write, 2, cost);
            sqlite3_bind_double(write, 3, sales);
            // An average needs stock to divide by; at zero or below, 0 is written.
            sqlite3_bind_double(write, 4, quantity > 0 ? cost / quantity : 0);
            sqlite3_bind_int64(write, 5, sqlite3_column_int64(read, 0));
            sqlite3_step(write);
            // SQLite rejects new bindings on a statement that was stepped and not reset, so the
            // next line could not be given its values without this.
            sqlite3_reset(write);
        }
        exec("COMMIT");
        sqlite3_finalize(read);
        sqlite3_finalize(write);
        return quantity;
    }

private:
    void exec(const char* sql) { sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

    sqlite3* db_ = nullptr;
};

TEST_F(StockCardBench, RecomputeLongAndShortCards) {
    const QString longCard = articleCode(1), shortCard = articleCode(2);
    // The rows are kept because the bare loop is filled from the same ones further down.
    const std::vector<Row> longLines = cardLines(longCard, 100'000);
    goods.addLines(longLines);
    goods.addLines(cardLines(shortCard, 10'000));

    // A first run mends what the lines were given without (the partner account, the prices without tax);
    // after it, the timed runs write the same four balances of every line as the bare loop does.
    recompute(longCard);
    recompute(shortCard);
    const double ours = bench::seconds([&] { recompute(longCard); }, 1, [&] { blotOut(); });
    const double shorter = bench::seconds([&] { recompute(shortCard); }, 3, [&] { blotOut(); });
    const std::vector<Row> stock = goods.rows("select stanje from gstanje where barkod = '" + longCard + "'");
    // ASSERT leaves the test here, which keeps front() from being called on an empty vector.
    ASSERT_EQ(stock.size(), 1u);
    BareLoop bare(longLines);
    double bareQuantity = 0;
    // No blotting is needed: the bare loop updates each row without looking at what it holds.
    const double baseline = bench::seconds([&] { bareQuantity = bare.run(longCard.toLatin1()); });
    // Exact comparison of doubles works because all the quantities are small whole numbers.
    ASSERT_EQ(stock.front().at("stanje").number().toDouble(), bareQuantity); // 50,000 × 5 − 50,000 × 3
    bench::report("stock card: recompute 100,000 changing lines, to a bare SQLite loop", ours, baseline, 3);
    // The long card has ten times the lines, so a cost in proportion to the length gives a ratio
    // near 10.
    bench::report("stock card: recompute 100,000 lines, to 10,000", ours, shorter, 12);
}

/// A card of one receipt and `count` transfers to the other warehouse, each received there.
void addTransfers(test::GoodsTables& goods, const QString& article, int count) {
    // A card of one line is a single receipt on 2 January. Its quantity is raised to the number of
    // transfers, which start a day later and take one piece each: with 1,000 of them the sender
    // falls from 1,000 to 0 and the receiver rises to 1,000.
    std::vector<Row> rows = cardLines(article, 1);
    rows.front()["ulaz"] = Decimal(count);
    for (int i = 0; i < count; ++i) {
        const QDate day = QDate(2026, 1, 3).addDays(qint64{i} * 360 / count);
        // The issue and its receipt share this number and the day; they differ in warehouse,
        // tipdok, ozndok and the direction of the quantity.
        const QString number = QString::number(i).rightJustified(5, u'0');
        rows.push_back({{"sifrasklad", warehouse},
                        {"datdok", day},
                        {"tipdok", "20"},
                        {"ozndok", "30"},
                        {"brojdok", number},
                        {"godina_obr", "2026"},
                        {"barkod", article},
                        {"izlaz", Decimal(1)}});
        rows.push_back({{"sifrasklad", otherWarehouse},
                        {"datdok", day},
                        {"tipdok", "15"},
                        {"ozndok", "31"},
                        {"brojdok", number},
                        {"godina_obr", "2026"},
                        {"barkod", article},
                        {"ulaz", Decimal(1)}});
    }
    goods.addLines(rows);
}

TEST_F(StockCardBench, CascadeOfManyTransfersOnOneCard) {
    goods.addWarehouse(otherWarehouse, 0, "Prodajna VPC");
    // The entry must carry the codes that addTransfers writes, 30 for the issue in 001 and 31 for
    // the receipt in 002, and it has to exist before the cascade runs.
    goods.addRegister({{"sifrasklad", warehouse},
                       {"ozndok", "30"},
                       {"godina_obr", "2026"},
                       {"dvostk_", 1},
                       {"sifskl1", otherWarehouse},
                       {"ozndok1", "31"}});
    const QString few = articleCode(3), many = articleCode(4);
    // Both cards lie in the same table, with 201 and 2,001 lines: two for each transfer and the
    // opening receipt.
    addTransfers(goods, few, 100);
    addTransfers(goods, many, 1'000);
    const auto cascade = [](const QString& article) {
        callProcedure("_kstanjeCA", article, warehouse, 0, false, "D");
    };
    const double hundred = bench::seconds([&] { cascade(few); }, 1, [&] { blotOut(); });
    const double thousand = bench::seconds([&] { cascade(many); }, 1, [&] { blotOut(); });
    // The stock is read in the receiving warehouse, although the procedure was called for 001.
    const std::vector<Row> received =
        goods.rows("select stanje from gstanje where sifrasklad = '002' and barkod = '" + many + "'");
    ASSERT_EQ(received.size(), 1u);
    ASSERT_EQ(received.front().at("stanje"), Value(Decimal(1'000)));
    // Each transfer recomputes the receiving card from its own line on: a fixed part for each (the queries
    // of the card, its opening, its prices and its current stock) and a part that reads the rest of the
    // card, so the work grows between the count and its square; only the lines that change are written.
    bench::report("stock card: cascade of 1,000 transfers, to 100", thousand, hundred, 0);
}

/// Lines of other articles, so many that the table grows to `total` rows.
void growTo(test::GoodsTables& goods, int total, int& made) {
    // Adding the lines in portions limits how many row maps are in memory at once.
    constexpr int chunk = 50'000;
    // The caller's count is carried on, so a second call continues where the first stopped. From
    // 100 to 10,000 takes one portion of 9,900; from there to 1,000,000 takes 19 full portions and
    // one of 40,000.
    while (made < total) {
        const int count = std::min(chunk, total - made);
        std::vector<Row> rows = cardLines(articleCode(1'000 + made / 1'000), count);
        // Each article gets the lines of one thousand positions, replacing the code that cardLines
        // put in: position 100 belongs to number 1,000 and position 999,999 to 1,999. These
        // numbers stay clear of the measured card's 5.
        for (int i = 0; i < count; ++i)
            rows[i]["barkod"] = articleCode(1'000 + (made + i) / 1'000);
        goods.addLines(rows);
        made += count;
    }
}

TEST_F(StockCardBench, AShortCardInALargeTable) {
    const QString article = articleCode(5);
    goods.addLines(cardLines(article, 100));
    // The measured card's own lines count towards the table's size.
    int made = 100;
    growTo(goods, 10'000, made);
    const double small = bench::seconds([&] { recompute(article); }, 5, [&] { blotOut(); });
    growTo(goods, 1'000'000, made);
    // The card is the same 100 lines as before, so the ratio shows what the size of the table
    // alone adds.
    const double large = bench::seconds([&] { recompute(article); }, 5, [&] { blotOut(); });
    const std::vector<Row> stock = goods.rows("select stanje from gstanje where barkod = '" + article + "'");
    ASSERT_EQ(stock.size(), 1u);
    ASSERT_EQ(stock.front().at("stanje"), Value(Decimal(100))); // 50 × 5 − 50 × 3
    bench::report("stock card: 100 lines in a table of 1,000,000 rows, to 10,000", large, small, 2);
}

/// The same card on PostgreSQL through the ODBC API alone: read it in card order, then write the four
/// balances of every line by its key, in one transaction.
class BareOdbcLoop {
public:
    explicit BareOdbcLoop(const QString& connectionString) {
        // ODBC wants the version set before a connection is allocated from the environment, which
        // is why connection_ is made in the body and not in an initialiser.
        SQLSetEnvAttr(environment_.get(), SQL_ATTR_ODBC_VERSION, SQLPOINTER(SQL_OV_ODBC3), 0);
        connection_ = remote::Handle(SQL_HANDLE_DBC, environment_.get());
        QByteArray text = connectionString.toLatin1();
        remote::check(SQLDriverConnect(connection_.get(), nullptr, reinterpret_cast<SQLCHAR*>(text.data()),
                                       SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT),
                      connection_, "connect");
    }

    void run(const QString& article) {
        struct Line {
            SQLINTEGER key;
            double ulaz, izlaz, ulazNav, izlazNav, ulazVrij, izlazVrij;
        };
        std::vector<Line> lines;
        {
            // The block ends this handle's life before the writing starts; by then the lines are
            // all in memory.
            remote::Handle query(SQL_HANDLE_STMT, connection_.get());
            // Binding goes by position, so the seven columns that are used come first. The *
            // behind them makes the server send the whole row as well, as the SQLite loop also
            // selects everything.
            QByteArray sql =
                ("select robpromid, ulaz, izlaz, ulaz_nav, izlaz_nav, ulaz_vrij, izlaz_vrij, * from robprom "
                 "where barkod = '" +
                 article +
                 "' and sifrasklad = '001' and godina_obr = '2026' "
                 "order by datdok, tipdok, robpromid")
                    .toLatin1();
            remote::check(SQLExecDirect(query.get(), reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS), query,
                          "read");
            Line line{};
            // ODBC needs an indicator to report a NULL, and the fetch fails without one. The value
            // itself is not used, so one variable serves all columns.
            SQLLEN indicator = 0;
            double* const amounts[] = {&line.ulaz,     &line.izlaz,    &line.ulazNav,
                                       &line.izlazNav, &line.ulazVrij, &line.izlazVrij};
            SQLBindCol(query.get(), 1, SQL_C_SLONG, &line.key, 0, &indicator);
            for (int i = 0; i < 6; ++i)
                SQLBindCol(query.get(), 2 + i, SQL_C_DOUBLE, amounts[i], 0, &indicator);
            while (SQL_SUCCEEDED(SQLFetch(query.get()))) {
                lines.push_back(line);
                // A NULL leaves the bound variable untouched; clearing it makes an absent amount
                // count as 0 and not as the previous line's.
                line = {};
            }
        }
        // With automatic commit on, each update would be a transaction of its own. SQLEndTran
        // commits them together before the setting is put back.
        SQLSetConnectAttr(connection_.get(), SQL_ATTR_AUTOCOMMIT, SQLPOINTER(SQL_AUTOCOMMIT_OFF), 0);
        remote::Handle write(SQL_HANDLE_STMT, connection_.get());
        QByteArray sql = QByteArray("update robprom set stanje = ?, saldon = ?, saldop = ?, prosnab_ = ? "
                                    "where robpromid = ?");
        remote::check(SQLPrepare(write.get(), reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS), write,
                      "prepare");
        // The parameters are bound by address and read at each SQLExecute, so the loop only has to
        // change these variables, which must live as long as the statement is executed.
        double balances[4] = {};
        SQLINTEGER key = 0;
        for (int i = 0; i < 4; ++i)
            SQLBindParameter(write.get(), 1 + i, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0,
                             &balances[i], 0, nullptr);
        SQLBindParameter(write.get(), 5, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &key, 0, nullptr);
        // The references name the slots in the order of the SET list, so an assignment to one
        // changes what the next update sends.
        double& quantity = balances[0];
        double& cost = balances[1];
        double& sales = balances[2];
        quantity = cost = sales = 0;
        for (const Line& line : lines) {
            quantity += line.ulaz - line.izlaz;
            cost += line.ulazNav - line.izlazNav;
            sales += line.ulazVrij - line.izlazVrij;
            balances[3] = quantity > 0 ? cost / quantity : 0;
            key = line.key;
            remote::check(SQLExecute(write.get()), write, "write");
        }
        SQLEndTran(SQL_HANDLE_DBC, connection_.get(), SQL_COMMIT);
        SQLSetConnectAttr(connection_.get(), SQL_ATTR_AUTOCOMMIT, SQLPOINTER(SQL_AUTOCOMMIT_ON), 0);
    }

private:
    // Declared ahead of connection_ and so destroyed after it: an environment cannot be freed
    // while a connection allocated from it exists.
    remote::Handle environment_{SQL_HANDLE_ENV, SQL_NULL_HANDLE};
    remote::Handle connection_;
};

// The PostgreSQL counterpart of StockCardBench. Its blotOut spoils the whole table with one
// statement through psql, not record by record through the table engine.
class StockCardOnServerBench : public test::SessionTest {
protected:
    StockCardOnServerBench() { goods.addWarehouse(warehouse, 1, "Prodajna MPC"); }

    void blotOut() {
        test::psql(goods.connectionString(),
                   "update robprom set stanje = -1, saldon = -1, saldop = -1, prosnab_ = -1");
    }

    test::GoodsTables goods{test::BackEnd::Postgres};
};

TEST_F(StockCardOnServerBench, RecomputeACardOnPostgres) {
    const QString article = articleCode(6);
    goods.addLines(cardLines(article, 10'000));
    // The first run mends what the lines were given without; the timed one writes the four balances alone.
    callProcedure("_azurstanje", article, warehouse, 0, false, "D");
    const double ours = bench::seconds(
        [&] { callProcedure("_azurstanje", article, warehouse, 0, false, "D"); }, 1, [&] { blotOut(); });
    // The connection is made here, outside the timed function.
    BareOdbcLoop bare(goods.connectionString());
    const double baseline = bench::seconds([&] { bare.run(article); }, 1, [&] { blotOut(); });
    // The bare loop changes robprom alone, so this checks the procedure's result: 5,000 × 5 −
    // 5,000 × 3. The text matches only if gstanje has a single row.
    ASSERT_EQ(test::psql(goods.connectionString(), "select stanje from gstanje").trimmed(), "10000.000");
    bench::report("stock card: recompute 10,000 changing lines on PostgreSQL, to a bare ODBC loop", ours,
                  baseline, 1.5);
}

} // namespace
} // namespace kelo
