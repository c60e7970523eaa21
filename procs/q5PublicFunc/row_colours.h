#pragma once

#include "platform/core/value.h"

namespace kelo {

/// The row-marking colour of a code 0 to 9 as red + 256 × green + 65536 × blue; false for any other code.
Value boje_grupa(const Value& nparametar);

} // namespace kelo
