/*
 * Checks how `getcijena_c_kupac` finds what was agreed with a customer for an article, a day and a
 * warehouse. Each test of the fixture stores contracts and their items, calls the function and
 * reads the answer from the cursor `cc_kupac`; the return value only tells whether something was
 * found. The tests cover units, promotions, price lists, groups and the choice between two
 * contracts. The last one shows that a local database gives no customer prices.
 */
#include "platform/cursors/work_areas.h"
#include "platform/expr/expression.h"
#include "procs/q5PublicFunc/customer_prices.h"
#include "tests/procs/support/price_tables.h"
#include "tests/support/screen_driver.h"

namespace kelo {
namespace {

const QString article = "3850000000011";
const QString customer = "1200001";
// The day lies inside the contracts' year and inside the promotion of June used below.
const QDate day(2026, 6, 15);

TEST(CustomerContracts, AUnitListCoversWholeCodesOnly) {
    // Codes in a list are separated by carriage returns and compared whole, since a search in the
    // text would find 1 inside 01. A blank list covers every unit.
    const struct {
        const char* list;
        const char* unit;
        bool covered;
    } cases[] = {
        {"011\r01", "01", true}, {"011\r01", "1", false}, {"011\r01", "011", true}, {"", "7", true},
        {"   ", "7", true},      {"02", "01", false},     {"01\r", "01", true},
    };
    for (const auto& [list, unit, covered] : cases)
        EXPECT_EQ(contracts::coversUnit(list, unit), covered) << list << " " << unit;
    // The key of a group begins with the keys of its ancestors, so 001 contains 001002 and 002
    // does not; trailing spaces are ignored.
    EXPECT_TRUE(contracts::isGroupOrAncestor("001", "001002"));
    EXPECT_TRUE(contracts::isGroupOrAncestor("001002 ", "001002"));
    EXPECT_FALSE(contracts::isGroupOrAncestor("002", "001002"));
    EXPECT_TRUE(contracts::listsUnitsBefore("01", ""));
}

/// Contracts of one customer for an article of group G11 (under G1), in a warehouse of unit 01.
class CustomerPrices : public test::ScreenTest {
protected:
    // Warehouse 001 is in unit 01 and warehouse 005 in unit 1, two codes of which one contains the
    // other. The keys 001 and 001002 make G11 a child of G1, and price list C01 has 80 and 110 for
    // the article.
    CustomerPrices() {
        test::createPriceTables(data);
        data.add("skladist", {"001", 1, 0, "C01", "Prodavaonica 1", "01"});
        data.add("skladist", {"005", 1, 0, "C01", "Prodavaonica 5", "1"});
        data.add("proizvod", {article, "Čokolada", 25, 90, 125, QDate(2026, 3, 1), "", "G11"});
        data.add("grupa", {"G1", "001", "Slatkiši"});
        data.add("grupa", {"G11", "001002", "Čokolade"});
        data.add("cjen_sta", {"C01", article, 80, 110});
    }

    // A contract runs through the whole of 2026, and an empty `units` makes it hold for every
    // unit.
    void contract(const char* guid, const char* units, QDate signedOn = {2026, 1, 5}) {
        data.add("jn_ugozag",
                 {guid, customer, QDate(2026, 1, 1), QDate(2026, 12, 31), signedOn, units, "P-1"});
    }

    // What a test leaves out stays zero or empty and counts as not agreed. The tests give an item
    // either an article or a group.
    struct Item {
        const char* guid;
        QString article;
        QString group;
        int wholesale = 0, retail = 0;
        Decimal discount;
        const char* priceList = "";
        int promotionPrice = 0;
        Decimal promotionDiscount;
        QDate from, to;
    };
    void item(const Item& item) {
        // Dates that were left out are stored as null, which means that the item has no promotion
        // window.
        data.add("c_kupac", {item.guid, item.article, item.group, item.wholesale, item.retail, item.discount,
                             item.priceList, item.promotionPrice, item.promotionDiscount,
                             item.from.isValid() ? Value(item.from) : Value::null(),
                             item.to.isValid() ? Value(item.to) : Value::null(), "Naša čokolada"});
    }

    /// The first row of `cc_kupac`: kind, article, wholesale and retail price, discount.
    static QString firstRow() {
        // The kind is a space for an ordinary item and A for a running promotion, so the text of
        // an ordinary one begins with a space.
        return evaluate("cc_kupac.ctip + '|' + ALLTRIM(cc_kupac.barkod) + '|' + "
                        "ALLTRIM(STR(cc_kupac.vp_cijena, 12, "
                        "2)) + '|' + ALLTRIM(STR(cc_kupac.mp_cijena, 12, 2)) + '|' + "
                        "ALLTRIM(STR(cc_kupac.rabat, 6, "
                        "2))")
            .text();
    }

    test::RuleTables data{test::BackEnd::Postgres};
};

TEST_F(CustomerPrices, OnlyWholeUnitCodesQualify) {
    contract("K1", "011\r01");
    item({.guid = "K1", .article = article, .wholesale = 70, .retail = 95, .discount = 3});
    EXPECT_EQ(getcijena_c_kupac(article, customer, day, "001"), 1);
    EXPECT_EQ(firstRow(), " |3850000000011|70,00|95,00|3,00");
    // Without a match the cursor still gets a row, with the article and zero amounts.
    EXPECT_EQ(getcijena_c_kupac(article, customer, day, "005"), 0);
    EXPECT_EQ(firstRow(), " |3850000000011|0,00|0,00|0,00");
    // Neither another customer nor the day after the contract's end finds anything.
    EXPECT_EQ(getcijena_c_kupac(article, "1200002", day, "001"), 0);
    EXPECT_EQ(getcijena_c_kupac(article, customer, QDate(2027, 1, 1), "001"), 0);
}

TEST_F(CustomerPrices, APromotionDiscountWithoutAPromotionPrice) {
    contract("K1", "");
    // While the promotion runs, the item's own price of 70 and discount of 3 are left aside: the
    // prices are 0 and the discount is 5.
    item({.guid = "K1",
          .article = article,
          .wholesale = 70,
          .discount = 3,
          .promotionDiscount = 5,
          .from = {2026, 6, 1},
          .to = {2026, 6, 30}});
    EXPECT_EQ(getcijena_c_kupac(article, customer, day, "001"), 1);
    EXPECT_EQ(firstRow(), "A|3850000000011|0,00|0,00|5,00");
    // The name is that of the product, not the "Naša čokolada" which the item carries.
    EXPECT_EQ(evaluate("ALLTRIM(cc_kupac.akonto) + ALLTRIM(cc_kupac.Idpredmeta) + ALLTRIM(cc_kupac.Naziv)"),
              Value("1200001P-1Čokolada"));
    // Outside its window the item is an article item like any other.
    EXPECT_EQ(getcijena_c_kupac(article, customer, QDate(2026, 7, 1), "001"), 1);
    EXPECT_EQ(firstRow(), " |3850000000011|70,00|0,00|3,00");
}

TEST_F(CustomerPrices, AnArticleItemWithoutAPriceTakesItsPriceList) {
    contract("K1", "");
    // Both prices come from list C01, while the discount of 2 remains that of the item.
    item({.guid = "K1", .article = article, .discount = 2, .priceList = "C01"});
    EXPECT_EQ(getcijena_c_kupac(article, customer, day, "001"), 1);
    EXPECT_EQ(firstRow(), " |3850000000011|80,00|110,00|2,00");
}

TEST_F(CustomerPrices, TheDeeperGroupWins) {
    contract("K1", "");
    // G1 and G11 both contain the article, and the deeper one gives 6. G2 has the largest discount
    // but does not contain the article, so neither the size of a discount nor the order of the
    // rows decides.
    item({.guid = "K1", .group = "G1", .discount = 4, .priceList = "C01"});
    item({.guid = "K1", .group = "G11", .discount = 6, .priceList = "C01"});
    item({.guid = "K1", .group = "G2", .discount = 9, .priceList = "C01"});
    EXPECT_EQ(getcijena_c_kupac(article, customer, day, "001"), 1);
    EXPECT_EQ(firstRow(), " |3850000000011|80,00|110,00|6,00");
}

TEST_F(CustomerPrices, AContractForTheUnitComesBeforeOneForEveryUnit) {
    // K1 is stored first and signed later, yet K2 wins because it names the unit.
    contract("K1", "", QDate(2026, 5, 1));
    contract("K2", "01", QDate(2026, 1, 1));
    item({.guid = "K1", .article = article, .wholesale = 71});
    item({.guid = "K2", .article = article, .wholesale = 72});
    EXPECT_EQ(getcijena_c_kupac(article, customer, day, "001"), 1);
    EXPECT_EQ(firstRow(), " |3850000000011|72,00|0,00|0,00"); // no price list for the retail price
}

TEST(CustomerPricesLocally, TheLocalDatabaseHasNone) {
    const test::Sandbox sandbox;
    const Session session;
    test::RuleTables data{test::BackEnd::Local};
    test::createPriceTables(data);
    // A cursor of the same name but another structure is open before the call. The missing `ctip`
    // shows afterwards that the call did not put its own cursor in this place.
    cursors::WorkAreas::current().open(tables::Table::inMemory({{.name = "barkod", .width = 13}}),
                                       Name("cc_kupac"));
    EXPECT_EQ(evaluate("getcijena_c_kupac('3850000000011', '1200001', DATE(), '001')"), Value(0));
    const cursors::CursorPtr earlier = cursors::cursorOf(Name("cc_kupac"));
    EXPECT_EQ(earlier->recordCount(), 0);
    EXPECT_EQ(earlier->findField(Name("ctip")), -1);
}

} // namespace
} // namespace kelo
