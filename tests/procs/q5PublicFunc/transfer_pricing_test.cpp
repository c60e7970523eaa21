/*
 * Checks what `MEDJUSKLADISNICA` makes of one issue line: the values it fills into that line on
 * `vrobprom0`, the receipt line it writes to `vrobprom`, or the refusal it shows. Each test sets
 * the flags on the header `vzaglavlj`, appends an issue line and then calls the procedure,
 * directly or through the expression evaluator. The shared `goods` object supplies products,
 * prices and stock, and records the price and stock lookups so that they can be checked too. Field
 * checks read the current row of a cursor, so the position that a call or a move leaves behind
 * matters.
 */
#include "platform/core/text.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/expression.h"
#include "platform/expr/session.h"
#include "platform/ui/wait.h"
#include "procs/kelofunc/session_object.h"
#include "procs/q5PublicFunc/transfer_pricing_lines.h"
#include "tests/procs/support/transfer_documents.h"
#include "tests/support/screen_driver.h"

namespace kelo {
namespace {

using cursors::cursorOf;
using FieldValues = std::vector<std::pair<const char*, Value>>;

const QString article = "3850000000012"; // the full 13 characters of the field
const QString sending = "001";
const QString receiving = "002";
const QDate documentDate(2024, 5, 14);

/// A transfer from warehouse 001 to 002 on the transfer-document screen's cursors, with the goods tables on
/// the local engine and on PostgreSQL. The sending warehouse's price line of 2 May gives the average cost 60,
/// the sales price 125 and the price without tax 100 at the document date; the stock is 100.
class InterWarehouseTransfer : public test::ScreenTest, public testing::WithParamInterface<test::BackEnd> {
protected:
    InterWarehouseTransfer() {
        sessionObject()->set("ckorisnik", "MARKO");
        goods.add("proizvod",
                  {{"barkod", article}, {"naziv", "Jogurt"}, {"porez", 25}, {"tarifa", "01.02.03"}});
        // This code is the article's own code without its last character. A product lookup that
        // accepted a shorter code as a match could return 13 and "99.99.99" instead of 25 and
        // "01.02.03".
        goods.add("proizvod", {{"barkod", "385000000001"}, {"porez", 13}, {"tarifa", "99.99.99"}});
        setSendingCost(60);
    }

    /// A later price line of the sending warehouse, with the cost given and the same prices.
    void setSendingCost(const Decimal& cost) {
        goods.addPrices(sending, article, QDate(2024, 5, 2), cost, 125, 100);
    }

    // Overwrites the current header row, so a test may call it again to turn the same document
    // into another kind of transfer.
    void setHeader(bool sendingRetail, bool receivingRetail, bool stockControl = true) {
        const cursors::CursorPtr header = cursorOf("vzaglavlj");
        header->replace({{header->field("sifrasklad"), sending},
                         {header->field("osifskl1"), receiving},
                         {header->field("oozndok1"), "PR"},
                         {header->field("brojdok"), "00017"},
                         {header->field("datdok"), documentDate},
                         {header->field("akonto"), "1234567"},
                         {header->field("kontkol_"), stockControl ? 1 : 0},
                         {header->field("malop_"), sendingRetail ? 1 : 0},
                         {header->field("malop_1"), receivingRetail ? 1 : 0}});
    }

    // The key goes into `robpromid`; the receipt line repeats it in `probpromid`, which is how the
    // tests tell which issue line a receipt belongs to. Prices and values are left for the
    // procedure to fill in.
    void enterIssueLine(int key, const QString& code, const Decimal& quantity) {
        const cursors::CursorPtr issue = cursorOf("vrobprom0");
        issue->append({{issue->field("robpromid"), key},
                       {issue->field("sifrasklad"), sending},
                       {issue->field("barkod"), code},
                       {issue->field("izlaz"), quantity}});
    }

    // Compares only the current row of the cursor, so the caller must have it on the right line. A
    // mismatch does not stop the loop: the remaining fields are still compared, and the message
    // names the case, cursor and field.
    static void expectFields(const QString& alias, const FieldValues& expected, const QString& kind) {
        const cursors::CursorPtr rows = cursorOf(alias);
        for (const auto& [field, value] : expected)
            EXPECT_EQ(rows->value(rows->field(field)), value)
                << (kind + ": " + alias + "." + field).toStdString();
    }

    // As a member initializer this runs before the constructor's body, which already adds products
    // and prices to the tables.
    test::TransferDocuments goods{GetParam()};
};

// By hand, for 4 units at cost n = 60, sales price c = 125, without tax b = 100, tax rate 25 %:
//   cost value 240, sales value 500, without tax 400, margin value 400 - 240 = 160, a unit 40,
//   margin percent 40 / 60 x 100 = 66.666667 (stored to six decimals), tax a unit 125 - 100 = 25.
//   Wholesale to retail with no receiving price: 100 + 25 % = 125; net of 500 is 400, margin 160.
//   Wholesale to retail with the receiving price 137: value 548, net 548 / 1.25 = 438.40, margin
//   438.40 - 240 = 198.40; a unit 137 / 1.25 - 60 = 49.60, percent 49.60 x 100 / 60 = 82.666667.
TEST_P(InterWarehouseTransfer, TheFourKindsOfTransfer) {
    const FieldValues issueValues{{"izlaz_vrij", 500}, {"izlaz_vrijbp", 400}, {"cijena_", 125},
                                  {"cbez_por", 100},   {"cijena", 60},        {"nabavna_", 60},
                                  {"izlaz_nav", 240}};
    // Only a retail sender puts tax on the issue line: 25 a unit, and 4 x 25 = 100 in
    // `pppv_izlaz`.
    const FieldValues retailIssue{
        {"porez", 25}, {"tarifa", "01.02.03"}, {"porez_iz", 25}, {"pppv_izlaz", 100}, {"pppv_ulaz", 0}};
    // A wholesale sender's tariff is blank but keeps the two dots of its mask, unlike the tariff
    // of an article without a product row, which is eight spaces.
    const FieldValues wholesaleIssue{
        {"porez", 0}, {"tarifa", "  .  .  "}, {"porez_iz", 0}, {"pppv_izlaz", 0}, {"pppv_ulaz", 0}};
    const FieldValues receipt{{"sifrasklad", "002"},  {"ozndok", "PR"},      {"brojdok", "00017"},
                              {"godina_obr", "2024"}, {"akonto", "1234567"}, {"datdok", documentDate},
                              {"tipdok", "15"},       {"ulaz", 4},           {"barkod", article},
                              {"probpromid", 41},     {"cijena", 60},        {"iznos", 240},
                              {"nabavna_", 60},       {"ulaz_nav", 240},     {"tip_upd", "U"}};
    // Holds when both warehouses are of the same kind. The cases from wholesale to retail list
    // their own margins, and the case from retail to wholesale leaves the margin unchecked.
    const FieldValues sameMargin{{"mar_vrij", 160}, {"mar_iz", 40}, {"marza_p", 66.666667_d}};
    const struct {
        const char* kind;
        bool sendingRetail;
        bool receivingRetail;
        // Zero adds no price line for the receiving warehouse. Price lines stay in the tables from
        // one case to the next, so the case without a receiving price has to come before the one
        // with 137.
        Decimal receivingPrice;
        FieldValues issue;
        FieldValues receipt;
    } cases[] = {
        {"wholesale to wholesale",
         false,
         false,
         0,
         wholesaleIssue,
         {{"ulaz_vrij", 500},
          {"ulaz_vrijbp", 400},
          {"cijena_", 125},
          {"cbez_por", 100},
          {"pppv_ulaz", 0},
          {"porez", 0},
          {"porez_iz", 0},
          {"tarifa", "  .  .  "}}},
        {"retail to retail",
         true,
         true,
         0,
         retailIssue,
         {{"ulaz_vrij", 500},
          {"ulaz_vrijbp", 400},
          {"cijena_", 125},
          {"cbez_por", 100},
          {"pppv_ulaz", 100},
          {"porez", 25},
          {"porez_iz", 25},
          {"tarifa", "01.02.03"}}},
        {"retail to wholesale",
         true,
         false,
         0,
         retailIssue,
         {{"ulaz_vrij", 400},
          {"ulaz_vrijbp", 400},
          {"cijena_", 100},
          {"cbez_por", 100},
          {"pppv_ulaz", 0},
          {"porez", 0},
          {"porez_iz", 0},
          {"tarifa", "  .  .  "}}},
        {"wholesale to retail, no price there",
         false,
         true,
         0,
         wholesaleIssue,
         {{"cijena_", 125},
          {"ulaz_vrij", 500},
          {"porez", 25},
          {"tarifa", "01.02.03"},
          {"mar_vrij", 160},
          {"mar_iz", 40},
          {"marza_p", 66.666667_d},
          {"cbez_por", 0},
          {"ulaz_vrijbp", 0},
          {"porez_iz", 0},
          {"pppv_ulaz", 0}}},
        {"wholesale to retail at its price",
         false,
         true,
         137,
         wholesaleIssue,
         {{"cijena_", 137},
          {"ulaz_vrij", 548},
          {"porez", 25},
          {"tarifa", "01.02.03"},
          {"mar_vrij", 198.4_d},
          {"mar_iz", 49.6_d},
          {"marza_p", 82.666667_d},
          {"cbez_por", 0},
          {"ulaz_vrijbp", 0},
          {"porez_iz", 0},
          {"pppv_ulaz", 0}}},
    };
    // Incremented before use, so the five cases get the keys 41 to 45.
    int key = 40;
    for (const auto& kind : cases) {
        // Clears the previous case's lines, so that the single receipt line asserted below can
        // only come from this case.
        cursorOf("vrobprom")->revert(true);
        cursorOf("vrobprom0")->revert(true);
        goods.priceCalls.clear();
        if (kind.receivingPrice != 0) // the receiving warehouse's price, asked for without a date
            goods.addPrices(receiving, article, QDate(2024, 6, 30), 0, kind.receivingPrice, 0);
        setHeader(kind.sendingRetail, kind.receivingRetail);
        enterIssueLine(++key, article, 4);
        cursors::WorkAreas::current().select("vzaglavlj");
        EXPECT_EQ(evaluate(QString("MEDJUSKLADISNICA(0)")), Value(true)) << kind.kind;
        expectFields("vrobprom0", issueValues, kind.kind);
        expectFields("vrobprom0", kind.issue, kind.kind);
        ASSERT_EQ(cursorOf("vrobprom")->recordCount(), 1) << kind.kind;
        FieldValues common = receipt;
        // Position 9, counted from zero, is the `probpromid` entry of `receipt`. A field inserted
        // ahead of it would shift the position, and the key would then replace another field's
        // expected value.
        common[9].second = key;
        expectFields("vrobprom", common, kind.kind);
        if (kind.sendingRetail == kind.receivingRetail)
            expectFields("vrobprom", sameMargin, kind.kind);
        expectFields("vrobprom", kind.receipt, kind.kind);
        // The list is compared whole, so the order of the lookups counts and an extra one fails
        // the test. The sender's three prices are asked for at the document date; the receiver's
        // price is asked for only from wholesale to retail, and without a date.
        QStringList calls{"001@2024-05-14:CNP", "001@2024-05-14:CP", "001@2024-05-14:CPBP"};
        if (!kind.sendingRetail && kind.receivingRetail)
            calls << "002:CP";
        EXPECT_EQ(goods.priceCalls, calls) << kind.kind;
        EXPECT_EQ(waitText(), " Radim ... ");
        EXPECT_EQ(trimmed(evaluate("vrobprom.korisnik").text()), "MARKO");
        EXPECT_EQ(trimmed(evaluate("vrobprom0.korisnik").text()), "MARKO");
    }
    // Unlike `priceCalls`, this list is not cleared between cases, so its size shows one stock
    // lookup for each of the five transfers.
    EXPECT_EQ(goods.stockCalls.size(), 5);
    EXPECT_EQ(goods.stockCalls.value(0), article + "|001|2024-05-14");
}

TEST_P(InterWarehouseTransfer, RefusalsWriteNothing) {
    // The stock in the message is what would remain after the issue: 5 - 6 = -1 for a new line and
    // -2 - 1 = -3 for a saved one. With 5 in stock and no quantity, 5 - 0 is not negative, so the
    // quantity check refuses instead; with -5 in stock, the stock message wins.
    const struct {
        const char* why;
        bool stockControl;
        int nponovi;
        Decimal stock;
        Decimal quantity;
        Decimal cost;
        QString message;
    } cases[] = {
        {"new line, 5 in stock, 6 out", true, 0, 5, 6, 60,
         "Prenos zabranjen,stanje skladišta je 001-" + article + " = -1 !"},
        {"saved line, -2 in stock, 1 out", true, 1, -2, 1, 60,
         "Prenos zabranjen,stanje skladišta je 001-" + article + " = -3 !"},
        {"no quantity", true, 0, 5, 0, 60, "Prenos zabranjen,Obavezno unijeti barkod i količinu !"},
        {"no quantity and no stock: the stock comes first", true, 0, -5, 0, 0,
         "Prenos zabranjen,stanje skladišta je 001-" + article + " = -5 !"},
        {"no cost", true, 0, 100, 2, 0, "Prenos zabranjen,nabavna cijena je :0 !"},
        // The cost comes as the card stores it, with four decimals.
        {"a negative cost, stock control off", false, 0, -50, 2, -1.5_d,
         "Prenos zabranjen,nabavna cijena je :-1,5000 !"},
    };
    int key = 0;
    for (const auto& refused : cases) {
        cursorOf("vrobprom0")->revert(true);
        setHeader(true, true, refused.stockControl);
        goods.stock = refused.stock;
        // Every case adds one more price line with the same date, so the cases rely on the line
        // added last being the one that is found.
        setSendingCost(refused.cost);
        enterIssueLine(++key, article, refused.quantity);
        cursors::WorkAreas::current().select("vzaglavlj");
        // The answer must be set up before the call that shows the box. `box` is a reference, and
        // its title and text are read only after the call.
        const test::Shown& box = user.answer(" Ok ");
        EXPECT_FALSE(MEDJUSKLADISNICA(refused.nponovi)) << refused.why;
        EXPECT_EQ(box.title, "Pazite") << refused.why;
        EXPECT_EQ(box.text, refused.message) << refused.why;
        EXPECT_EQ(cursorOf("vrobprom")->recordCount(), 0) << refused.why;
        expectFields("vrobprom0", {{"izlaz_vrij", 0}, {"nabavna_", 0}, {"tip_upd", " "}}, refused.why);
        // A refusal over the cost leaves `vrobprom` current, while the refusals over stock and
        // quantity leave the header current, as it was on entry.
        EXPECT_EQ(cursors::WorkAreas::current().get()->alias(),
                  refused.message.contains(u"nabavna") ? Name("vrobprom") : Name("vzaglavlj"))
            << refused.why;
    }
    // Uses the state that the last case left: stock control off and a stock of -50. A missing code
    // gives the same message as a missing quantity, and the argument may be a logical false
    // instead of 0.
    const test::Shown& box = user.answer(" Ok ");
    enterIssueLine(++key, "", 2);
    EXPECT_FALSE(evaluate("MEDJUSKLADISNICA(.F.)").isTrue());
    EXPECT_EQ(box.text, "Prenos zabranjen,Obavezno unijeti barkod i količinu !");
}

TEST_P(InterWarehouseTransfer, WithoutStockControlANegativeStockGoes) {
    setHeader(false, false, false);
    goods.stock = -10;
    enterIssueLine(7, article, 3);
    // 3 units out of -10 would leave -13, yet the transfer is made, at 3 x 60 = 180.
    EXPECT_TRUE(MEDJUSKLADISNICA(0));
    expectFields("vrobprom", {{"ulaz", 3}, {"iznos", 180}}, "no stock control");
}

TEST_P(InterWarehouseTransfer, ALineChangedAgainRewritesItsReceiptLine) {
    setHeader(true, true);
    enterIssueLine(7, article, 4);
    ASSERT_TRUE(MEDJUSKLADISNICA(0));
    enterIssueLine(8, article, 1); // a second line of the same article has a receipt line of its own
    ASSERT_TRUE(MEDJUSKLADISNICA(0));
    ASSERT_EQ(cursorOf("vrobprom")->recordCount(), 2);

    const cursors::CursorPtr issue = cursorOf("vrobprom0");
    issue->goTop();
    issue->setValue(issue->field("izlaz"), 5);
    // With 1 the receipt line of key 7 is rewritten, not added: the count stays at 2, the amount
    // becomes 5 x 60 = 300 and `tip_upd` is "I", where a new receipt line has "U".
    ASSERT_TRUE(MEDJUSKLADISNICA(1));
    const cursors::CursorPtr receipts = cursorOf("vrobprom");
    ASSERT_EQ(receipts->recordCount(), 2);
    receipts->goTop();
    expectFields("vrobprom", {{"probpromid", 7}, {"ulaz", 5}, {"iznos", 300}, {"tip_upd", "I"}}, "rewritten");
    receipts->skip();
    expectFields("vrobprom", {{"probpromid", 8}, {"ulaz", 1}, {"iznos", 60}}, "the other line");
}

TEST_P(InterWarehouseTransfer, AnArticleWithoutAProductRowHasNoTax) {
    // Only a code that begins like a product's code: "385000000001" is not "3850000000012"'s row.
    const QString other = "3850000000";
    // Without a rate the tax a unit still comes from the two prices: 20 - 16 = 4, and 8 for 2
    // units, although `porez` is 0.
    goods.addPrices(sending, other, documentDate, 10, 20, 16);
    setHeader(true, true);
    enterIssueLine(9, other, 2);
    ASSERT_TRUE(MEDJUSKLADISNICA(0));
    expectFields("vrobprom0", {{"porez", 0}, {"tarifa", "        "}, {"porez_iz", 4}, {"pppv_izlaz", 8}},
                 "issue");
    expectFields("vrobprom", {{"porez", 0}, {"tarifa", "        "}, {"porez_iz", 4}, {"pppv_ulaz", 8}},
                 "receipt");
}

// Runs each `TEST_P` above once per back end; `GetParam` hands the value to `goods`.
INSTANTIATE_TEST_SUITE_P(BothBackEnds, InterWarehouseTransfer,
                         testing::Values(test::BackEnd::Local, test::BackEnd::Postgres), test::backEndName);

} // namespace
} // namespace kelo
