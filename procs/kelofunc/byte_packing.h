#pragma once

#include "platform/core/decimal.h"

#include <optional>

// Whole numbers packed into the bytes of a text, lowest byte first, as binary file headers hold them.

namespace kelo {

/// The unsigned number of the first `count` bytes (all of them when not given).
Decimal StringToInteger(const QString& bytes, std::optional<int> count = {});
/// `count` bytes (4 when not given); a negative number gives the bytes of its 32-bit two's complement.
/// Error 11 for a number outside 32 bits.
QString IntegerToString(const Decimal& number, std::optional<int> count = {});

} // namespace kelo
