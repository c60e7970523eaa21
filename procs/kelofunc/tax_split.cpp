#include "procs/kelofunc/tax_split.h"

#include "platform/expr/registration.h"

namespace kelo {

Decimal taxPart(TaxPart part, const Decimal& amount, const Decimal& ratePercent) {
    // Each formula divides once and last, so that only the quotient is carried beyond the exact digits. Its
    // 20 decimals are far more than a rate's denominator can bring near a half cent.
    const Decimal hundred = 100;
    const Decimal gross = hundred + ratePercent;
    switch (part) {
    case TaxPart::TaxInGross: return (amount * ratePercent / gross).rounded(2);
    case TaxPart::NetOfGross: return (amount * hundred / gross).rounded(2);
    case TaxPart::TaxOnNet: return (amount * ratePercent / hundred).rounded(2);
    case TaxPart::GrossOfNet: return (amount * gross / hundred).rounded(2);
    }
    return {};
}

Value GETPOREZ(const Decimal& kind, const Decimal& amount, const Decimal& ratePercent) {
    if (amount.isZero())
        return Decimal::fromUnits(0, 2);
    // Taken as a number, so that a kind such as 1.5 is no kind rather than kind 1.
    if (!kind.isWhole() || kind < 0 || kind > 3)
        return false;
    return taxPart(static_cast<TaxPart>(kind.toInt()), amount, ratePercent);
}

/// The tax, net or gross part of an amount at a tax rate in percent, the kind given as 0 to 3.
KELO_PROCEDURE(GETPOREZ);

} // namespace kelo
