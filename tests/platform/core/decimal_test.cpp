/*
 * Checks decimal arithmetic at its edges with fixed cases, then compares 500 random operand pairs
 * with Python's decimal module.
 */
#include "tests/support/session_test.h"

#include <QRandomGenerator>

namespace kelo {
namespace {

using DecimalTest = test::SessionTest;

TEST_F(DecimalTest, RoundsHalfAwayFromZero) {
    // A binary double holds 1.005 as slightly less and would give 1.00. A result of zero loses its
    // sign, and negative decimals round left of the point: 1250 at -2 is 12.5 hundreds, so 1300.
    const std::tuple<Decimal, int, const char*> cases[] = {
        {1.005_d, 2, "1.01"},  {2.675_d, 2, "2.68"}, {-2.675_d, 2, "-2.68"}, {2.674999_d, 2, "2.67"},
        {-0.004_d, 2, "0.00"}, {7, 2, "7.00"},       {1250, -2, "1300"},     {1250, -90, "0"},
    };
    for (const auto& [number, decimals, expected] : cases)
        EXPECT_EQ(number.rounded(decimals).toString(), expected);
}

TEST_F(DecimalTest, ReportsWhatItCannotHold) {
    EXPECT_EQ(test::errorOf([] { 1e30_d * 1e30_d; }).number, errors::numericOverflow);
    EXPECT_EQ(test::errorOf([] { Decimal(2).power(100000); }).number, errors::numericOverflow);
    EXPECT_EQ(test::errorOf([] { (3e9_d).toInt(); }).number, errors::numericOverflow);
    EXPECT_EQ(test::errorOf([] { 1_d / 0.00_d; }).number, errors::divisionByZero);
    for (const char16_t* text : {u"", u"-", u".", u"1x", u"1.2.3", u"1e"})
        EXPECT_FALSE(Decimal::parse(text));
    EXPECT_EQ(Decimal::fromDouble(0.1 + 0.7).toString(), "0.7999999999999999");
}

TEST_F(DecimalTest, AgreesWithPythonOnRandomOperands) {
    // The fixed seed repeats the same operands on each run, so a failing row can be reproduced.
    QRandomGenerator random(1);
    const auto operand = [&] {
        // The upper bound is exclusive and at least 2, so units is at least 1 and no division by
        // zero occurs. The random shift mixes small and large sizes.
        const qint64 units = random.bounded(qint64(1), qint64(2) << random.bounded(56));
        return Decimal::fromUnits(random.bounded(2) ? units : -units, random.bounded(4, 15));
    };
    QStringList rows;
    for (int i = 0; i < 500; ++i) {
        const Decimal a = operand();
        const Decimal b = operand();
        const Decimal results[] = {a, b, a + b, a * b, (a / b).rounded(6), a % b, a < b ? 1 : 0};
        QStringList row;
        for (const Decimal& result : results)
            row.append(result.toString());
        rows.append(row.join(u' '));
    }
    // Python's remainder takes the sign of the dividend, and (a % b + b) % b turns it to the
    // divisor's: -7 and 3 give 2. Differing rows are printed before the count, so exactly "500"
    // means full agreement.
    EXPECT_EQ(test::runPython(R"(
import sys
from decimal import *
setcontext(Context(prec=80, rounding=ROUND_HALF_UP))
for row in sys.argv[1:]:
    a, b, *ours = map(Decimal, row.split())
    if ours != [a + b, a * b, (a / b).quantize(Decimal('1e-6')), (a % b + b) % b, int(a < b)]:
        print(row)
print(len(sys.argv) - 1)
)",
                              rows),
              "500\n");
}

} // namespace
} // namespace kelo
