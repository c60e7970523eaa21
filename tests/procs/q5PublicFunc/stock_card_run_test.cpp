/*
 * Recomputes stock cards from stored movements and compares balances, average costs, margins,
 * taxes and price corrections with hand-worked amounts. A test fills the goods tables through the
 * fixture, calls _azurstanje for a single card or _kstanjeCA for a run that follows transfers into
 * paired warehouses, and then reads the card and the current stock back from the tables. The lock
 * date and an open transfer list reach the procedures through session state and not as arguments,
 * so they must be set before the call. Most tests run on both back ends; the last ones use one
 * engine to see which lines are written and what a refused save leaves behind.
 */
#include "platform/cursors/work_areas.h"
#include "platform/expr/registry.h"
#include "platform/expr/session.h"
#include "platform/tables/container.h"
#include "platform/ui/wait.h"
#include "procs/q5PublicFunc/transfer_list.h"
#include "tests/procs/support/goods_tables.h"
#include "tests/procs/support/suite_tables.h"
#include "tests/support/postgres.h"
#include "tests/support/screen_driver.h"

#include <random>

// Cards stored in the suite's tables, recomputed through the procedures' names on the local engine and on
// PostgreSQL. The expected values are worked out by hand in the comments.

namespace kelo {
namespace {

using test::BackEnd;
using Row = test::GoodsTables::Row;

// Thirteen characters fill the barkod field, so this code needs no padding when it is compared
// with a stored one.
const QString article = "3850000000017";
const QString retailStore = "001";
const QString wholesaleStore = "002";

// Amounts are parsed from text so that values such as 96.8 stay exact decimals and never pass
// through a binary floating-point number. The text must be a valid number, because the result is
// dereferenced without a check.
Decimal d(const char* text) {
    return *Decimal::parse(QString(text));
}

// The year is fixed at 2026 and has to agree with the godina_obr that line() writes.
QDate on(int month, int day) {
    return QDate(2026, month, day);
}

/// A line of the article; the amounts are given as texts and may be left out.
Row line(const QString& warehouse, QDate date, const char* tipdok, const char* ozndok, const QString& brojdok,
         std::initializer_list<std::pair<const char*, const char*>> amounts,
         const QString& barkod = article) {
    // An amount that is not passed gets no key in the row, which is different from passing "0":
    // the field is then left without a value when the line is entered.
    Row row{{"sifrasklad", warehouse}, {"datdok", date},       {"tipdok", tipdok}, {"ozndok", ozndok},
            {"brojdok", brojdok},      {"godina_obr", "2026"}, {"barkod", barkod}};
    for (const auto& [name, amount] : amounts)
        row[name] = d(amount);
    return row;
}

/// The goods tables with two warehouses and one product.
class CardTables : public test::ScreenTest {
protected:
    // The shop is created with 1 and the wholesale store with 0, which marks the first as a retail
    // warehouse. The tax and price correction amounts are checked on the shop's card.
    explicit CardTables(BackEnd backEnd) : goods(backEnd) {
        goods.addWarehouse(retailStore, 1, "Prodajna MPC");
        goods.addWarehouse(wholesaleStore, 0, "Prodajna VPC");
        goods.addProduct(article, "25");
    }

    /// A register that books the document type again in a paired warehouse.
    void addTransferRegister(const QString& from, const char* type, const QString& to,
                             const char* pairedType) {
        // With dvostk_ at 1, a document of this type has a counterpart in warehouse sifskl1 under
        // type ozndok1. The two lines bear the same document number: 30/00001 in the shop belongs
        // to 31/00001 in the store.
        goods.addRegister({{"sifrasklad", from},
                           {"ozndok", type},
                           {"godina_obr", "2026"},
                           {"dvostk_", 1},
                           {"sifskl1", to},
                           {"ozndok1", pairedType}});
    }

    /// The article's lines of a warehouse in card order.
    std::vector<Row> card(const QString& warehouse, const QString& barkod = article) {
        // On one day, receipts (tipdok 15) come before issues (20), and lines of the same kind
        // follow in order of entry. The row indexes used in the tests rest on this order.
        return goods.rows(QString("select * from merka!robprom where sifrasklad = '%1' and barkod = '%2' "
                                  "order by datdok, tipdok, robpromID")
                              .arg(warehouse, barkod));
    }

    Row currentStock(const QString& warehouse, const QString& barkod = article) {
        const std::vector<Row> rows =
            goods.rows(QString("select * from gstanje where sifrasklad = '%1' and barkod = '%2'")
                           .arg(warehouse, barkod));
        // This is an EXPECT because gtest's ASSERT macros work only in functions that return void.
        // With no row found, an empty one is returned.
        EXPECT_EQ(rows.size(), 1u);
        return rows.empty() ? Row() : rows.front();
    }

    // Compares just the fields named, so a field that a test leaves out may hold anything. The
    // field name is printed when a comparison fails.
    static void expectAmounts(const Row& row,
                              std::initializer_list<std::pair<const char*, const char*>> amounts) {
        for (const auto& [name, amount] : amounts)
            EXPECT_EQ(row.at(name), Value(d(amount))) << name;
    }

    test::GoodsTables goods;
};

class StockCardRun : public CardTables, public testing::WithParamInterface<BackEnd> {
protected:
    StockCardRun() : CardTables(GetParam()) {}
};

// The cost travels shop, store, shop. The issue of type 30 leaves the shop at its average of 8,
// the receipt 31 takes that cost over and the store's card is recomputed, then issue 32 carries 8
// back into receipt 34. The run has to end there although the shop's card has changed again.
TEST_P(StockCardRun, CascadeCarriesTheCostThereAndBackOnce) {
    // Transfers 30 from the shop to the wholesale store, received there as 31; 32 back, received as 34.
    addTransferRegister(retailStore, "30", wholesaleStore, "31");
    addTransferRegister(wholesaleStore, "32", retailStore, "34");
    // The lines received by transfer, 31 and 34, are entered without a cost, so any cost found on
    // them later was brought by the cascade. The first receipt brings its own.
    goods.addLines({
        line(retailStore, on(1, 5), "15", "10", "00007",
             {{"ulaz", "10"},
              {"nabavna_", "8"},
              {"ulaz_nav", "80"},
              {"cijena_", "12.5"},
              {"ulaz_vrij", "125"},
              {"porez", "25"}}),
        line(retailStore, on(2, 1), "20", "30", "00001",
             {{"izlaz", "4"}, {"cijena_", "12.5"}, {"izlaz_vrij", "50"}, {"porez", "25"}}),
        line(wholesaleStore, on(2, 1), "15", "31", "00001",
             {{"ulaz", "4"},
              {"cijena_", "10"},
              {"ulaz_vrij", "40"},
              {"cbez_por", "10"},
              {"ulaz_vrijbp", "40"},
              {"porez", "25"}}),
        line(wholesaleStore, on(2, 3), "20", "32", "00002",
             {{"izlaz", "1"}, {"cijena_", "10"}, {"izlaz_vrij", "10"}, {"porez", "25"}}),
        line(retailStore, on(2, 3), "15", "34", "00002",
             {{"ulaz", "1"}, {"cijena_", "12.5"}, {"ulaz_vrij", "12.5"}, {"porez", "25"}}),
    });

    // The false in the place of a date asks for the whole card, which the first wait text
    // confirms.
    callProcedure("_kstanjeCA", article, retailStore, 0, false, "cijela");

    // The list of transfers still to be followed is a cursor named cstack1. It must be closed when
    // the run ends, since a list left open changes what the next run does.
    EXPECT_FALSE(cursors::WorkAreas::current().find(Name("cstack1")));
    // An ASSERT, because the texts are indexed right below. The store's card is recomputed from 1
    // February, the date of the transfer, and not from its beginning. At the end the wait message
    // is cleared.
    ASSERT_GE(user.waitTexts().size(), 3);
    EXPECT_EQ(user.waitTexts()[0],
              " Korekcija stanja za šifru 001-" + article + " za period od (cijela kartica)");
    EXPECT_EQ(user.waitTexts()[1], " Korekcija stanja za šifru 002-" + article + " za period od 01.02.2026");
    EXPECT_EQ(waitText(), "");
    const std::vector<Row> shop = card(retailStore);
    const std::vector<Row> store = card(wholesaleStore);
    ASSERT_EQ(shop.size(), 3u);
    ASSERT_EQ(store.size(), 2u);
    // The average is 80 / 10 = 8. The price of 12.50 includes 25 % tax: 12.5 × 25 / 125 = 2.50 is
    // tax and 10 remains without it.
    expectAmounts(shop[0], {{"stanje", "10"},
                            {"saldon", "80"},
                            {"saldop", "125"},
                            {"prosnab_", "8"},
                            {"cbez_por", "10"},
                            {"porez_iz", "2.5"}});
    // Out at the average 8: 32; the shop keeps 6 pieces worth 48 at cost and 75 at 12.50.
    expectAmounts(shop[1], {{"nabavna_", "8"},
                            {"izlaz_nav", "32"},
                            {"stanje", "6"},
                            {"saldon", "48"},
                            {"saldop", "75"},
                            {"izlaz_vrijbp", "40"}});
    EXPECT_EQ(shop[1].at("akonto"), Value("0000000"));
    // Received at 8 from the shop; margin 40 - 32 = 8, per piece 10 - 8 = 2, 2 × 100 / 8 = 25 %.
    expectAmounts(store[0], {{"cijena", "8"},
                             {"iznos", "32"},
                             {"nabavna_", "8"},
                             {"ulaz_nav", "32"},
                             {"mar_vrij", "8"},
                             {"mar_iz", "2"},
                             {"marza_p", "25"},
                             {"stanje", "4"},
                             {"saldon", "32"},
                             {"saldop", "40"},
                             {"prosnab_", "8"}});
    // One piece out at 8 leaves 4 - 1 = 3 pieces, worth 32 - 8 = 24 at cost and 40 - 10 = 30 at
    // the sales price.
    expectAmounts(
        store[1],
        {{"nabavna_", "8"}, {"izlaz_nav", "8"}, {"stanje", "3"}, {"saldon", "24"}, {"saldop", "30"}});
    // Back in the shop at 8: 48 + 8 = 56 for 7 pieces, an average of 8 again.
    expectAmounts(shop[2], {{"cijena", "8"},
                            {"ulaz_nav", "8"},
                            {"mar_vrij", "2"},
                            {"marza_p", "25"},
                            {"stanje", "7"},
                            {"saldon", "56"},
                            {"saldop", "87.5"},
                            {"prosnab_", "8"}});

    // The quantity and the average come from the end of the card, but the document shown is the
    // last receipt: 34 in the shop, and 31 in the store although the issue 32 follows it there.
    const Row shopStock = currentStock(retailStore);
    expectAmounts(shopStock, {{"stanje", "7"}, {"prosnab_", "8"}, {"nabavna_", "8"}, {"cijena_", "12.5"}});
    EXPECT_EQ(shopStock.at("ozndok"), Value("34"));
    EXPECT_EQ(shopStock.at("sifdobav"), Value("0000000"));
    const Row storeStock = currentStock(wholesaleStore);
    expectAmounts(storeStock, {{"stanje", "3"}, {"prosnab_", "8"}});
    EXPECT_EQ(storeStock.at("ozndok"), Value("31"));
}

// A run from a date starts from the balances stored on an earlier line. The nearest one before 1
// February is cancelled and must be passed over in favour of the receipt of 10 January.
TEST_P(StockCardRun, FromADateTheCarriedLineIsTheLastOneNotCancelled) {
    goods.addLines({
        line(wholesaleStore, on(1, 10), "15", "10", "00001",
             {{"ulaz", "5"},
              {"nabavna_", "4"},
              {"ulaz_nav", "20"},
              {"cijena_", "6"},
              {"ulaz_vrij", "30"},
              {"stanje", "5"},
              {"saldon", "20"},
              {"saldop", "30"},
              {"prosnab_", "4"}}),
    });
    // These balances would show at once if the line were used: the quantity would become -45 - 2 =
    // -47, and the old price 99 in place of 6.
    Row cancelled =
        line(wholesaleStore, on(1, 20), "20", "20", "00002",
             {{"izlaz", "50"}, {"stanje", "-45"}, {"saldon", "-180"}, {"saldop", "-270"}, {"stara_", "99"}});
    cancelled["status"] = "X";
    goods.addLine(cancelled);
    goods.addLine(line(wholesaleStore, on(2, 1), "20", "20", "00003",
                       {{"izlaz", "2"}, {"cijena_", "6"}, {"izlaz_vrij", "12"}}));

    // The date in the fifth place is the first day to recompute. Lines before it are read for
    // their balances and not written.
    callProcedure("_azurstanje", article, wholesaleStore, 0, on(2, 1));

    // From 5 pieces worth 20 and 30: 2 out at the average 4.
    const std::vector<Row> rows = card(wholesaleStore);
    ASSERT_EQ(rows.size(), 3u);
    expectAmounts(rows[2], {{"nabavna_", "4"},
                            {"izlaz_nav", "8"},
                            {"stara_", "6"},
                            {"stanje", "3"},
                            {"saldon", "12"},
                            {"saldop", "18"}});
    expectAmounts(rows[1], {{"stanje", "-45"}}); // before the start: untouched
    expectAmounts(currentStock(wholesaleStore), {{"stanje", "3"}});
    // The run must leave the session setting at 70 for whatever is executed next.
    EXPECT_EQ(settings().engineLevel, 70);
}

// One card goes through the cases in turn: a closed line, a receipt at a new price, a sale beyond
// the stock, a cancelled sale, a receipt back to exactly 0, a normal receipt and a sale below the
// price in force. Each balance is the start of the next line, so an error early in the card shows
// in the lines after it.
TEST_P(StockCardRun, ARetailCardWithAPriceChangeNegativeStockAndACancelledLine) {
    // The setting kor_cij turns price corrections on for type 10, which both the receipts and the
    // sales below use. That is why the corrections 250 and -10 can appear on either kind of line.
    goods.addRegister(
        {{"sifrasklad", retailStore}, {"ozndok", "10"}, {"godina_obr", "2026"}, {"kor_cij", 1}});
    // The lock date is read from this public variable. A line dated on the lock date itself
    // already counts as closed.
    variables().declarePublic(Name("dat_z1")) = on(1, 31);
    // New lines come from the screens with their balances and corrections at 0.
    const auto receipt = [](QDate date, const char* brojdok, const char* quantity, const char* cost,
                            const char* costValue, const char* value) {
        // The price is fixed at 125 for every receipt. The closed line before them was priced at
        // 100, so the first of these receipts is the one that meets a price change.
        return line(retailStore, date, "15", "10", brojdok,
                    {{"ulaz", quantity},
                     {"nabavna_", cost},
                     {"ulaz_nav", costValue},
                     {"cijena_", "125"},
                     {"ulaz_vrij", value},
                     {"porez", "25"},
                     {"stanje", "0"},
                     {"saldon", "0"},
                     {"saldop", "0"},
                     {"kor_cijene", "0"}});
    };
    const auto sale = [](QDate date, const char* brojdok, const char* quantity, const char* price,
                         const char* value) {
        // The price is an argument here, because the last sale is made at 120 while 125 is in
        // force.
        return line(retailStore, date, "20", "10", brojdok,
                    {{"izlaz", quantity},
                     {"cijena_", price},
                     {"izlaz_vrij", value},
                     {"porez", "25"},
                     {"stanje", "0"},
                     {"saldon", "0"},
                     {"saldop", "0"},
                     {"kor_cijene", "0"}});
    };
    // On the lock date: closed, counted with its stored balances and a stale tax that it keeps.
    Row closed = line(retailStore, on(1, 31), "15", "10", "00001",
                      {{"ulaz", "10"},
                       {"nabavna_", "80"},
                       {"ulaz_nav", "800"},
                       {"cijena_", "100"},
                       {"ulaz_vrij", "1000"},
                       {"porez", "25"},
                       {"porez_iz", "9.99"},
                       {"stanje", "10"},
                       {"saldon", "800"},
                       {"saldop", "1000"},
                       {"prosnab_", "80"}});
    // Selling 18 with 15 in stock takes the quantity to -3. No correction is computed on negative
    // stock, and the odd tax of 7.77 set below proves that the field is then left as it was.
    Row oversold = sale(on(2, 10), "00003", "18", "125", "2250");
    oversold["kor_porez"] = d("7.77");
    // If the cancelled line counted, 100 pieces would leave the stock. Its made-up balance of 999
    // must neither be corrected nor carried to the next line.
    Row cancelled = sale(on(2, 12), "00004", "100", "125", "12500");
    cancelled["status"] = "X";
    cancelled["stanje"] = d("999");
    goods.addLines({closed, receipt(on(2, 1), "00002", "5", "92", "460", "625"), oversold, cancelled,
                    receipt(on(2, 15), "00005", "3", "90", "270", "375"),
                    receipt(on(2, 20), "00006", "10", "95", "950", "1250"),
                    sale(on(2, 25), "00007", "2", "120", "240")});

    callProcedure("_azurstanje", article, retailStore, 0, false, "C");

    const std::vector<Row> rows = card(retailStore);
    ASSERT_EQ(rows.size(), 7u);
    // A recomputed tax would be 100 × 25 / 125 = 20. The stored 9.99 shows that the closed line
    // was not recalculated.
    expectAmounts(rows[0], {{"porez_iz", "9.99"}, {"stanje", "10"}});
    EXPECT_EQ(rows[0].at("akonto"), Value("0000000"));
    // 10 + 5 = 15 pieces; 800 + 460 = 1260; 1000 + 625, plus the correction (15 - 5) × (125 - 100) = 250,
    // whose tax is 5 × 25 × 25 / 125 = 25; the average 1260 / 15 = 84.
    expectAmounts(rows[1], {{"stanje", "15"},
                            {"saldon", "1260"},
                            {"saldop", "1875"},
                            {"stara_", "100"},
                            {"kor_cijene", "250"},
                            {"kor_porez", "25"},
                            {"porez_iz", "25"},
                            {"cbez_por", "100"},
                            {"ulaz_vrijbp", "500"},
                            {"pppv_ulaz", "125"},
                            {"prosnab_", "84"}});
    // 18 out of 15 at 84: 1512; the stock goes negative, so no correction, and its tax stays.
    expectAmounts(rows[2], {{"nabavna_", "84"},
                            {"izlaz_nav", "1512"},
                            {"stara_", "125"},
                            {"stanje", "-3"},
                            {"saldon", "-252"},
                            {"saldop", "-375"},
                            {"pppv_izlaz", "450"},
                            {"izlaz_vrijbp", "1800"},
                            {"kor_cijene", "0"},
                            {"kor_porez", "7.77"}});
    // The line after this one continues from the -3 pieces of the oversold line and not from 999.
    expectAmounts(rows[3], {{"stanje", "999"}, {"saldon", "0"}});
    EXPECT_EQ(rows[3].at("akonto"), Value("0000000"));
    // Back to 0 pieces: -252 + 270 = 18, the average 84 stays; then 10 pieces worth 968, 96.80 each.
    expectAmounts(rows[4], {{"stanje", "0"}, {"saldon", "18"}, {"saldop", "0"}, {"prosnab_", "84"}});
    // The 18 of cost left over at 0 pieces goes into the new stock: 18 + 950 = 968. This is why
    // the average of 96.80 lies above the 95 paid for the receipt.
    expectAmounts(rows[5], {{"stanje", "10"}, {"saldon", "968"}, {"saldop", "1250"}, {"prosnab_", "96.8"}});
    // Sold at 120 with 125 in force: 240 - 2 × 125 = -10, its tax 2 × (-5) × 25 / 125 = -2.
    expectAmounts(rows[6], {{"izlaz_nav", "193.6"},
                            {"kor_cijene", "-10"},
                            {"kor_porez", "-2"},
                            {"porez_iz", "24"},
                            {"cbez_por", "96"},
                            {"stanje", "8"},
                            {"saldon", "774.4"},
                            {"saldop", "1000"}});
    // Two sources meet in this row. Quantity and average are those of the last line, 10 - 2 = 8
    // pieces at 96.80, while cost 95, price 125 and document 00006 belong to the last receipt, so
    // the sale at 120 does not change the price.
    const Row stock = currentStock(retailStore);
    expectAmounts(stock, {{"stanje", "8"}, {"prosnab_", "96.8"}, {"nabavna_", "95"}, {"cijena_", "125"}});
    EXPECT_EQ(stock.at("brojdok"), Value("00006"));
}

TEST_P(StockCardRun, AWholeCardCountsTheLinesBeforeTheLockDate) {
    // The first three lines lie on or before this date and are closed. The fourth is the one to be
    // recomputed.
    variables().declarePublic(Name("dat_z1")) = on(2, 1);
    goods.addLines({
        line(retailStore, on(1, 10), "15", "10", "00001",
             {{"ulaz", "10"},
              {"nabavna_", "5"},
              {"ulaz_nav", "50"},
              {"cijena_", "12.5"},
              {"ulaz_vrij", "125"},
              {"porez", "25"},
              {"stanje", "10"},
              {"saldon", "50"},
              {"saldop", "125"},
              {"prosnab_", "5"}}),
        // A stale cost value, and on the lock date a stale sales value: closed lines keep what they hold.
        line(retailStore, on(1, 20), "20", "20", "00002",
             {{"izlaz", "4"},
              {"nabavna_", "5"},
              {"izlaz_nav", "20"},
              {"cijena_", "12.5"},
              {"izlaz_vrij", "50"},
              {"stanje", "6"},
              {"saldon", "31"},
              {"saldop", "75"}}),
        line(retailStore, on(2, 1), "20", "20", "00003",
             {{"izlaz", "1"},
              {"nabavna_", "5"},
              {"izlaz_nav", "5"},
              {"izlaz_vrij", "12.5"},
              {"saldop", "60"}}),
        line(retailStore, on(2, 10), "20", "20", "00004",
             {{"izlaz", "2"}, {"cijena_", "12.5"}, {"izlaz_vrij", "25"}, {"porez", "25"}}),
    });

    // Quantity and cost are summed from the movements of the closed lines, whereas the sales value
    // is taken from the last closed line as stored. Starting from the stale cost of 31 would end
    // at 31 - 5 - 10 = 16 instead of 15.
    callProcedure("_azurstanje", article, retailStore, 0, false, "C");

    // 10 - 4 - 1 - 2 = 3 pieces; cost 50 - 20 - 5 - 2 x 5 = 15; sales value 60 (stored) - 25 = 35. Of the 25
    // sold, 25 x 25 / 125 = 5 is tax and 20 the value without it; 12.50 a piece holds 2.50 of tax.
    const std::vector<Row> rows = card(retailStore);
    ASSERT_EQ(rows.size(), 4u);
    // Recomputed, the cost value would be 50 - 20 = 30. The stored 31 has to survive.
    expectAmounts(rows[1], {{"saldon", "31"}, {"stanje", "6"}});
    // Here the movements would give 75 - 12.5 = 62.5, but 60 stays and is what the next line
    // continues from.
    expectAmounts(rows[2], {{"saldop", "60"}});
    expectAmounts(rows[3], {{"nabavna_", "5"},
                            {"izlaz_nav", "10"},
                            {"stara_", "12.5"},
                            {"stanje", "3"},
                            {"saldon", "15"},
                            {"saldop", "35"},
                            {"pppv_izlaz", "5"},
                            {"izlaz_vrijbp", "20"},
                            {"porez_iz", "2.5"},
                            {"cbez_por", "10"}});
    // The average holds to the end: 15 / 3 = 5.
    expectAmounts(currentStock(retailStore), {{"stanje", "3"}, {"prosnab_", "5"}});
}

// Article 12 is the beginning of article 123, so a lookup that compared only the shorter text
// would write over the wrong row. The run has to add a row of its own for 12, with the code padded
// to 13 places, and leave the 99 of the other article alone.
TEST_P(StockCardRun, TheCurrentStockRowIsTheArticlesOwn) {
    goods.addCurrentStock({{"sifrasklad", retailStore}, {"barkod", "123"}, {"stanje", d("99")}});
    goods.addLine(line(retailStore, on(1, 10), "15", "10", "00001", {{"ulaz", "5"}}, "12"));
    callProcedure("_azurstanje", "12", retailStore, 0, false, "C");
    expectAmounts(currentStock(retailStore, "123          "), {{"stanje", "99"}});
    expectAmounts(currentStock(retailStore, "12           "), {{"stanje", "5"}});
}

// The single line is dated before the start of 1 March, so there is nothing to recompute. The
// stock row keeps 99 although the card itself would give 5, and the session setting must still
// read 70.
TEST_P(StockCardRun, ACardWithoutLinesFromTheDateLeavesTheCurrentStockAlone) {
    goods.addLine(line(retailStore, on(1, 10), "15", "10", "00001", {{"ulaz", "5"}}));
    goods.addCurrentStock({{"sifrasklad", retailStore}, {"barkod", article}, {"stanje", d("99")}});
    callProcedure("_azurstanje", article, retailStore, 0, on(3, 1));
    expectAmounts(currentStock(retailStore), {{"stanje", "99"}});
    EXPECT_EQ(settings().engineLevel, 70);
}

/// A card of random receipts, issues and cancelled lines over the year, with random stored balances.
std::vector<Row> randomCard(std::mt19937& random, const QString& barkod, int lines) {
    // Kinds 0 to 3 are receipts and the rest issues, so about four lines in ten bring goods in and
    // stock often turns negative. Kind 9 is a cancelled line, which therefore is always an issue.
    // The days reach from 1 January to 28 October.
    std::uniform_int_distribution<int> day(0, 300), kind(0, 9), quantity(1, 40), cents(100, 5000);
    // The random integers are hundredths: 1234 becomes 12.34, and the range 100 to 5000 gives 1.00
    // to 50.00.
    const auto amount = [&](int units) { return Decimal::fromUnits(units, 2); };
    std::vector<Row> rows;
    for (int i = 0; i < lines; ++i) {
        const int what = kind(random);
        const bool isReceipt = what < 4;
        const Decimal pieces = quantity(random);
        const Decimal price = amount(cents(random));
        Row row = line(retailStore, on(1, 1).addDays(day(random)), isReceipt ? "15" : "20",
                       isReceipt ? "10" : "20", QString::number(i).rightJustified(5, u'0'), {}, barkod);
        // A row holds either ulaz or izlaz and never both. The caller relies on this when it
        // decides the sign of a movement by asking which key is there.
        row[isReceipt ? "ulaz" : "izlaz"] = pieces;
        row["nabavna_"] = amount(cents(random));
        // This reads the cost stored one line earlier, so the two must stay in this order. An
        // issue starts at 0, as its cost value comes from the average during the run.
        row["ulaz_nav"] = isReceipt ? (pieces * row["nabavna_"].number()).rounded(2) : Decimal();
        row["cijena_"] = price;
        row[isReceipt ? "ulaz_vrij" : "izlaz_vrij"] = (pieces * price).rounded(2);
        row["porez"] = 25;
        // These balances have nothing to do with the movements. Open lines must have them
        // replaced, while closed ones keep them, so the total may not depend on a stored quantity.
        row["stanje"] = amount(cents(random));
        row["saldop"] = amount(cents(random));
        // The key status exists on cancelled lines alone, and its mere presence is what the caller
        // tests.
        if (what == 9)
            row["status"] = "X";
        rows.push_back(row);
    }
    return rows;
}

// No amounts are worked out by hand here. Properties are checked instead: the final quantity is
// the sum of the movements that are not cancelled, and running again, over the whole card or from
// a later date, alters no field of any line.
TEST_P(StockCardRun, SeededRandomCardsSumTheirMovementsAndASecondRunChangesNothing) {
    // Corrections are on for receipts and issues alike, so the repeated runs also show that a
    // correction is not added a second time.
    goods.addRegister(
        {{"sifrasklad", retailStore}, {"ozndok", "10"}, {"godina_obr", "2026"}, {"kor_cij", 1}});
    goods.addRegister(
        {{"sifrasklad", retailStore}, {"ozndok", "20"}, {"godina_obr", "2026"}, {"kor_cij", 1}});
    const QDate lockDate = on(3, 1);
    variables().declarePublic(Name("dat_z1")) = lockDate;
    // Fixed seeds repeat the same cards on every run with a given standard library, and the trace
    // names the seed of a failing card.
    for (const unsigned seed : {7u, 1234u, 99u}) {
        SCOPED_TRACE(seed);
        // The seed is filled with zeros to ten digits behind 385, which makes 13 characters: seed
        // 7 gives 3850000000007. Each round thus has an article of its own and the cards do not
        // mix.
        const QString barkod = QString("385%1").arg(seed, 10, 10, QChar(u'0'));
        std::mt19937 random(seed);
        const std::vector<Row> rows = randomCard(random, barkod, 120);
        goods.addLines(rows);
        // A whole card sums the year's movements from nothing.
        Decimal movement;
        for (const Row& row : rows)
            if (!row.contains("status"))
                movement += row.contains("ulaz") ? row.at("ulaz").number() : -row.at("izlaz").number();

        callProcedure("_azurstanje", barkod, retailStore, 0, false, "D");
        const std::vector<Row> once = card(retailStore, barkod);
        EXPECT_EQ(currentStock(retailStore, barkod).at("stanje"), Value(movement));

        // The second run reads what the first one wrote. Rows are compared whole, so even a field
        // that no other test looks at must be stable.
        callProcedure("_azurstanje", barkod, retailStore, 0, false, "D");
        EXPECT_EQ(card(retailStore, barkod), once);
        // Starting on 1 June, the run takes its opening balances from a stored line. They must
        // lead to the same card as summing from the beginning.
        callProcedure("_azurstanje", barkod, retailStore, 0, on(6, 1));
        EXPECT_EQ(card(retailStore, barkod), once);
        EXPECT_EQ(currentStock(retailStore, barkod).at("stanje"), Value(movement));
    }
}

// A transfer list that is already open when _kstanjeCA is called replaces the first step. The
// given card is left as it is, and the run goes straight to the transfers listed.
TEST_P(StockCardRun, AnOpenTransferListIsCascadedAgainWithoutRecomputingTheGivenCard) {
    goods.addLines({
        line(retailStore, on(2, 1), "20", "30", "00001", {{"izlaz", "4"}, {"stanje", "77"}}),
        line(wholesaleStore, on(2, 1), "15", "31", "00001",
             {{"ulaz", "4"},
              {"cbez_por", "10"},
              {"ulaz_vrijbp", "40"},
              {"cijena_", "10"},
              {"ulaz_vrij", "40"}}),
    });
    // The list is opened in the session's work areas, which is how the procedure finds it, since
    // it is not passed as an argument.
    const cursors::CursorPtr list = stockcard::createTransferList();
    // Fields are set by position. The entry ties document 30/00001 of the shop to type 31 in the
    // wholesale store, from 1 February, for 4 pieces at 7.50, which makes the 30 in the last
    // field.
    list->append({{0, true},
                  {1, article},
                  {2, retailStore},
                  {3, "30"},
                  {4, "00001"},
                  {5, 1},
                  {6, wholesaleStore},
                  {7, "31"},
                  {8, 0},
                  {9, on(2, 1)},
                  {10, "2026"},
                  {11, d("7.5")},
                  {12, d("4")},
                  {13, d("30")}});

    callProcedure("_kstanjeCA", article, retailStore, 0, false, "D");

    EXPECT_FALSE(cursors::WorkAreas::current().find(Name("cstack1")));
    // A recomputation would have replaced 77 by -4, as the card consists of a single issue of 4
    // pieces.
    expectAmounts(card(retailStore).front(), {{"stanje", "77"}}); // not recomputed
    // Received at 7.50: 30 in all; margin 40 - 30 = 10, per piece 2.50, 2.5 × 100 / 7.5 = 33.33 %.
    expectAmounts(card(wholesaleStore).front(), {{"nabavna_", "7.5"},
                                                 {"ulaz_nav", "30"},
                                                 {"mar_vrij", "10"},
                                                 {"marza_p", "33.33"},
                                                 {"stanje", "4"},
                                                 {"saldon", "30"},
                                                 {"prosnab_", "7.5"}});
}

// The pairing is registered, but _azurstanje called alone, with no list open, neither opens one
// nor passes the cost on. The store's receipt keeps its cost of 1 although the shop issued the
// goods at 6.
TEST_P(StockCardRun, WithoutATransferListARecomputationListsNothing) {
    addTransferRegister(retailStore, "30", wholesaleStore, "31");
    goods.addLines({
        line(retailStore, on(2, 1), "20", "30", "00001", {{"izlaz", "4"}, {"nabavna_", "6"}}),
        line(wholesaleStore, on(2, 1), "15", "31", "00001", {{"ulaz", "4"}, {"nabavna_", "1"}}),
    });
    callProcedure("_azurstanje", article, retailStore, 0, false, "D");
    EXPECT_FALSE(cursors::WorkAreas::current().find(Name("cstack1")));
    // No stock precedes the issue, so there is no average to apply and the line's own cost is
    // used: 4 × 6 = 24.
    expectAmounts(card(retailStore).front(), {{"izlaz_nav", "24"}});
    expectAmounts(card(wholesaleStore).front(), {{"nabavna_", "1"}});
}

// No warehouse row exists for 009, so the run shows a message and cancels before anything is
// written. The line keeps its balance of 0, where a recomputation would give 5, and no current
// stock row appears.
TEST_P(StockCardRun, AWarehouseWithoutItsRowStopsTheRun) {
    goods.addLine(line("009", on(2, 1), "15", "10", "00001", {{"ulaz", "5"}, {"stanje", "0"}}));
    // The reply is prepared before the call, because the box opens while the procedure is running.
    const test::Shown& box = user.answer("  Ok  ");
    EXPECT_THROW(callProcedure("_kstanjeCA", article, "009", 0, false, "D"), Cancel);
    EXPECT_EQ(box.title, "Prekid obrade !!! ");
    EXPECT_THAT(box.text.toStdString(), testing::HasSubstr("Pazite skladište 009 nije definirano"));
    expectAmounts(card("009").front(), {{"stanje", "0"}});
    EXPECT_TRUE(goods.rows("select * from gstanje").empty());
}

// This warehouse row is entered with its code and malop_ and nothing else. It must count as found,
// and the card is computed as usual: 20 / 5 = 4.
TEST_P(StockCardRun, AWarehouseWithoutAPriceKindIsStillAWarehouse) {
    goods.add("skladist", {{"sifrasklad", "003"}, {"malop_", 0}});
    goods.addLine(line("003", on(2, 1), "15", "10", "00001", {{"ulaz", "5"}, {"ulaz_nav", "20"}}));
    callProcedure("_azurstanje", article, "003", 0, false, "D");
    expectAmounts(card("003").front(), {{"stanje", "5"}, {"saldon", "20"}, {"prosnab_", "4"}});
}

/// A server keeps the fields that a line was entered without as nulls; the card writes its values there
/// too, zeros included, so that both back ends hold the same card.
TEST_P(StockCardRun, ABalanceOfNoughtIsWrittenOverAFieldLeftEmpty) {
    goods.add("skladist", {{"sifrasklad", "003"}, {"malop_", 0}});
    // The issue takes all 5 pieces at 20 / 5 = 4 and brings both balances to 0. Treating an empty
    // field as equal to 0 would skip the write and leave the field null.
    goods.addLines({line("003", on(2, 1), "15", "10", "00001", {{"ulaz", "5"}, {"ulaz_nav", "20"}}),
                    line("003", on(2, 2), "20", "20", "00002", {{"izlaz", "5"}})});
    callProcedure("_azurstanje", article, "003", 0, false, "D");
    expectAmounts(card("003").back(), {{"stanje", "0"}, {"saldon", "0"}, {"izlaz_nav", "20"}});
}

INSTANTIATE_TEST_SUITE_P(BackEnds, StockCardRun, testing::Values(BackEnd::Local, BackEnd::Postgres),
                         test::backEndName);

/// A receipt, a receipt whose balance is wrong, and a sale: the first balance is 10 at a cost of 80, the
/// second 20 at 160, the third 17 at 136.
std::vector<Row> threeLines() {
    // The second line is given a quantity balance of 0 outright. The tests of a refused save look
    // for this 0 to see that the line was not written. The sale has no cost and receives the
    // average: 3 × 8 = 24, and 160 - 24 = 136.
    return {
        line(retailStore, on(2, 1), "15", "10", "00001",
             {{"ulaz", "10"},
              {"nabavna_", "8"},
              {"ulaz_nav", "80"},
              {"cijena_", "12.5"},
              {"ulaz_vrij", "125"}}),
        line(retailStore, on(2, 2), "15", "10", "00002",
             {{"stanje", "0"},
              {"ulaz", "10"},
              {"nabavna_", "8"},
              {"ulaz_nav", "80"},
              {"cijena_", "12.5"},
              {"ulaz_vrij", "125"}}),
        line(retailStore, on(2, 3), "20", "20", "00003",
             {{"izlaz", "3"}, {"cijena_", "12.5"}, {"izlaz_vrij", "37.5"}}),
    };
}

// Unlike the server fixture below, this one adds no lines itself, so its test has to do it.
class StockCardLocally : public CardTables {
protected:
    StockCardLocally() : CardTables(BackEnd::Local) {}
};

/// What only a server shows: its own row versions, and a constraint that refuses a save.
class StockCardOnServer : public CardTables {
protected:
    StockCardOnServer() : CardTables(BackEnd::Postgres) { goods.addLines(threeLines()); }

    /// The row versions of the card's lines, as psql reads them.
    QString rowVersions() {
        // PostgreSQL's system column xmin holds the transaction that wrote the current version of
        // a row, so any update changes it, even one that sets the same values. The ordering keeps
        // each article line at the same place in the output.
        return test::psql(goods.connectionString(), "select robpromid, xmin from robprom order by robpromid");
    }
};

// The first run has balances to fill in, so the versions are compared only from there on. An
// identical second run must not touch a single row.
TEST_F(StockCardOnServer, ALineWhoseValuesDoNotChangeIsNotWritten) {
    callProcedure("_azurstanje", article, retailStore, 0, false, "D");
    const QString afterFirst = rowVersions();
    callProcedure("_azurstanje", article, retailStore, 0, false, "D");
    EXPECT_EQ(rowVersions(), afterFirst);

    test::psql(goods.connectionString(), "update robprom set saldop = 1 where brojdok = '00002'");
    // Read after the manual update, because that update has itself given the second line a new
    // version.
    const QString beforeThird = rowVersions();
    callProcedure("_azurstanje", article, retailStore, 0, false, "D");
    const QStringList before = beforeThird.split(u'\n');
    const QStringList after = rowVersions().split(u'\n');
    ASSERT_EQ(before.size(), after.size());
    EXPECT_EQ(after[0], before[0]);
    EXPECT_NE(after[1], before[1]); // its balance is mended
    EXPECT_EQ(after[2], before[2]); // the next line follows from the mended one unchanged
    // The mended value is 125 + 125 = 250. The third line had been computed from 250 before, so it
    // comes out the same and is not written.
    expectAmounts(card(retailStore)[1], {{"saldop", "250"}});
}

// Lines are saved one at a time with no transaction around the whole run. The first balance of 80
// meets the constraint and stays, and the second, 160, is refused and ends the run. The current
// stock is written after the lines, so no row of it exists.
TEST_F(StockCardOnServer, AFailedSaveIsARunTimeErrorAndTheLinesBeforeItStaySaved) {
    test::psql(goods.connectionString(),
               "alter table robprom add constraint cost_below_100 check (saldon < 100)");
    EXPECT_THROW(callProcedure("_azurstanje", article, retailStore, 0, false, "D"), Error);
    const std::vector<Row> rows = card(retailStore);
    expectAmounts(rows[0], {{"stanje", "10"}, {"saldon", "80"}});
    expectAmounts(rows[1], {{"stanje", "0"}});
    EXPECT_TRUE(goods.rows("select * from gstanje").empty());
}

/// On the local engine a save is refused by a candidate key: the second line's new balance of 20 is taken
/// by another article's line.
TEST_F(StockCardLocally, AFailedSaveIsARunTimeErrorAndTheLinesBeforeItStaySaved) {
    goods.addLines(threeLines());
    // The other article's line is put in first with a balance of 20, the value that the second
    // line will need.
    goods.addLine(line(retailStore, on(1, 5), "15", "10", "00009", {{"stanje", "20"}}, "3850000000024"));
    const tables::TablePtr lines =
        cursors::WorkAreas::current().findDatabase(Name("merka"))->openTable("robprom");
    // The condition keeps small balances out of the key, so the 10 of the first line and the 0
    // entered on the second cannot collide. When the second line is to become 10 + 10 = 20, that
    // value is already in the key and the save fails.
    lines->createTag({.name = "stanje", .key = "stanje", .condition = "stanje > 15", .candidate = true});
    EXPECT_THROW(callProcedure("_azurstanje", article, retailStore, 0, false, "D"), Error);
    const std::vector<Row> rows = card(retailStore);
    expectAmounts(rows[0], {{"stanje", "10"}, {"saldon", "80"}});
    expectAmounts(rows[1], {{"stanje", "0"}});
    EXPECT_TRUE(goods.rows("select * from gstanje").empty());
}

} // namespace
} // namespace kelo
