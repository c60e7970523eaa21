#pragma once

#include "platform/core/value.h"

namespace kelo {

/// Trimmed and padded on the left with "0" to `width`. A longer text stays whole: cutting it would make
/// another number of it.
QString zeroPadded(QStringView text, int width);

/// With an input control: its value zero-padded to its maximum length, which must not be 0; the control keeps
/// its value. Without one: the variable named like what the active control edits is zero-padded to its own
/// length. False in every case but the first.
Value btoz(const Value& control);

} // namespace kelo
