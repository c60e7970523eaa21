#include "procs/kelofunc/amount_in_words.h"

#include "platform/expr/expression.h"
#include "tests/support/session_test.h"

namespace kelo {
namespace {

using AmountInWords = test::SessionTest;

TEST_F(AmountInWords, SpellsEachGroupWithTheEndingOfItsUnitWord) {
    const struct {
        const char* amount;
        const char* words;
    } cases[] = {
        {"1234.56", "jednatisućadvijestotridesetćetiri Kn i 56 Lp"},
        {"1", "jedna Kn i 00 Lp"},
        {"2", "dvije Kn i 00 Lp"},
        {"14", "ćetrnaest Kn i 00 Lp"},
        {"21", "dvadesetjedna Kn i 00 Lp"},
        {"22.10", "dvadesetdvije Kn i 10 Lp"},
        {"40", "ćetrdeset Kn i 00 Lp"},
        {"300", "tristo Kn i 00 Lp"},
        {"400", "ćetiristo Kn i 00 Lp"},
        {"600", "šesto Kn i 00 Lp"},
        {"999", "devetstodevedesetdevet Kn i 00 Lp"},
        {"1000", "jednatisuća Kn i 00 Lp"},
        {"2000", "dvijetisuće Kn i 00 Lp"},
        {"3000", "tritisuće Kn i 00 Lp"},
        {"4000", "ćetiritisuće Kn i 00 Lp"},
        {"5000", "pettisuća Kn i 00 Lp"},
        {"11000", "jedanaesttisuća Kn i 00 Lp"},
        {"13000", "trinaesttisuća Kn i 00 Lp"},
        {"100000", "stotisuća Kn i 00 Lp"},
        {"1000000", "jedanmilijun Kn i 00 Lp"},
        {"2000000", "dvamilijuna Kn i 00 Lp"},
        {"7000000", "sedammilijuna Kn i 00 Lp"},
        {"1001001", "jedanmilijunjednatisućajedna Kn i 00 Lp"},
        {"2002002", "dvamilijunadvijetisućedvije Kn i 00 Lp"},
        {"1000000000", "jednamilijarda Kn i 00 Lp"},
        {"2000000000", "dvijemilijarde Kn i 00 Lp"},
        {"4000000000", "ćetirimilijarde Kn i 00 Lp"},
        {"5000000000", "petmilijardi Kn i 00 Lp"},
        {"13000000000", "trinaestmilijardi Kn i 00 Lp"},
        {"1000000000000", "jedanbilijun Kn i 00 Lp"},
        {"2000000000000", "dvabilijuna Kn i 00 Lp"},
        {"999999999999999.99",
         "devetstodevedesetdevetbilijunadevetstodevedesetdevetmilijardidevetstodevedesetdevetmilijuna"
         "devetstodevedesetdevettisućadevetstodevedesetdevet Kn i 99 Lp"},
        {"0.50", "  Kn i 50 Lp"},
        {"0", "  Kn i 00 Lp"},
        {"-7.05", "sedam Kn i 05 Lp"},
        {"1.005", "jedna Kn i 01 Lp"},
        {"2.675", "dvije Kn i 68 Lp"},
    };
    for (const auto& [amount, words] : cases)
        EXPECT_EQ(evaluate(QString("BtoS(%1)").arg(amount)), Value(words)) << amount;
}

TEST_F(AmountInWords, RefusesAmountsOfFifteenWholeDigitsAndMore) {
    for (const char* amount : {"1000000000000000", "-1000000000000000", "999999999999999.995"})
        EXPECT_EQ(test::errorOf([&] { amountInWords(*Decimal::parse(QString(amount))); }).number,
                  errors::numericOverflow)
            << amount;
}

} // namespace
} // namespace kelo
