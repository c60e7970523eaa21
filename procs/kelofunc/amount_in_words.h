#pragma once

#include "platform/core/decimal.h"

namespace kelo {

/// An amount in Croatian words, run together as printed on payment slips: "jednatisućadvijesto Kn i 56 Lp".
/// The sign is not spelled; the amount is rounded to cents. Error 39 from 10^15 on.
QString amountInWords(const Decimal& amount);

} // namespace kelo
