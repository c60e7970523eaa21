/*
 * Checks which price, document and date _cijene finds for an article in a warehouse, and how much
 * of the article _Rstanje counts as reserved. The fixture's constructor fills the tables before
 * each test, and the tests then call the functions directly or as an expression through evaluate.
 * Prices come from the last counting robprom line, the product card or the price list, so the rows
 * carry different amounts that show which source answered. Each test runs once per back end, and
 * both must give the same results.
 */
#include "platform/cursors/work_areas.h"
#include "platform/expr/expression.h"
#include "procs/q5PublicFunc/last_prices.h"
#include "tests/procs/support/price_tables.h"
#include "tests/support/screen_driver.h"

namespace kelo {
namespace {

// The other code used below, 385000000001, is the first 12 of these 13 characters, so a comparison
// by prefix would mix up the two articles.
const QString article = "3850000000011";

/// A retail card with receipts, a cancelled receipt and a sale; warehouses of every price source.
class LastPrices : public test::ScreenTest, public testing::WithParamInterface<test::BackEnd> {
protected:
    LastPrices() {
        test::createPriceTables(data);
        // The expected prices follow the third value of these rows: 0 takes the last counting
        // line, or gives 0 without one; 1 takes the card's 125; 2 takes the price list's 80.
        data.add("skladist", {"001", 1, 0, "C01", "Prodavaonica 1", "01"});
        data.add("skladist", {"002", 1, 1, "C01", "Prodavaonica 2", "01"});
        data.add("skladist", {"003", 0, 2, "C01", "Veleprodaja", "02"});
        data.add("skladist", {"004", 0, 0, "C01", "Skladište", "02"});
        // The text "00130  123" is read in three parts: warehouse 001, document kind 30 and number
        // "  123". The price without tax comes from 125 / 1.25 = 100.
        data.add("proizvod", {article, "Čokolada", 25, 90, 125, QDate(2026, 3, 1), "00130  123", "G11"});
        data.add("cjen_sta", {"C01", article, 80, 110});
        // One price goes into three columns, which is why CC, CN and CNP all expect 61 from the
        // same line.
        const auto line = [&](const char* warehouse, const char* number, QDate date, const char* kind,
                              const QString& code, const char* status, int price, int sales, int net) {
            data.add("robprom", {warehouse, "10", number, "2026", date, kind, code, status, price, price,
                                 price, sales, net, 2, 3, 1});
        };
        line("001", "    1", QDate(2026, 1, 10), "15", article, "", 50, 100, 80);
        line("001", "    2", QDate(2026, 2, 1), "15", article, "", 60, 110, 88);
        line("001", "    3", QDate(2026, 2, 1), "15", article, "X", 61, 120, 96); // cancelled lines count
        // Newer than the receipts, but of kind 20. An undated query that still gives 120 and not
        // 999 shows that the kind is filtered.
        line("001", "    4", QDate(2026, 2, 15), "20", article, "", 0, 999, 999);
        line("001", "    5", QDate(2026, 2, 20), "15", "385000000001", "", 7, 555, 555);
        // Warehouse 002 takes its selling price from the card, yet CC still expects the 50 of this
        // line, so both sources meet in one answer.
        line("002", "    6", QDate(2026, 1, 10), "15", article, "", 50, 100, 80);
    }

    static Value price(const char* warehouse, const Value& date, const char* code) {
        return _cijene(article, warehouse, date, code);
    }

    // Members are initialised before the constructor body runs, so the tables can be created there
    // on the back end of the current parameter.
    test::RuleTables data{GetParam()};
};

TEST_P(LastPrices, TheLastPriceSettingLineGivesThePrices) {
    // Lies between the receipts of 1 February and the lines of 15 and 20 February, so a dated
    // query has later lines to leave out.
    const QDate february(2026, 2, 10);
    const struct {
        const char* warehouse;
        Value date;
        const char* code;
        Value result;
    } cases[] = {
        {"001", february, "CP", 120}, // two receipts on one date: the higher key wins
        {"001", february, "CC", 61},
        {"001", february, "CN", 61},
        {"001", february, "CNP", 61},
        {"001", february, "CPBP", 96},
        {"001", february, "OD", "10"},
        {"001", february, "BD", "    3"},
        {"001", february, "DD", QDate(2026, 2, 1)},
        {"001", february, "cp", 0},
        {"001", february, "CP ", 0},
        {"001", QDate(2026, 1, 31), "CP", 100},
        {"001", false, "CP", 120},
        {"001", QDate(2026, 1, 9), "CP", 0}, // before every line, in a warehouse of the card's prices
        {"001", QDate(2026, 1, 9), "BD", "  123"},
        {"002", false, "CP", 125}, // the product card's retail price
        {"002", false, "CPBP", 100},
        {"002", false, "CC", 50},
        {"002", false, "OD", "30"},
        {"002", false, "DD", QDate(2026, 3, 1)},
        {"003", false, "CP", 80}, // the price list's wholesale price
        {"003", false, "CPBP", 80},
        {"003", false, "CNP", 0},
        {"004", false, "CP", 0},
        {"004", false, "BD", "  123"},
    };
    for (const auto& [warehouse, date, code, result] : cases)
        EXPECT_EQ(price(warehouse, date, code), result) << warehouse << " " << code;
    // A shorter code is another article, though local SQL lets it match the longer one
    EXPECT_EQ(_cijene("385000000001", "001", february, "CP"), Value(0));
    // The short code's only line is dated 20 February: out of reach in the query above, found here
    // without a date.
    EXPECT_EQ(_cijene("385000000001", "001", false, "CP"), Value(555));
}

TEST_P(LastPrices, ThePriceObjectKeepsTheLastReceiptsSalesPrice) {
    // With false in place of a code the result is an object that holds the whole set of prices and
    // document details.
    const Value prices = _cijene(article, "002", false, false);
    EXPECT_TRUE(settings().nearSeek);
    ASSERT_TRUE(prices.isObject());
    Object& object = *prices.object();
    QStringList names{"cijena",   "nabavna_",   "prosnab_",   "cijena_", "stara_",  "cbez_por", "rabat_p",
                      "carina_p", "zavistro_p", "sifrasklad", "ozndok",  "brojdok", "datdok"};
    QStringList added;
    // Only the listed names are kept, in the order the object gives them. A missing property
    // shortens the list, while an unlisted one goes unnoticed.
    for (const QString& name : object.propertyNames())
        if (names.contains(name, Qt::CaseInsensitive))
            added.push_back(name.toLower());
    names.sort();
    EXPECT_EQ(added, names); // the platform lists properties by name
    const std::pair<const char*, Value> expected[] = {
        {"cijena_", 125},      {"cbez_por", 100},    {"stara_", 100},
        {"rabat_p", 2},        {"carina_p", 3},      {"zavistro_p", 1},
        {"sifrasklad", "001"}, {"brojdok", "  123"}, {"datdok", QDate(2026, 3, 1)},
    };
    for (const auto& [name, value] : expected)
        EXPECT_EQ(object.get(name), value) << name;

    // Warehouse 004 has no lines, but the caller still gets an object, with 0 in its fields, and
    // no null.
    const Value empty = _cijene(article, "004", false, false);
    EXPECT_EQ(empty.object()->get("stara_"), Value(0));
    EXPECT_EQ(evaluate("_cijene('3850000000011', '001', {^2026-01-31}, 'CPBP')"), Value(80));
}

TEST_P(LastPrices, ReservationsCountWhileTheyAreValid) {
    const QDate today = QDate::currentDate();
    // Reservation 1 is valid up to and including today, and reservation 2 ended yesterday. For 001
    // that leaves 3 + 2.5 = 5.5: the 10 has expired and the 100 belongs to the shorter code.
    data.add("predzag", {"001", "50", "    1", "2026", today});
    data.add("predzag", {"001", "50", "    2", "2026", today.addDays(-1)});
    data.add("predzag", {"002", "50", "    1", "2026", today.addDays(5)});
    data.add("predsta", {"001", "50", "    1", "2026", article, 3});
    data.add("predsta", {"001", "50", "    1", "2026", article, 2.5_d});
    data.add("predsta", {"001", "50", "    1", "2026", "385000000001", 100});
    data.add("predsta", {"001", "50", "    2", "2026", article, 10});
    data.add("predsta", {"002", "50", "    1", "2026", article, 7});
    EXPECT_EQ(_Rstanje(article, "001", today), 5.5_d);
    EXPECT_EQ(_Rstanje(article, "001", false), 5.5_d);
    // One day later reservation 1 has run out as well, while the one in 002 lasts five days and
    // still counts its 7.
    EXPECT_EQ(_Rstanje(article, "001", today.addDays(1)), 0);
    EXPECT_EQ(_Rstanje(article, "002", today.addDays(1)), 7);
    EXPECT_EQ(_Rstanje("3850000000028", "001", today), 0);
}

INSTANTIATE_TEST_SUITE_P(BothBackEnds, LastPrices,
                         testing::Values(test::BackEnd::Local, test::BackEnd::Postgres),
                         [](const auto& info) {
                             return info.param == test::BackEnd::Local ? "Local" : "Postgres";
                         });

} // namespace
} // namespace kelo
