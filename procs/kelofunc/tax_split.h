#pragma once

#include "platform/core/value.h"

#include <optional>

namespace kelo {

/// The four ways of splitting an amount by a tax rate in percent.
enum class TaxPart {
    TaxInGross = 0, ///< the tax that a gross amount contains
    NetOfGross = 1, ///< the net amount of a gross amount
    TaxOnNet = 2,   ///< the tax on a net amount
    GrossOfNet = 3, ///< the gross amount of a net amount
};

/// The part, rounded to cents with halves away from zero.
Decimal taxPart(TaxPart part, const Decimal& amount, const Decimal& ratePercent);

/// `taxPart` for a kind given as 0 to 3. An amount of 0 gives 0 whatever the kind; any other kind, a
/// fraction among them, gives false.
Value GETPOREZ(const Decimal& kind, const Decimal& amount, const Decimal& ratePercent);

} // namespace kelo
