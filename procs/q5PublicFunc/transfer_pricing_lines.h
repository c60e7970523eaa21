#pragma once

#include "platform/core/value.h"

// The inter-warehouse transfer on the screen's cursors: the header `vzaglavlj`, the issue line being
// entered (the current row of `vrobprom0`) and the receipt lines `vrobprom`.

namespace kelo {

/// Checks the issue line, prices it at the sending warehouse's average cost and writes the prices into it
/// and into its receipt line in the receiving warehouse, which it appends when there is none. `nponovi` is 0
/// (or no number) for a new line, any other number for a saved line that is being changed. False after a
/// refusal message, when nothing is written. Nothing is saved: the screen saves the cursors.
bool MEDJUSKLADISNICA(const Value& nponovi);

} // namespace kelo
