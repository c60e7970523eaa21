#pragma once

#include <QString>

namespace kelo {

/// Trimmed and padded on the left with "0" to `width`. A longer text stays whole: cutting it would make
/// another number of it.
QString zeroPadded(QStringView text, int width);

} // namespace kelo
