#include "procs/q5PublicFunc/car_excise.h"

#include "platform/core/text.h"
#include "platform/expr/registration.h"
#include "platform/expr/variables.h"
#include "procs/q5PublicFunc/tariff_tables.h"

namespace kelo {
namespace tariffs {
namespace {

/// Above `from`, the excise is that of the brackets below and a percentage of the part above `from`.
struct Bracket {
    int from;
    int excise;
    int percent;
};

constexpr Bracket brackets[] = {
    {0, 0, 13},
    {50'000, 6'500, 18},
    {100'000, 15'500, 23},
    {150'000, 27'000, 28},
    {200'000, 41'000, 33},
    {250'000, 57'500, 38},
    {300'000, 76'500, 43},
    {350'000, 98'000, 48},
};

Decimal lessReduction(const Decimal& excise, const Decimal& reductionPercent) {
    return (excise * (1 - reductionPercent / 100)).rounded(2);
}

} // namespace

Decimal bracketExcise(const Decimal& base) {
    const Decimal whole = base.rounded(0);
    const Bracket* bracket = nullptr;
    for (const Bracket& candidate : brackets)
        if (whole > candidate.from)
            bracket = &candidate;
    if (!bracket)
        return 0;
    return bracket->excise + (whole - bracket->from) * bracket->percent / 100;
}

Decimal usedVehicleFactor(const QString& tariffNumber, const Decimal& engineVolume) {
    // The lists are texts, and a number counts when it is found inside one: an 8-digit number of which a
    // listed 10-digit one is a subdivision takes that subdivision's factor.
    const QString halfAgain =
        "87032190 87032290 87033190 8703909020 8711201010 8711209110 8711209310 8711209810";
    const QString halfAgainUpTo1600 = "87032390 87033290";
    const QString number = trimmed(tariffNumber);
    const Decimal halfAgainFactor = Decimal::fromUnits(15, 1);
    if (isFoundIn(number, halfAgain))
        return halfAgainFactor;
    if (isFoundIn(number, halfAgainUpTo1600))
        return engineVolume <= 1600 ? halfAgainFactor : Decimal(2);
    return 2;
}

Decimal carExcise(const Vehicle& vehicle, const Decimal& base, const Decimal& reductionPercent) {
    const Decimal excise = lessReduction(bracketExcise(base), reductionPercent);
    if (!vehicle.used)
        return excise;
    return lessReduction(excise * usedVehicleFactor(vehicle.tariffNumber, vehicle.engineVolume),
                         reductionPercent);
}

} // namespace tariffs

using namespace tariffs;

Decimal TrosAuto(const QString& pcartar, const QString& pprefer, const Decimal& ptrososn,
                 const Decimal& pkubika) {
    const QString preference = trimmed(pprefer);
    {
        const Private code("_sifra_pr", preference);
        readRows(
            "SELECT sifra_pr, koef_tros FROM korvel!baza24 WHERE sifra_pr = ?_sifra_pr ORDER BY baza24ID",
            "cbaza24");
    }
    // A server may hold no value in these fields: no reduction, not a passenger car, not used.
    const Value reductionField =
        findExactRow("cbaza24", "sifra_pr", preference) ? fieldOf("cbaza24", "koef_tros") : Value();
    const Decimal reduction = reductionField.isNumber() ? reductionField.number() : Decimal();
    {
        const Private key("_tarozn", pcartar);
        readRows("SELECT * FROM korvel!tar2002 WHERE tarozn = ?_tarozn", "ctar2002");
    }
    if (!findExactRow("ctar2002", "tarozn", pcartar) || !fieldOf("ctar2002", "osob_auto").isTrue())
        return 0;
    const Vehicle vehicle{pcartar, fieldOf("ctar2002", "rab_auto").isTrue(), pkubika};
    return carExcise(vehicle, ptrososn, reduction);
}

KELO_PROCEDURE(TrosAuto);

} // namespace kelo
