#include "procs/q5PublicFunc/levies.h"

#include "platform/core/text.h"
#include "platform/expr/registration.h"
#include "platform/expr/variables.h"
#include "procs/kelofunc/dialog.h"
#include "procs/q5PublicFunc/tariff_tables.h"

namespace kelo {
namespace tariffs {
namespace {

/// The levy by weight: the euro amount per quantity in local currency, to 6 decimals, on the net weight.
std::optional<Levy> byWeight(const RateText& rate, const Decimal& netWeight, const Decimal& euroRate) {
    const Decimal specific = rateNumber(rate.specific);
    const Decimal quantity = rateNumber(rate.quantity);
    if (quantity.isZero())
        return std::nullopt;
    const Decimal perUnit = (specific * euroRate / quantity).rounded(6);
    const Decimal amount = (netWeight * perUnit).rounded(2);
    if (amount.sign() <= 0)
        return std::nullopt;
    const QString description = ("E " + fixedNumber(quantity, 10, 0) + " " + trimmed(rate.unit)).left(20);
    return Levy{specific.rounded(2), description, amount, perUnit};
}

/// The supplement that raises the ad valorem duty to the maximum rate.
std::optional<Levy> upToMaximum(const RateText& rate, const Decimal& customsBase) {
    const Decimal maximum = rateNumber(rate.maxAdValorem);
    if (maximum.isZero())
        return std::nullopt;
    const Decimal difference = maximum - rateNumber(rate.adValorem);
    const Decimal amount = (customsBase * difference / 100).rounded(2);
    if (amount.sign() <= 0)
        return std::nullopt;
    return Levy{difference.rounded(2), "%  MAX" + fixedNumber(maximum, 6, 2), amount, difference.rounded(6)};
}

} // namespace

QString Levy::text() const {
    return QStringList{fixedNumber(rate, 10, 2), description.leftJustified(20, u' ', true),
                       fixedNumber(amount, 10, 2), fixedNumber(rawRate, 12, 6)}
        .join(u'\r')
        .replace(u'.', u',');
}

bool hasSpecificAmount(const RateText& rate) {
    return !rateNumber(rate.specific).isZero();
}

Levy levyOf(const RateText& rate, const Decimal& netWeight, const Decimal& customsBase,
            const Decimal& euroRate) {
    const std::optional<Levy> levy = byWeight(rate, netWeight, euroRate);
    const std::optional<Levy> supplement = upToMaximum(rate, customsBase);
    if (levy && supplement)
        return supplement->amount < levy->amount ? *supplement : *levy;
    if (levy || supplement)
        return levy ? *levy : *supplement;
    return Levy{0, {}, 0, 0};
}

} // namespace tariffs

using namespace tariffs;

QString DAJPRELEVMAN(const QString& cpodtarifa, const Decimal& nnetotezina, const Decimal& ncarosn) {
    const RateText rate = RateText::of(cpodtarifa);
    if (!hasSpecificAmount(rate))
        return {};
    const QString euro = "978";
    {
        // The first row of the euro in the order in which the rates were entered.
        const Private currency("_sifrav", euro);
        readRows("SELECT SIFRAV, tecaj FROM korvel!tecaj WHERE SIFRAV = ?_sifrav ORDER BY tecajID", "ctecaj");
    }
    // A rate that was never filled in (null on a server, a blank 0 on the local engine) is no rate.
    const Value euroRate = findExactRow("ctecaj", "SIFRAV", euro) ? fieldOf("ctecaj", "tecaj") : Value();
    if (!euroRate.isNumber() || euroRate.number().isZero()) {
        dialog("Provjerite tečaj Eur-a u bazi tečajeva!", "Pazite", {" Ok "});
        return {};
    }
    return levyOf(rate, nnetotezina, ncarosn, euroRate.number()).text();
}

KELO_PROCEDURE(DAJPRELEVMAN);

} // namespace kelo
