/*
 * Checks how a stored rate text becomes six lines: rate, specific amount, maximum rate, maximum
 * amount, quantity and unit. A text may also refer to an annex or to the world rate (MFN), whole
 * or as a percentage, and the reference is followed through the callbacks that Sources supplies.
 * Further tests cover the scaling used for percentages and the reading and writing of numbers.
 * Results are compared as one line with bars, so empty positions stay visible.
 */
#include "procs/q5PublicFunc/rate_text.h"

#include "tests/support/session_test.h"

#include <map>

namespace kelo::tariffs {
namespace {

/// The six lines, "|" between them.
QString lines(const std::optional<RateText>& rate) {
    // Keeps two outcomes apart: no rate at all gives "(prazno)", a rate with six empty lines gives
    // "|||||".
    return rate ? rate->text().replace(u'\r', u'|') : QString("(prazno)");
}

/// Annex 3 has a rate and a quota rate; annex 4 refers to the world rate, annex 5 to a part of it.
struct Sources {
    QString worldRate = "25";
    // Keyed by annex name and quota flag, so the same annex can hold two rates. The blanks in "7
    // " check that a padded field is trimmed.
    std::map<std::pair<QString, bool>, QString> annexes = {
        {{"PRILOG 3", false}, "7  "}, {{"PRILOG 3", true}, "2+1.5E/100 KG"},
        {{"PRILOG 4", false}, "MFN"}, {{"PRILOG 5", false}, "80% MFN"},
        {{"PRILOG 4", true}, "MFN"},  {{"PRILOG 5", true}, "80% MFN"},
    };
    std::vector<QString> asked;

    RateSources sources() {
        // The callbacks hold this, so the Sources object must outlive them. They read worldRate
        // when called, and a test can change it between two conversions.
        return {.annexRate =
                    [this](const QString& annex, bool quota) {
                        asked.push_back(annex);
                        // Uses find because operator[] would add an empty entry for an unknown
                        // annex.
                        const auto found = annexes.find({annex, quota});
                        return found == annexes.end() ? QString() : found->second;
                    },
                .worldRate = [this] { return worldRate; }};
    }
};

TEST(RateText, StoredRatesGiveTheirSixLines) {
    // In "3,5E/KOM" a single word follows the slash: it lands in the quantity line, and the unit
    // stays empty.
    const struct {
        const char* stored;
        bool quota;
        QString result;
    } cases[] = {
        {"10+20E/100 KG", false, "10|20|||100|KG"},
        {"5 MAX 10+3E/100 KG", false, "5||10|3||"}, // quantity and unit only from the normal part
        {"8 + 2.3 E/100 KG MAX 12 + 4 E", false, "8|2.3|12|4|100|KG"},
        {"20E/100 KG", false, "|20|||100|KG"},
        {"3,5E/KOM", false, "|3,5|||KOM|"},
        {" 12.5 ", false, "12.5|||||"},
        {"MAX 10", false, "||10|||"},
        {"10 MAX 3E", false, "10|||3||"},
        {"sl", false, "0|||||"},
        {"SLOBODNO", true, "0|||||"},
        {"", false, "(prazno)"},
        {"   ", true, "(prazno)"},
        {"PRILOG 3", false, "7|||||"},
        {"prilog 3", true, "2|1.5|||100|KG"},
        {"PRILOG 9", false, "(prazno)"}, // an annex without a rate for the number
        {"10 (3)", false, "10|||||"},
        {"10 (3)", true, "2|1.5|||100|KG"},
        {"MFN", true, "25|||||"},
        {"PRILOG 4", false, "25|||||"},
        {"50% MFN", false, " 12,50|||||"},
        {"12.5% MFN", false, "  3,10|||||"}, // 25 x 0.125 = 3.125, to one decimal 3.1
        {"12,5 % MFN", false, "  3,10|||||"},
        {"PRILOG 5", false, " 20,00|||||"},
    };
    for (const auto& [stored, quota, result] : cases) {
        Sources sources;
        EXPECT_EQ(lines(rateTextOf(stored, quota, sources.sources())), result) << stored << " " << quota;
    }
}

TEST(RateText, AnnexesAreNamedFromTheText) {
    Sources sources;
    rateTextOf("PRILOG  3 ", false, sources.sources());
    rateTextOf("10 ( 3 )", true, sources.sources());
    rateTextOf("10 (3)", false, sources.sources()); // without the quota the rate before the bracket holds
    // Three conversions but two entries: the last one never asks for an annex. Extra blanks in the
    // text must not reach the name.
    EXPECT_EQ(sources.asked, (std::vector<QString>{"PRILOG 3", "PRILOG 3"}));
}

TEST(RateText, TheWorldRateIsPartedWithAllItsLines) {
    Sources sources;
    sources.worldRate = "10+20E/100 KG MAX 30";
    // The amounts 10, 20 and 30 are halved, while quantity and unit are copied. The missing
    // maximum amount stays empty and does not become 0,00.
    EXPECT_EQ(lines(rateTextOf("50% MFN", false, sources.sources())), "  5,00| 10,00| 15,00||100|KG");
    sources.worldRate = "";
    // Part of an empty world rate still has its six lines, all empty; the whole of it, below, is
    // no rate.
    EXPECT_EQ(lines(rateTextOf("50% MFN", false, sources.sources())), "|||||");
    EXPECT_EQ(lines(rateTextOf("MFN", false, sources.sources())), "(prazno)");
}

/// Errors are raised in a session.
using RateTextErrors = test::SessionTest;

TEST_F(RateTextErrors, AWorldRateThatLeadsBackToItselfIsAnError) {
    // The first two lead back directly, the others through an annex whose quota entry is MFN or
    // 80% MFN. Without a check the references would be followed endlessly.
    for (const char* worldRate : {"MFN", "50% MFN", "PRILOG 4", "PRILOG 5"}) {
        Sources sources;
        sources.worldRate = worldRate;
        EXPECT_EQ(test::errorOf([&] { rateTextOf("MFN", true, sources.sources()); }).number,
                  errors::badArgument)
            << worldRate;
    }
}

TEST(RateText, MfnWithoutANumberBeforeAPercentIsNoughtPercentOfIt) {
    Sources sources;
    sources.worldRate = "10+20E/100 KG MAX 30";
    // None of these has a number followed by a percent sign before MFN, so the coefficient is 0,
    // not 1.
    for (const char* stored : {"5 MFN", "% MFN", "X% MFN", "PO MFN"})
        EXPECT_EQ(lines(rateTextOf(stored, false, sources.sources())), "  0,00|  0,00|  0,00||100|KG")
            << stored;
}

TEST(RateText, ScalingRoundsToOneDecimalAndWritesTwo) {
    const struct {
        QString rate;
        const char* coefficient;
        QString result;
    } cases[] = {
        {"10\r20\r\r\r100\rKG", "0.333", "  3,30|  6,70|||100|KG"}, // 3.33 and 6.66
        {"0.25\r\r12,5\r1\r\r", "1", "  0,30|| 12,50|  1,00||"},    // halves away from zero
        {"999\r", "2", "1998,00|||||"},                             // wider than the picture, not lost
        {"-4\r", "0.5", " -2,00|||||"},
        {"", "3", "|||||"},
    };
    // The coefficient is parsed from text to keep it an exact decimal.
    for (const auto& [rate, coefficient, result] : cases)
        EXPECT_EQ(lines(scaledRateText(RateText::of(rate), *Decimal::parse(QString(coefficient)))), result)
            << rate.toStdString();
}

TEST(RateText, NumbersReadWithPointOrComma) {
    EXPECT_EQ(rateNumber(u" 12,50"), 12.5_d);
    EXPECT_EQ(rateNumber(u"12.5"), 12.5_d);
    EXPECT_EQ(rateNumber(u""), 0_d);
    EXPECT_EQ(rateNumber(u"SL"), 0_d);
    // As a binary double 2.675 lies just below the half and would give 2,67; the decimal type
    // rounds it up to 2,68. The arguments are total width and decimals.
    EXPECT_EQ(fixedNumber(2.675_d, 10, 2), "      2,68");
    EXPECT_EQ(fixedNumber(1.5069_d, 12, 6), "    1,506900");
}

} // namespace
} // namespace kelo::tariffs
