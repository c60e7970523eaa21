#pragma once

#include "platform/core/decimal.h"

#include <QString>

// The excise on passenger cars: progressive brackets on the base, less the reduction of the customs
// preference. A used vehicle pays a multiple of it, by its tariff number and engine volume, and the
// reduction is applied to that again.

namespace kelo::tariffs {

/// The excise of the brackets on a base rounded to a whole number, before any reduction.
Decimal bracketExcise(const Decimal& base);

/// The multiple that a used vehicle of the tariff number pays: 1.5 for the numbers so listed (some only up
/// to 1600 cm³), else 2.
Decimal usedVehicleFactor(const QString& tariffNumber, const Decimal& engineVolume);

struct Vehicle {
    QString tariffNumber;
    bool used = false;
    Decimal engineVolume; ///< cm³
};

/// The excise on a base, with the reduction in percent, rounded to cents.
Decimal carExcise(const Vehicle& vehicle, const Decimal& base, const Decimal& reductionPercent);

} // namespace kelo::tariffs

namespace kelo {

/// The excise of a tariff number for a preference on a base; 0 when the tariff does not mark the number as
/// a passenger car. The reduction and the tariff row stay open under `cbaza24` and `ctar2002`.
Decimal TrosAuto(const QString& pcartar, const QString& pprefer, const Decimal& ptrososn,
                 const Decimal& pkubika);

} // namespace kelo
