#include "procs/q5PublicFunc/levies.h"

#include "tests/support/session_test.h"

namespace kelo::tariffs {
namespace {

TEST(Levies, TheSmallerOfLevyAndSupplementIsCharged) {
    const Decimal euro = 7.5345_d;
    const struct {
        const char* why;
        QString rate; // six lines
        Decimal netWeight;
        Decimal customsBase;
        Decimal euroRate;
        QString levy; // four lines, "|" between them
    } cases[] = {
        // 20 x 7.5345 / 100 = 1.50690 a kilogram; 250 kg: 376.725, half away from zero
        {"levy alone", "10\r20\r\r\r100\rKG", 250, 5000, euro,
         "     20,00|E        100 KG     |    376,73|    1,506900"},
        // the supplement 5000 x (15 - 10) / 100 = 250.00 is smaller
        {"supplement smaller", "10\r20\r15\r\r100\rKG", 250, 5000, euro,
         "      5,00|%  MAX 15,00        |    250,00|    5,000000"},
        // 7534.60 x 5 / 100 = 376.73, the levy's amount: on a tie the levy wins
        {"tie", "10\r20\r15\r\r100\rKG", 250, 7534.6_d, euro,
         "     20,00|E        100 KG     |    376,73|    1,506900"},
        // no weight, so no levy: only the supplement 1000 x (10 - 5) / 100
        {"supplement alone", "5\r3\r10\r\r100\rKG", 0, 1000, euro,
         "      5,00|%  MAX 10,00        |     50,00|    5,000000"},
        {"neither", "5\r3\r\r\r100\rKG", 0, 1000, euro,
         "      0,00|                    |      0,00|    0,000000"},
        // 1.7 x 7.53455 / 100 = 0.12808735, to 6 decimals 0.128087; x 100000 = 12808.70 (12808.74 unrounded)
        {"rate to 6 decimals first", "\r1.7\r\r\r100\rKG", 100000, 0, 7.53455_d,
         "      1,70|E        100 KG     |  12808,70|    0,128087"},
        // without a quantity there is no levy by weight; a maximum below the duty gives no supplement
        {"no quantity", "10\r20\r8\r\r\r", 250, 5000, euro,
         "      0,00|                    |      0,00|    0,000000"},
        {"long unit cut to 20", "0\r2,5\r\r\r1\rKOMADA PAR", 3, 0, 2,
         "      2,50|E          1 KOMADA |     15,00|    5,000000"},
    };
    for (const auto& [why, rate, netWeight, customsBase, euroRate, levy] : cases)
        EXPECT_EQ(levyOf(RateText::of(rate), netWeight, customsBase, euroRate).text().replace(u'\r', u'|'),
                  levy)
            << why;
}

TEST(Levies, OnlyASpecificAmountChargesALevy) {
    EXPECT_TRUE(hasSpecificAmount(RateText::of("10\r20\r\r\r100\rKG")));
    EXPECT_FALSE(hasSpecificAmount(RateText::of("10\r\r15\r\r\r")));
    EXPECT_FALSE(hasSpecificAmount(RateText::of("10\r0,00\r15\r\r100\rKG")));
}

} // namespace
} // namespace kelo::tariffs
