#pragma once

#include "platform/core/decimal.h"
#include "platform/core/value.h"

// The road by which screens, grids and business rules read data and open it for writing. Statements are
// written in the local engine's dialect with `?name` parameters, which are read from the callers' private
// and public variables (and, in `crecursor`, `?oreferenca.property` of the object passed third).

namespace kelo {

/// Runs a query into a result that belongs to the alias and to no data cursor, selects it and returns its
/// row count. From a server a date-time column arrives as a date. A failure shows the statement and ends
/// the application.
int crecursor(const QString& statement, const QString& alias, const Value& oreferenca);

/// Opens an updatable result of one base table and returns the data cursor behind it, which the caller keeps
/// while it reads or writes the result.
ObjectPtr crecursorRW(const QString& statement, const QString& keyField, const QString& updateTable,
                      const QString& alias);

/// SECONDS(): since midnight, to the millisecond, as the query timing log takes its times.
Decimal secondsNow();

namespace kelofunc {

/// Requeries the data cursor that owns the alias, and leaves the pointer on the last row when the result
/// is empty or the pointer stood on an appended row.
void requeryca(const QString& alias, bool force);

} // namespace kelofunc

} // namespace kelo
