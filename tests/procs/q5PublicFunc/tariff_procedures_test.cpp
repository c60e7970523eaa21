/*
 * Checks customs tariff lookups, import levies and car excise by calling the procedures by name in
 * script expressions, as scripts do. The fixture fills the customs tables of the chosen back end,
 * and single tests add or change rows before they evaluate. A rate found in the tariff or an annex
 * comes back as a text of fields separated by CR, which the levy procedure takes as its input.
 * Some procedures also leave cursors open or set a variable, and the tests read these after the
 * call, so the order of statements matters. Each test runs once on the local engine and once on
 * PostgreSQL.
 */
#include "platform/cursors/work_areas.h"
#include "platform/expr/expression.h"
#include "platform/script/script.h"
#include "procs/q5PublicFunc/car_excise.h"
#include "procs/q5PublicFunc/levies.h"
#include "procs/q5PublicFunc/tariff_rates.h"
#include "tests/procs/support/customs_tables.h"
#include "tests/support/screen_driver.h"

namespace kelo {
namespace {

/// The tariff, its annexes, exchange rates and excise reductions in the directory database `korvel`, on the
/// local engine and on PostgreSQL, read by scripts through the procedures' names.
class TariffProcedures : public test::ScreenTest, public testing::WithParamInterface<test::BackEnd> {
protected:
    // After the number come the world rate and the texts read for 'EU' and 'CEFTA'. Such a text
    // may be a rate, empty, a pointer to an annex, or MFN for the world rate, whole or in part:
    // "50% MFN" of 15 gives 7.50. The rows entered here also fix the keys that a later test uses.
    TariffProcedures() {
        customs.addTariff({"87032190", "25", "10 (3)", "MFN", true, true});
        customs.addTariff({"02011000", "12+30E/100 KG MAX 20", "PRILOG 3", "", false, false});
        customs.addTariff({"02015000", "15", "prilog 3", "50% MFN", false, false});
        customs.addTariff({"87032390", "20", "", "", true, true});
        customs.addTariff({"87032490", "12.5", "", "", true, false});
        customs.addTariff({"99999999", "MFN", "", "", false, false});
        customs.addAnnex("PRILOG 30", "", "66", "66"); // not annex 3, though it begins like it
        customs.addAnnex("PRILOG 3", "0202", "99", "99");
        customs.addAnnex("PRILOG 3", "02011000 do 02013000", "5+10E/100 KG", "0+2E/100 KG");
        // A blank number covers what the other rows of the annex leave over: 02015000 lies past
        // the range above and gets 7, or 1 from the second rate.
        customs.addAnnex("PRILOG 3", "", "7", "1");
        // There is no row for 978, the euro, so a levy is refused until a test adds one.
        customs.addExchangeRate("840", "6.5");
        customs.addExciseReduction("1000", "10");
        customs.addExciseReduction("2000", "12.5");
    }

    /// A text result with "|" for CR.
    static QString lines(const QString& expression) {
        return QString(evaluate(expression).text()).replace(u'\r', u'|');
    }

    test::CustomsTables customs{GetParam()};
};

TEST_P(TariffProcedures, TheRateTextFollowsSectionPreferenceAndQuota) {
    // The fields are the percentage, the euro amount, the maximum, one that stays empty in these
    // cases, and the quantity and unit the amount is for: "12+30E/100 KG MAX 20" gives 12, 30, 20,
    // nothing, 100 and KG.
    const QString worldRate = "12|30|20||100|KG";
    const QString annexRange = "5|10|||100|KG";
    // The arguments are the tariff number, the section, the preference code and the quota flag.
    // Without a code, or with one such as 6031, even 'EU' gets the world rate. The flag takes the
    // second annex rate, also where a rate only refers to the annex: "10 (3)" gives 10 without it
    // and 1 from annex 3 with it. Codes 2202 and 2204 with the flag fall back to the world rate.
    const struct {
        const char* call;
        QString result;
    } cases[] = {
        {"f_tardav('02011000', 'EU', '1000', .F.)", annexRange},
        {"f_tardav('02011000', 'eu ', '1000', .T.)", "0|2|||100|KG"},
        {"f_tardav('02011000', '', '1000', .F.)", worldRate},
        {"f_tardav('02011000', 'EU', '', .F.)", worldRate},
        {"f_tardav('02011000', 'EU', '6031', .F.)", worldRate},
        {"f_tardav('02011000', 'EU', '6120 ', .F.)", worldRate},
        {"f_tardav('02011000', 'EU', '603', .F.)", worldRate}, // found inside "6010 6020 6031 ..."
        {"f_tardav('02011000', 'EU', '6040', .F.)", annexRange},
        {"f_tardav('02011000', 'EU', '2204', .F.)", annexRange},
        {"f_tardav('02011000', 'EU', '2204', .T.)", worldRate},
        {"f_tardav('02011000', 'EU', '2202', .T.)", worldRate},
        {"f_tardav('02011000', 'CEFTA', '1000', .F.)", ""},
        {"f_tardav('02015000', 'EU', '1000', .F.)", "7|||||"}, // past the range: the row for every number
        {"f_tardav('02015000', 'EU', '1000', .T.)", "1|||||"},
        {"f_tardav('02015000', 'CEFTA', '1000', .F.)", "  7,50|||||"},
        {"f_tardav('87032190', 'EU', '1000', .F.)", "10|||||"},
        {"f_tardav('87032190', 'EU', '1000', .T.)", "1|||||"},
        {"f_tardav(' 87032190 ', 'CEFTA', '1000', .T.)", "25|||||"},
        {"f_tardav('0201', 'EU', '1000', .F.)", "nema"}, // a part of a number is no number
        {"f_tardav('', 'EU', '1000', .F.)", "nema"},
        {"f_tardav(\"x' OR '1'='1\", 'EU', '1000', .F.)", "nema"},
    };
    for (const auto& [call, result] : cases)
        EXPECT_EQ(lines(call), result) << call;
}

TEST_P(TariffProcedures, TheTariffRowAndTheAnnexStayOpen) {
    // This call has to come first: it leaves ccartar and ckvo2002 on the rows it used, and the
    // next two checks read them.
    EXPECT_EQ(lines("f_tardav('02015000', 'EU', '1000', .F.)"), "7|||||");
    EXPECT_EQ(evaluate("ALLTRIM(ccartar.tarozn) + ALLTRIM(ccartar.WTO_STOPA)"), Value("0201500015"));
    EXPECT_EQ(evaluate("ALLTRIM(ckvo2002.prilog) + ':' + ALLTRIM(ckvo2002.stopa)"), Value("PRILOG 3:7"));
    EXPECT_EQ(lines("f_tarstope('50% MFN', '02015000', .F.)"), "  7,50|||||");
    // 20.5 x 0.5 = 10.25, to one decimal 10.3
    EXPECT_EQ(lines("f_setstope('10' + CHR(13) + '20,5' + CHR(13) + CHR(13) + CHR(13) + '100' + CHR(13) + "
                    "'KG', 0.5)"),
              "  5,00| 10,30|||100|KG");
    // Percentage, amount and maximum are halved, 12, 30 and 20 to 6, 15 and 10, while the 100 KG
    // they are for stays.
    EXPECT_EQ(lines("f_setstope(f_tardav('02011000', '', '', .F.), 0.5)"), "  6,00| 15,00| 10,00||100|KG");
}

TEST_P(TariffProcedures, AnAnnexRowCoversAPrefixOrARangeWithItsBounds) {
    // Both ends of the range belong to it, 02013001 is just past it, and the seven digits of
    // 0201100 do not reach its start. 02021234 is covered by the prefix 0202.
    const std::pair<const char*, const char*> cases[] = {
        {"02011000", "5+10E/100 KG"},
        {"02013000", "5+10E/100 KG"},
        {"02013001", "7"},
        {"0201100", "7"},
        {"02021234", "99"},
        {"9", "7"},
    };
    for (const auto& [number, rate] : cases)
        EXPECT_EQ(evaluate(QString("ALLTRIM(f_ugostopa(' prilog 3', '%1', .F.))").arg(number)), Value(rate))
            << number;
    EXPECT_EQ(evaluate("ALLTRIM(f_ugostopa('PRILOG 3', '02012000', .T.))"), Value("0+2E/100 KG"));
    // An unknown annex gives an empty text, not an error.
    EXPECT_EQ(evaluate("f_ugostopa('PRILOG 7', '02012000', .F.)"), Value(""));
}

TEST_P(TariffProcedures, ClearErrors) {
    EXPECT_EQ(test::errorOf([] { f_tardav("02011000", "EFTA", "1000", false); }).number, errors::badArgument);
    EXPECT_EQ(test::errorOf([] { f_tardav("02011000", "EU_STOPA;DROP", "1000", false); }).number,
              errors::badArgument);
    // The world rate of this row is itself "MFN", which leaves no rate to refer to.
    EXPECT_EQ(test::errorOf([] { f_tardav("99999999", "EU", "", false); }).number, errors::badArgument);
    // Error number 0 means that nothing was raised: MFN in the section's own column is an ordinary
    // reference to the world rate.
    EXPECT_EQ(test::errorOf([] { f_tardav("87032190", "CEFTA", "1000", false); }).number, 0);
}

TEST_P(TariffProcedures, CarstopaGivesTheAdValoremRateAndLeavesTheRateText) {
    // The script declares car_stopa before the call, because carstopa returns just the percentage
    // and leaves the whole rate text in that variable.
    EXPECT_EQ(execScript("PRIVATE car_stopa\n"
                         "lnStopa = carstopa('87032190', 'CEFTA', '1000', .F.)\n"
                         "RETURN ALLTRIM(STR(lnStopa)) + '/' + car_stopa"),
              Value("25/25\r\r\r\r\r"));
    // The script's private variable ended with the script, so the calls below need one that
    // outlives each evaluate.
    variables().declarePublic("car_stopa");
    EXPECT_EQ(evaluate("carstopa('87032190', 'EU', '1000', .F.)"), Value(10));
    EXPECT_EQ(variables().get("car_stopa"), Value("10\r\r\r\r\r"));
    EXPECT_EQ(evaluate("carstopa('87032490', '', '', .F.)"), Value(12.5_d));
    EXPECT_EQ(evaluate("carstopa('02011000', 'CEFTA', '1000', .F.)"), Value(0)); // an empty column

    // The answer is queued before the call that opens the box, and the reference then holds what
    // was shown. The empty column above needs no answer, as it gives 0 without a message.
    const test::Shown& missing = user.answer("  Ok  ");
    EXPECT_EQ(evaluate("carstopa('0201', 'EU', '1000', .F.)"), Value(0));
    EXPECT_EQ(missing.title, "Pazite");
    EXPECT_EQ(missing.text.trimmed(), "Pazite tarifa ne postoji !");
    EXPECT_EQ(variables().get("car_stopa"), Value("nema"));

    const test::Shown& empty = user.answer("  Ok  ");
    EXPECT_EQ(evaluate("carstopa('  ', 'EU', '1000', .F.)"), Value(0));
    EXPECT_EQ(empty.text.trimmed(), "Pogrešna tarifa !");
}

TEST_P(TariffProcedures, TheLevyTakesTheEuroRate) {
    // The levy is the smaller of the amount by weight and the supplement up to the maximum. At 250
    // kg, 565.09 is over 400.00, so the line for the maximum is returned; at 100 kg, 226.04 is
    // under it.
    customs.addExchangeRate("978", "7.5345");
    // 30 x 7.5345 / 100 = 2.26035 a kilogram; 250 kg: 565.09; the supplement 5000 x (20 - 12) / 100 = 400.00
    EXPECT_EQ(lines("DAJPRELEVMAN(f_tardav('02011000', '', '', .F.), 250, 5000)"),
              "      8,00|%  MAX 20,00        |    400,00|    8,000000");
    // 100 kg: 226.035, half away from zero
    EXPECT_EQ(lines("DAJPRELEVMAN(f_tardav('02011000', '', '', .F.), 100, 5000)"),
              "     30,00|E        100 KG     |    226,04|    2,260350");
    // A rate that is just a percentage has no amount by weight, so the result is empty and no box
    // is shown.
    EXPECT_EQ(lines("DAJPRELEVMAN(f_tardav('87032190', 'EU', '1000', .F.), 100, 5000)"), "");
}

TEST_P(TariffProcedures, ALevyWithoutTheEuroRateIsRefused) {
    const test::Shown& box = user.answer(" Ok ");
    EXPECT_EQ(lines("DAJPRELEVMAN(f_tardav('02011000', '', '', .F.), 250, 5000)"), "");
    EXPECT_EQ(box.title, "Pazite");
    EXPECT_EQ(box.text, "Provjerite tečaj Eur-a u bazi tečajeva!");
}

TEST_P(TariffProcedures, ARateThatWasNeverFilledInIsNoRate) {
    // The row for the euro exists but its rate has no value. It must count as missing, with the
    // same message, and not as a rate of zero.
    customs.add("tecaj", {{"SIFRAV", "978"}});
    const test::Shown& box = user.answer(" Ok ");
    EXPECT_EQ(lines("DAJPRELEVMAN(f_tardav('02011000', '', '', .F.), 250, 5000)"), "");
    EXPECT_EQ(box.text, "Provjerite tečaj Eur-a u bazi tečajeva!");
}

TEST_P(TariffProcedures, TheFirstRowIsTheFirstEnteredOnEveryBackEnd) {
    // The keys in this test follow from the fixture, which enters one exchange rate, four annex
    // rows and two reductions. Another row there shifts them, and the changes below would hit the
    // wrong rows.
    customs.addExchangeRate("978", "7.5"); // key 2
    customs.addExchangeRate("978", "7.6");
    customs.addAnnex("PRILOG 8", "", "4", "4"); // key 5
    customs.addAnnex("PRILOG 8", "", "6", "6");
    customs.addExciseReduction("5000", "5"); // key 3
    customs.addExciseReduction("5000", "20");
    // The first rows are corrected afterwards, which a server stores after the others.
    customs.change("tecaj", 2, {{"tecaj", 7.5345_d}});
    customs.change("kvo2002", 5, {{"kstopa", "3"}});
    customs.change("baza24", 3, {{"koef_tros", 10}});

    // 30 x 7.5345 / 100 = 2.26035 a kilogram, on 100 kg 226.035
    EXPECT_EQ(lines("DAJPRELEVMAN(f_tardav('02011000', '', '', .F.), 100, 5000)"),
              "     30,00|E        100 KG     |    226,04|    2,260350");
    // Both rates come from the row with key 5, the second one as corrected; the later row would
    // give 6 each time.
    EXPECT_EQ(evaluate("ALLTRIM(f_ugostopa('PRILOG 8', '01012100', .F.))"), Value("4"));
    EXPECT_EQ(evaluate("ALLTRIM(f_ugostopa('PRILOG 8', '01012100', .T.))"), Value("3"));
    // 15,500 + 23 % of 20,000 = 20,100, less 10 %
    EXPECT_EQ(evaluate("TrosAuto('87032490', '5000', 120000, 0)"), Value(18'090_d));
}

TEST_P(TariffProcedures, TheExciseTakesTheReductionOfThePreference) {
    // The multiplier steps up past 1600: 1600 gives 20,100 x 1.5 = 30,150 and 1601 gives 20,100 x
    // 2 = 40,200. An unknown preference such as 3000 reduces nothing. The 0.4 in 120000.4 is
    // dropped, as it would otherwise add 8 cents to the 18,090.
    const std::pair<const char*, Decimal> cases[] = {
        {"TrosAuto('87032190', '1000', 120000, 1400)", 24'421.50_d}, // 20,100 - 10 %, x 1.5, - 10 %
        {"TrosAuto('87032190', '', 120000, 1400)", 30'150},
        {"TrosAuto('87032190', '3000', 120000, 1400)", 30'150},
        {"TrosAuto('87032390', '', 120000, 1601)", 40'200},
        {"TrosAuto('87032390', '', 120000, 1600)", 30'150},
        {"TrosAuto('87032490', '1000', 120000.4, 0)", 18'090},
        {"TrosAuto('87032490', '2000', 10001, 0)", 1'137.61_d},
        {"TrosAuto('02011000', '1000', 120000, 0)", 0}, // not a passenger car
        {"TrosAuto('8703', '1000', 120000, 0)", 0},     // not in the tariff
    };
    for (const auto& [call, excise] : cases)
        EXPECT_EQ(evaluate(call), Value(excise)) << call;
    // Both cursors stay open after the calls.
    EXPECT_TRUE(cursors::WorkAreas::current().find("cbaza24"));
    EXPECT_TRUE(cursors::WorkAreas::current().find("ctar2002"));
}

TEST_P(TariffProcedures, FieldsWithoutAValueAreNoReductionAndNoCar) {
    // The first row has no value in osob_auto and so is no car, the second is a car with nothing
    // else filled in, and the reduction row has no percentage.
    customs.add("tar2002", {{"tarozn", "87039090"}});
    customs.add("tar2002", {{"tarozn", "87031090"}, {"osob_auto", true}});
    customs.add("baza24", {{"sifra_pr", "4000"}});
    EXPECT_EQ(evaluate("TrosAuto('87039090', '', 120000, 0)"), Value(0));
    // 15,500 + 23 % of 20,000, neither reduced nor multiplied
    EXPECT_EQ(evaluate("TrosAuto('87031090', '4000', 120000, 0)"), Value(Decimal(20'100)));
    EXPECT_TRUE(cursors::WorkAreas::current().find("ctar2002"));
}

// Without this no test of the fixture would run. The function at the end puts the back end into
// the test name, so a failure shows which one it was.
INSTANTIATE_TEST_SUITE_P(BothBackEnds, TariffProcedures,
                         testing::Values(test::BackEnd::Local, test::BackEnd::Postgres),
                         [](const auto& info) {
                             return info.param == test::BackEnd::Local ? "Local" : "Postgres";
                         });

} // namespace
} // namespace kelo
