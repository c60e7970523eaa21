#pragma once

#include "platform/core/error.h"

namespace kelo::errors {
constexpr int valueCountMismatch = 1230; ///< an INSERT with more or fewer values than fields
constexpr int ambiguousColumn = 1802;
constexpr int unknownColumn = 1806;
constexpr int badGrouping = 1807;   ///< at the strict level, a column neither grouped nor summed
constexpr int badUnionOrder = 1808; ///< ORDER BY of a UNION by something that is no output column
constexpr int unionMismatch = 1815; ///< the queries of a UNION have different numbers of columns
} // namespace kelo::errors
