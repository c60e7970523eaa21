/*
 * Looks up the customs duty of a tariff number. `carstopa` asks `f_tardav` for the rate text,
 * keeps it in `car_stopa` and returns its ad valorem part as a number. `f_tardav` picks the column
 * with `rateColumn`, opens the tariff row under `ccartar` and hands the stored text to
 * `f_tarstope`, which may in turn need an annex rate from `f_ugostopa` or the world rate. The
 * functions share the rows open under the two aliases, so the tariff row must be current before
 * `f_tarstope` reads `WTO_STOPA`.
 */
#include "procs/q5PublicFunc/tariff_rates.h"

#include "platform/core/error.h"
#include "platform/core/text.h"
#include "platform/expr/registration.h"
#include "platform/expr/session.h"
#include "procs/kelofunc/dialog.h"
#include "procs/q5PublicFunc/rate_text.h"
#include "procs/q5PublicFunc/tariff_tables.h"

namespace kelo {
namespace tariffs {

QString rateColumn(const QString& section, const QString& preference, bool quota) {
    const QString worldRatePreferences = "6010 6020 6031 6032 6033 6120";
    const QString worldRate = "WTO_STOPA";
    const QString code = trimmed(preference);
    // Within the quota, 2202 and 2204 take the world rate whatever the section is. Outside it they
    // go on to the section's own column, so section " eu " gives `EU_STOPA`.
    if (((code == "2204" || code == "2202") && quota) || isFoundIn(code, worldRatePreferences))
        return worldRate;
    const QString sectionCode = upper(trimmed(section));
    if (sectionCode.isEmpty() || code.isEmpty())
        return worldRate;
    if (!isIdentifier(sectionCode))
        throw Error(errors::badArgument, "Neispravna oznaka sekcije: \"" + section + "\".");
    return sectionCode + "_STOPA";
}

bool annexRowFits(const QString& annexNumbers, const QString& tariffNumber) {
    const qsizetype range = annexNumbers.indexOf(u"do");
    if (range < 0)
        return upper(trimmed(tariffNumber)).startsWith(trimmed(annexNumbers));
    // The two letters of "do" are left out of both bounds. With "8703 do 8705", the number
    // "87032190" lies between them, while "87051000" sorts after "8705" and does not fit.
    const QString from = trimmed(annexNumbers.left(range));
    const QString to = trimmed(annexNumbers.mid(range + 2));
    return compareText(tariffNumber, from) >= 0 && compareText(tariffNumber, to) <= 0;
}

} // namespace tariffs

using namespace tariffs;

namespace {

const QString tariffAlias = "ccartar";
const QString annexAlias = "ckvo2002";

} // namespace

Decimal carstopa(const QString& ccartar, const QString& ctar_sif, const QString& cprefren, bool lkvota) {
    if (trimmed(ccartar).isEmpty()) {
        dialog(" Pogrešna tarifa ! ", "Pazite", {"  Ok  "});
        return 0;
    }
    const QString rate = f_tardav(ccartar, ctar_sif, cprefren, lkvota);
    // Assigned before the test below, so for a missing number the caller's variable holds "nema".
    variables().assign("car_stopa", rate);
    if (rate.startsWith(u"nema")) {
        dialog(" Pazite tarifa ne postoji ! ", "Pazite", {"  Ok  "});
        return 0;
    }
    return rateNumber(RateText::of(rate).adValorem);
}

QString f_tardav(const QString& v_tarbr, const QString& v_sect, const QString& v_pref, bool v_kvot) {
    const QString column = rateColumn(v_sect, v_pref, v_kvot);
    const QString number = trimmed(v_tarbr);
    {
        // The block limits the life of the private variable to the query that binds it as
        // `?_tarozn`.
        const Private key("_tarozn", number);
        readRows("SELECT * FROM korvel!tar2002 WHERE tarozn = ?_tarozn", tariffAlias);
    }
    // Comes before the row search, so an unknown column is an error even when the number is not in
    // the tariff.
    if (!hasField(tariffAlias, column))
        throw Error(errors::badArgument, "Carinska tarifa nema stupac " + column + ".");
    if (!findExactRow(tariffAlias, "tarozn", number))
        return "nema";
    return f_tarstope(textOf(tariffAlias, column), number, v_kvot);
}

QString f_tarstope(const QString& v_par1, const QString& v_tarbr, bool v_kvot) {
    // Both lookups are passed as functions and run only if `rateTextOf` calls them; the world rate
    // comes from whichever row of `ccartar` is current at that moment.
    const RateSources sources{
        .annexRate = [&](const QString& annex, bool quota) { return f_ugostopa(annex, v_tarbr, quota); },
        .worldRate = [] { return textOf(tariffAlias, "WTO_STOPA"); },
    };
    const std::optional<RateText> rate = rateTextOf(v_par1, v_kvot, sources);
    return rate ? rate->text() : QString();
}

QString f_ugostopa(const QString& v_prilog, const QString& v_tarbr, bool v_kvot) {
    const QString annex = upper(trimmed(v_prilog));
    {
        const Private code("_prilog", annex);
        readRows("SELECT * FROM korvel!kvo2002 WHERE prilog = ?_prilog ORDER BY kvo2002ID", annexAlias);
    }
    const QString rateField = v_kvot ? "kstopa" : "stopa";
    // Each further search starts after the row that did not fit. If several rows cover the number,
    // the one with the lowest `kvo2002ID` therefore wins.
    for (bool found = findExactRow(annexAlias, "prilog", annex); found;
         found = findExactRow(annexAlias, "prilog", annex, true)) {
        if (annexRowFits(textOf(annexAlias, "tarbr"), v_tarbr))
            return textOf(annexAlias, rateField);
    }
    return {};
}

QString f_setstope(const QString& v_stopa, const Decimal& v_koef) {
    return scaledRateText(RateText::of(v_stopa), v_koef).text();
}

KELO_PROCEDURE(carstopa);
KELO_PROCEDURE(f_tardav);
KELO_PROCEDURE(f_tarstope);
KELO_PROCEDURE(f_ugostopa);
KELO_PROCEDURE(f_setstope);

} // namespace kelo
