#pragma once

#include <QString>

namespace kelo {

/// Fills the current row of the selected cursor from a default list such as "sifrasklad=pcSklad;kolicina=1".
/// Entries are separated by ";" and empty ones are skipped. In an entry the text before the first "=" names
/// the field and the text up to a second "=", if any, is the expression; entries are applied from left to
/// right, so a later expression sees the values that earlier ones wrote. A missing field or a bad expression
/// is the usual run-time error.
void applyDefaultValues(const QString& defaults);

} // namespace kelo
