#pragma once

#include "platform/core/value.h"

// How the tariff procedures read the directory database: every query goes through the data access
// procedure `crecursor`, its values bound as `?parameters`, into a result that belongs to an alias.

namespace kelo::tariffs {

/// Runs a SELECT into a result under the alias.
void readRows(const QString& statement, const QString& alias);

/// Leaves the result's pointer on its first row (after the current one, with `afterCurrent`) whose field
/// holds the key exactly (trailing blanks aside) and says whether there is one. Some back ends compare texts
/// only as far as the shorter one reaches, so a query for "8703" may bring "87032190" along.
bool findExactRow(const QString& alias, const QString& field, const QString& key, bool afterCurrent = false);

/// A field of the result's current row; an error names a field that the result lacks.
Value fieldOf(const QString& alias, const QString& field);
bool hasField(const QString& alias, const QString& field);
/// A text field of the current row, or "" past the last row.
QString textOf(const QString& alias, const QString& field);

} // namespace kelo::tariffs
