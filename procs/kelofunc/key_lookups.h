#pragma once

#include "platform/core/value.h"

// Small questions about a table's keys, asked through `crecursor`.

namespace kelo {

/// The largest value of the field in the table (among the rows that meet the SQL condition, when one is
/// given) plus the increment. A number for a numeric column; for any other, the sum written right-aligned in
/// the column's width, asterisks when it does not fit.
Value getmaxval(const QString& field, const QString& table, const Value& database, const Value& increment,
                const Value& condition);

/// Whether the table has a row whose field expression equals the value, which is bound as a parameter.
/// With a fourth argument, that array gets a row per column of the first such row: its name and value.
/// Fewer than three arguments: "Pogrešan poziv funkcije !" and false.
Value SQLSEEK(Arguments& arguments);

/// The value column of the row whose search column holds the key: a row that holds it exactly, else the last
/// row whose text is a leading part of the key. False when no row matches.
Value MYASCAN2(ArrayPtr& rows, const QString& key, const Value& searchColumn, const Value& valueColumn);

} // namespace kelo
