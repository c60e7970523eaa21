/*
 * Books hand-made stock card lines one after another and checks the balances, prices and
 * corrections that come out. Each card test opens a CardState with openingState and passes its
 * lines to bookLine, which fills in the line and updates the state the next line starts from, so
 * the sums hold only for the booking order given. The transfer test works without a state: it
 * takes a TransferEntry from an issued line and hands its cost over to the received one.
 */
#include "procs/q5PublicFunc/stock_card.h"
#include "procs/q5PublicFunc/transfer_cascade.h"

#include "tests/support/session_test.h"

// Every expected value below was worked out by hand from the card's rules; the comments show the sums.

namespace kelo::stockcard {
namespace {

// The text must be a valid number, because the parse result is dereferenced unchecked.
Decimal d(const char* text) {
    return *Decimal::parse(QString(text));
}

QDate on(int month, int day) {
    return QDate(2026, month, day);
}

/// A line of a warehouse that books price corrections at a sales price kind.
CardLine line(QDate date, const char* tipdok, int malop) {
    CardLine line;
    line.datdok = date;
    line.tipdok = tipdok;
    line.ozndok = "10";
    line.malop_ = malop;
    line.vrcijene = "Prodajna VPC";
    line.kor_cij = 1;
    line.porez = 25;
    return line;
}

// Both values are rounded to two decimals: 5 pieces at cost 92 and price 125 give ulaz_nav 460 and
// ulaz_vrij 625.
CardLine receipt(QDate date, int malop, const char* quantity, const char* cost, const char* price) {
    CardLine receipt = line(date, "15", malop);
    receipt.ulaz = d(quantity);
    receipt.nabavna_ = d(cost);
    receipt.ulaz_nav = (receipt.ulaz * receipt.nabavna_).rounded(2);
    receipt.cijena_ = d(price);
    receipt.ulaz_vrij = (receipt.ulaz * receipt.cijena_).rounded(2);
    return receipt;
}

// Sets no cost: bookLine works out izlaz_nav from the average cost, and a test that needs a cost
// price of its own sets nabavna_ afterwards.
CardLine issue(QDate date, int malop, const char* quantity, const char* price) {
    CardLine issue = line(date, "20", malop);
    issue.izlaz = d(quantity);
    issue.cijena_ = d(price);
    issue.izlaz_vrij = (issue.izlaz * issue.cijena_).rounded(2);
    return issue;
}

struct Balances {
    const char* stanje;
    const char* saldon;
    const char* saldop;
};

// The date is printed because a failure is reported at these lines, not at the call, and would not
// tell which card line was wrong.
void expectBalances(const CardLine& line, Balances expected) {
    EXPECT_EQ(line.stanje, d(expected.stanje)) << line.datdok.toString().toStdString();
    EXPECT_EQ(line.saldon, d(expected.saldon)) << line.datdok.toString().toStdString();
    EXPECT_EQ(line.saldop, d(expected.saldop)) << line.datdok.toString().toStdString();
}

TEST(StockCard, RetailCardWithLockDatePriceChangeNegativeStockAndCancelledLine) {
    const CardRules rules{.lockDate = on(1, 31), .averageDecimals = 2};
    // On the lock date: closed, so only counted; its stored balances are the card's so far.
    CardLine closed = receipt(on(1, 31), 1, "10", "80", "100");
    closed.stanje = 10;
    closed.saldon = d("800.00");
    closed.saldop = d("1000.00");
    closed.prosnab_ = d("80.00");
    closed.stara_ = 100;
    closed.porez_iz = d("9.99"); // a stale value that a closed line keeps
    CardLine priceChange = receipt(on(2, 1), 1, "5", "92", "125");
    CardLine oversold = issue(on(2, 10), 1, "18", "125");
    // A marker: this line books no correction, and the check for 7.77 below shows that its
    // kor_porez is then left as it was.
    oversold.kor_porez = d("7.77");
    CardLine cancelled = issue(on(2, 12), 1, "100", "125");
    cancelled.status = "X";
    // A marker too: status "X" keeps the line out of the card, so 999 must neither be overwritten
    // nor reach the balances of the next line.
    cancelled.stanje = 999;
    CardLine backToZero = receipt(on(2, 15), 1, "3", "90", "125");
    CardLine refill = receipt(on(2, 20), 1, "10", "95", "125");
    CardLine cheaperSale = issue(on(2, 25), 1, "2", "120");

    CardState state = openingState(std::nullopt, 0);
    // The array order is the booking order. Moving a line changes the quantity, average cost and
    // old price that the lines after it start from.
    for (CardLine* each : {&closed, &priceChange, &oversold, &cancelled, &backToZero, &refill, &cheaperSale})
        bookLine(state, *each, rules);

    EXPECT_EQ(closed.porez_iz, d("9.99"));
    EXPECT_EQ(closed.akonto, "0000000");

    // 10 + 5 = 15 pieces; 800 + 460 = 1260; 1000 + 625, plus the correction (15 - 5) × (125 - 100) = 250.
    expectBalances(priceChange, {"15", "1260.00", "1875.00"});
    EXPECT_EQ(priceChange.stara_, 100);
    EXPECT_EQ(priceChange.kor_cijene, d("250"));
    EXPECT_EQ(priceChange.kor_porez, d("25")); // 5 × 25 × 25 / 125
    EXPECT_EQ(priceChange.porez_iz, d("25"));  // 125 × 25 / 125
    // The price without tax is 125 - 25 = 100, so the 5 pieces are worth 500 without tax, and 625
    // - 500 = 125 is the tax in them.
    EXPECT_EQ(priceChange.cbez_por, d("100"));
    EXPECT_EQ(priceChange.ulaz_vrijbp, d("500"));
    EXPECT_EQ(priceChange.pppv_ulaz, d("125"));
    EXPECT_EQ(priceChange.prosnab_, d("84")); // 1260 / 15

    // 18 out of 15 at the average 84: 1512; the stock goes negative, so no correction is booked.
    EXPECT_EQ(oversold.nabavna_, d("84"));
    EXPECT_EQ(oversold.prosnab_, d("84"));
    EXPECT_EQ(oversold.izlaz_nav, d("1512"));
    EXPECT_EQ(oversold.stara_, d("125"));
    expectBalances(oversold, {"-3", "-252.00", "-375.00"}); // 1875 - 2250
    EXPECT_EQ(oversold.pppv_izlaz, d("450"));               // 2250 × 25 / 125
    EXPECT_EQ(oversold.izlaz_vrijbp, d("1800"));
    EXPECT_EQ(oversold.kor_cijene, 0);
    EXPECT_EQ(oversold.kor_porez, d("7.77"));

    EXPECT_EQ(cancelled.stanje, 999);
    EXPECT_EQ(cancelled.izlaz_nav, 0);
    EXPECT_EQ(cancelled.akonto, "0000000");

    // Back to 0 pieces: the average cost of 84 stays, and no correction is booked.
    expectBalances(backToZero, {"0", "18.00", "0.00"}); // -252 + 270; -375 + 375
    // A cost of 18.00 is left on zero pieces, which gives no average to divide out, so the last
    // one has to be kept.
    EXPECT_EQ(backToZero.prosnab_, d("84"));
    EXPECT_EQ(backToZero.kor_cijene, 0);

    // The 18.00 left over at zero pieces goes into the new stock: 18 + 950 = 968, which makes the
    // average 96.80 and not the 95 paid.
    expectBalances(refill, {"10", "968.00", "1250.00"});
    EXPECT_EQ(refill.prosnab_, d("96.80")); // 968 / 10

    // Sold at 120 with 125 in force: 240 - 2 × 125 = -10, its tax 2 × (-5) × 25 / 125 = -2.
    EXPECT_EQ(cheaperSale.izlaz_nav, d("193.60")); // 2 × 96.80
    EXPECT_EQ(cheaperSale.kor_cijene, d("-10"));
    EXPECT_EQ(cheaperSale.kor_porez, d("-2"));
    EXPECT_EQ(cheaperSale.porez_iz, d("24"));
    EXPECT_EQ(cheaperSale.cbez_por, d("96"));
    // The correction is what keeps the sales value at the price in force: 1250 - 240 - 10 = 1000.
    expectBalances(cheaperSale, {"8", "774.40", "1000.00"}); // 8 pieces at 125

    EXPECT_EQ(state.quantity, 8);
    EXPECT_EQ(state.costValue, d("774.40"));
    EXPECT_EQ(state.averageCost, d("96.80"));
    // The sale at 120 does not change the price in force. The last line to set it is the receipt
    // of 20 February, at 125.
    EXPECT_EQ(state.oldPrice, 125);
    ASSERT_TRUE(state.lastPriceSetting);
    EXPECT_EQ(state.lastPriceSetting->datdok, on(2, 20));
    EXPECT_FALSE(state.productPrices);
}

TEST(StockCard, WholesaleCardFromACarriedLine) {
    const CardRules rules{.lockDate = on(1, 1), .averageDecimals = 2};
    CardLine carried = issue(on(1, 20), 0, "1", "60");
    carried.stanje = 4;
    carried.saldon = d("200.00");
    carried.saldop = d("240.00");
    carried.stara_ = 60;
    // The carried line says 60 and the argument 50, so the next check tells which of the two
    // becomes the old price.
    CardState state = openingState(carried, d("50"));
    EXPECT_EQ(state.oldPrice, 60); // a carried line of another class passes on its old price

    CardLine priced = receipt(on(2, 1), 0, "6", "55", "70");
    // Entered with a minus, while the check below expects 25: booking drops the sign.
    priced.porez = -25;
    priced.kor_porez = d("3.33");
    priced.cijenakat_ = 2;
    priced.cijenazu_ = 1;
    priced.pr_porez = 25;
    CardLine type33 = receipt(on(2, 2), 0, "2", "60", "80");
    type33.ozndok = "33";
    CardLine sale = issue(on(2, 3), 0, "5", "80");
    CardLine unpricedReturn = line(on(2, 4), "20", 0);
    unpricedReturn.ulaz = 1;
    unpricedReturn.cijena_ = 75;

    for (CardLine* each : {&priced, &type33, &sale, &unpricedReturn})
        bookLine(state, *each, rules);

    // 4 + 6; 200 + 330; 240 + 420, plus (10 - 6) × (70 - 60) = 40; in wholesale the correction's tax stays.
    expectBalances(priced, {"10", "530.00", "700.00"});
    EXPECT_EQ(priced.porez, 25);
    // In wholesale the price holds no tax, so it stays 70 here, where the retail card above takes
    // 25 out of 125.
    EXPECT_EQ(priced.cbez_por, 70);
    EXPECT_EQ(priced.ulaz_vrijbp, 420);
    EXPECT_EQ(priced.kor_cijene, 40);
    EXPECT_EQ(priced.kor_porez, d("3.33"));
    EXPECT_EQ(priced.prosnab_, 53);

    // A document of type 33 never books a correction; 650 / 12 = 54.1666… rounds to 54.17.
    expectBalances(type33, {"12", "650.00", "860.00"});
    EXPECT_EQ(type33.stara_, 70);
    // With a correction the 10 older pieces would add 10 × (80 - 70) = 100; the balance is just
    // 700 + 160 = 860.
    EXPECT_EQ(type33.kor_cijene, 0);
    EXPECT_EQ(type33.prosnab_, d("54.17"));

    EXPECT_EQ(sale.izlaz_nav, d("270.85")); // 5 × 54.17
    EXPECT_EQ(sale.izlaz_vrijbp, 400);
    EXPECT_EQ(sale.ulaz_vrijbp, 0);
    expectBalances(sale, {"7", "379.15", "460.00"});

    // A return with no value at another price: |0| - |1 × 80| = -80.
    EXPECT_EQ(unpricedReturn.ulaz_nav, d("54.17"));
    EXPECT_EQ(unpricedReturn.kor_cijene, -80);
    expectBalances(unpricedReturn, {"8", "433.32", "380.00"});

    ASSERT_TRUE(state.productPrices);
    // Still the 70 of the first receipt, although the type 33 line later set 80: that line has no
    // cijenakat_ or cijenazu_.
    EXPECT_EQ(state.productPrices->prvp_cijena, 70);
    EXPECT_EQ(state.productPrices->prmp_cijena, d("87.50")); // 70 × 125 / 100
    // A line of type 33 books no correction but still counts as the last price setting; the return
    // after it, at 75, does not.
    EXPECT_EQ(state.lastPriceSetting->ozndok, "33");
}

TEST(StockCard, SaleBeforeAnyReceiptKeepsItsOwnCostPrice) {
    CardLine sale = issue(on(2, 1), 0, "3", "20");
    // With no receipt yet there is no average to take, so the line's own 12.5 is used: 3 × 12.5 =
    // 37.50.
    sale.nabavna_ = d("12.5");
    CardState state = openingState(std::nullopt, 0);
    bookLine(state, sale, {.lockDate = on(1, 1)});
    EXPECT_EQ(sale.nabavna_, d("12.5"));
    EXPECT_EQ(sale.izlaz_nav, d("37.50"));
    expectBalances(sale, {"-3", "-37.50", "-60.00"});
}

TEST(StockCard, ClosedLinesResetSalesValueAndAverageCostButSumQuantityAndCost) {
    const CardRules rules{.lockDate = on(1, 31)};
    CardLine first = receipt(on(1, 10), 1, "4", "10", "20");
    first.saldop = d("70.00"); // stored, not 80
    // Differs from 40 / 4 = 10, so the 11 that the open sale gets can only be this stored average.
    // The second closed line stores none and leaves it in force.
    first.prosnab_ = d("11.00");
    CardLine second = issue(on(1, 20), 1, "1", "20");
    // Differs from one piece at 10 or at 11, which shows that a closed line's stored cost is
    // summed and not worked out again.
    second.izlaz_nav = d("9.00");
    second.saldop = d("55.00");
    CardLine open = issue(on(2, 1), 1, "1", "20");
    CardState state = openingState(std::nullopt, 0);
    for (CardLine* each : {&first, &second, &open})
        bookLine(state, *each, rules);
    // Cost: 40 - 9 - 11 (one piece at the stored average 11); sales: 55 - 20.
    expectBalances(open, {"2", "20.00", "35.00"});
    EXPECT_EQ(open.nabavna_, 11);
}

TEST(TransferCascade, HandsOverTheCostAndTheMargin) {
    CardLine issued = issue(on(2, 1), 1, "5", "125");
    issued.nabavna_ = d("84");
    issued.izlaz_nav = d("420");
    issued.sifskl1 = "002";
    issued.ozndok1 = "40";
    issued.dvostk_ = 1;
    ASSERT_TRUE(issued.isTransfer());
    const TransferEntry entry = transferEntryOf(issued);
    EXPECT_EQ(entry.kolicina, 5);
    EXPECT_EQ(entry.iznosnab, 420);

    CardLine received = line(on(2, 1), "20", 1);
    received.ulaz_vrijbp = 500;
    received.cbez_por = 100;
    // The margin is what the received values without tax exceed the cost by: 500 - 420 = 80 in all
    // and 100 - 84 = 16 a piece.
    handOverCost(received, entry, {});
    EXPECT_EQ(received.cijena, 84);
    EXPECT_EQ(received.iznos, 420);
    EXPECT_EQ(received.ulaz_nav, 420);
    EXPECT_EQ(received.mar_vrij, 80);
    EXPECT_EQ(received.mar_iz, 16);
    EXPECT_EQ(received.marza_p, d("19.05")); // 16 × 100 / 84 = 19.047…

    // A cost price of zero cannot be divided by, so the percentage becomes 0. The same received
    // line is used again, so its earlier 19.05 must be overwritten.
    TransferEntry free = entry;
    free.nabavna_ = 0;
    handOverCost(received, free, {});
    EXPECT_EQ(received.marza_p, 0);
    EXPECT_EQ(received.mar_iz, 100);
}

} // namespace
} // namespace kelo::stockcard
