/*
 * Checks the excise on cars in two steps. `bracketExcise` turns a base into a progressive amount;
 * `carExcise` takes a percentage off it and, for a used vehicle, applies a multiple and then the
 * same percentage once more. The cases hold exact decimals, so a shifted bracket, multiple or
 * rounding step shows as a failing row.
 */
#include "procs/q5PublicFunc/car_excise.h"

#include "tests/support/session_test.h"

namespace kelo::tariffs {
namespace {

TEST(CarExcise, TheBracketsAreProgressive) {
    // Up to 50,000 the rate is 13 %, and a higher rate applies only to the part above its
    // threshold. The 15,500 below is what 100,000 pays: 6,500 + 18 % of 50,000.
    const std::pair<Decimal, Decimal> cases[] = {
        {-5, 0},
        {0, 0},
        {0.4_d, 0},
        {10'001, 1300.13_d},
        {50'000, 6'500},
        {50'000.4_d, 6'500},      // the base is rounded to a whole number first
        {50'000.5_d, 6'500.18_d}, // 50,001: 6,500 + 18 % of 1
        {120'000, 20'100},        // 15,500 + 23 % of 20,000
        {200'000, 41'000},
        {333'333, 90'833.19_d}, // 76,500 + 43 % of 33,333
        {350'000, 98'000},
        {400'000, 122'000}, // 98,000 + 48 % of 50,000
    };
    for (const auto& [base, excise] : cases)
        EXPECT_EQ(bracketExcise(base), excise) << base.toString().toStdString();
}

TEST(CarExcise, UsedVehiclesPayAMultipleAndAreReducedTwice) {
    // For 120,000 the brackets give 20,100, so 30,150 stands for the multiple 1.5 and 40,200 for
    // 2. With 87032390 the vehicle's last value decides: 1600 still takes 1.5, 1601 takes 2.
    const struct {
        Vehicle vehicle;
        Decimal base;
        Decimal reduction;
        Decimal excise;
    } cases[] = {
        {{"87032190", false, 0}, 120'000, 0, 20'100},
        {{"87032190", true, 0}, 120'000, 0, 30'150},
        {{"87032190", false, 0}, 120'000, 10, 18'090},
        {{"87032190", true, 0}, 120'000, 10, 24'421.50_d}, // 18,090 x 1.5 = 27,135, less 10 %
        {{" 8711209810 ", true, 0}, 120'000, 0, 30'150},
        {{"87032390", true, 1600}, 120'000, 0, 30'150},
        {{"87032390", true, 1601}, 120'000, 0, 40'200},
        {{"87033290", true, 1200}, 120'000, 0, 30'150},
        {{"87032490", true, 1200}, 120'000, 0, 40'200},
        // the lists are texts: a number found inside one counts, as 87039090 inside 8703909020
        {{"87039090", true, 1200}, 120'000, 0, 30'150},
        {{"871120", true, 1200}, 120'000, 0, 30'150},
        {{"87034090", true, 1200}, 120'000, 0, 40'200},
        {{"", true, 1200}, 120'000, 0, 40'200},
        // 1,300.13 less 12.5 % = 1,137.61375 → 1,137.61; twice that less 12.5 % = 1,990.8175 → 1,990.82
        {{"87032490", false, 0}, 10'001, 12.5_d, 1137.61_d},
        {{"87032490", true, 0}, 10'001, 12.5_d, 1990.82_d},
    };
    for (const auto& [vehicle, base, reduction, excise] : cases)
        EXPECT_EQ(carExcise(vehicle, base, reduction), excise)
            << vehicle.tariffNumber.toStdString() << " " << vehicle.used << " "
            << base.toString().toStdString();
}

} // namespace
} // namespace kelo::tariffs
