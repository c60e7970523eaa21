#pragma once

#include "platform/tables/errors.h"

namespace kelo::errors {
constexpr int fileOpen = 3; ///< the table is open in another work area
constexpr int endOfFile = 4;
constexpr int aliasInUse = 24;
constexpr int noOrder = 26;
constexpr int beginningOfFile = 38;
constexpr int noTableInArea = 52;
constexpr int uncommittedChanges = 1545;
constexpr int updateConflict = 1585;
constexpr int readOnlyField = 2088;
} // namespace kelo::errors
