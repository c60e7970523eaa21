#pragma once

#include "platform/core/value.h"
#include "platform/tables/field.h"

namespace kelo::data_grid {

/// The display formats that a column may have, the empty one first.
const QStringList& displayFormats();

/// A value as a cell shows it. The empty format shows a number with its field's decimals, a text without
/// its trailing blanks, and null as nothing. "General Number": the number as it is; "Standard": grouped
/// in thousands with two decimals; "Currency": the same and the euro sign; "Fixed": two decimals;
/// "Yes/No": "Ne" for zero or false, else "Da". A format that does not suit the value leaves it as the empty
/// one shows it, and so does an unknown name.
QString cellText(const Value& value, const QString& format, int decimals = 0);

/// The decimals with which the empty format shows a field's values.
int decimalsOf(const tables::Field& field);

} // namespace kelo::data_grid
