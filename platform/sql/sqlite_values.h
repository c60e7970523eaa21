#pragma once

#include "platform/tables/field.h"

#include <sqlite3.h>

// How values travel through SQLite. Texts are UTF-8, numbers are integers or doubles that round back to
// their decimals, dates are Julian day numbers (0 when empty), date-times milliseconds since Julian day 0,
// and logicals 0 or 1. What a value is can therefore only be told with its column's type.

namespace kelo::sql {

/// The kind of value that a column or expression gives; nothing when it cannot be known before a row.
using Kind = std::optional<tables::FieldType>;

void bindValue(sqlite3_stmt* statement, int position, const Value& value);
void resultValue(sqlite3_context* context, const Value& value);
/// Reads a value as `kind` says; without one, as SQLite holds it.
Value valueOf(sqlite3_value* value, Kind kind);
Value columnValue(sqlite3_stmt* statement, int column, Kind kind);

/// The SQLite form of a date: its Julian day, or 0 when empty.
qint64 dayNumber(QDate date);

} // namespace kelo::sql
