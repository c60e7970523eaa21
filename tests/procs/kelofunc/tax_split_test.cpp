/*
 * Runs GETPOREZ through the expression evaluator, so the conversion of its arguments is tested
 * along with the arithmetic. Kind 0 gives the tax contained in a gross amount and kind 1 the rest
 * of it; kind 2 gives the tax on a net amount and kind 3 the two together. A second test covers a
 * zero amount and kinds outside 0 to 3.
 */
#include "procs/kelofunc/tax_split.h"

#include "platform/expr/expression.h"
#include "tests/support/session_test.h"

namespace kelo {
namespace {

using TaxSplit = test::SessionTest;

TEST_F(TaxSplit, EachKindRoundsToCentsWithHalvesAwayFromZero) {
    // Amounts and rates are pasted into the expression as texts and the results are parsed as
    // decimals, so the test itself brings in no binary fraction.
    const struct {
        int kind;
        const char* amount;
        const char* rate;
        const char* result;
    } cases[] = {
        {0, "125.00", "25", "25.00"}, // 125 × 25 / 125
        {1, "125.00", "25", "100.00"},
        {2, "100.00", "25", "25.00"},
        {3, "100.00", "25", "125.00"},
        {0, "113.00", "13", "13.00"},
        {1, "113.00", "13", "100.00"},
        {0, "10.05", "5", "0.48"},  // 50.25 / 105 = 0.4785…
        {1, "10.05", "5", "9.57"},  // 1005 / 105 = 9.5714…
        {0, "0.63", "25", "0.13"},  // 15.75 / 125 = 0.126
        {0, "0.05", "100", "0.03"}, // 0.025
        {1, "0.03", "100", "0.02"}, // 0.015
        {1, "-0.03", "100", "-0.02"},
        {2, "1.10", "5", "0.06"},  // 0.055, which a binary fraction holds as slightly less
        {2, "0.10", "25", "0.03"}, // 0.025
        {2, "-0.10", "25", "-0.03"},
        {2, "2.01", "25", "0.50"}, // 0.5025
        {3, "1.30", "5", "1.37"},  // 1.365, which a binary fraction holds as slightly less
        {3, "10.00", "25.5", "12.55"},
        {3, "0.02", "25", "0.03"}, // 0.025
        {2, "100.00", "0", "0.00"},
        {1, "100.00", "0", "100.00"},
    };
    for (const auto& [kind, amount, rate, result] : cases)
        EXPECT_EQ(evaluate(QString("GETPOREZ(%1, %2, %3)").arg(kind).arg(amount, rate)),
                  Value(*Decimal::parse(QString(result))))
            << kind << " " << amount << " " << rate;
}

TEST_F(TaxSplit, NoAmountGivesZeroAndAnUnknownKindFalse) {
    // The zero amount is decided before the kind: 7 is no valid kind, yet the answer is 0 and not
    // false.
    EXPECT_EQ(evaluate("GETPOREZ(7, 0, 25)"), Value(0));
    EXPECT_EQ(evaluate("GETPOREZ(1, 0, 25)"), Value(0));
    EXPECT_EQ(evaluate("GETPOREZ(4, 100, 25)"), Value(false));
    EXPECT_EQ(evaluate("GETPOREZ(-1, 100, 25)"), Value(false));
    // A fraction is not cut to a whole kind, so 1.5 does not pass as 1, while 1.00 does.
    EXPECT_EQ(evaluate("GETPOREZ(1.5, 100, 25)"), Value(false));
    EXPECT_EQ(evaluate("GETPOREZ(-0.5, 100, 25)"), Value(false));
    EXPECT_EQ(evaluate("GETPOREZ(1.00, 125, 25)"), Value(100));
    // A logical false counts as kind 0: 125 × 25 / 125 = 25.
    EXPECT_EQ(evaluate("GETPOREZ(.F., 125, 25)"), Value(25));
}

} // namespace
} // namespace kelo
