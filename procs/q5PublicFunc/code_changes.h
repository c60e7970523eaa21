#pragma once

#include "platform/core/value.h"

// Renames of a key value across tables, and the copy of the payroll references.

namespace kelo {

/// Renames the value of the field in the table, or in every table of the current database when none is
/// named, in `cdatabase` when it is given. Only rows that hold the old value exactly change; all the tables
/// change together or, on a failure, none of them.
void CHANGECODE(const QString& pckod, const QString& coldkvalue, const QString& cnewkvalue,
                const Value& ctablename, const Value& cdatabase);

/// Gives the payroll tables' rows the reference of the calculation of their date in `ref_pod`; of two
/// calculations of one date, the later in the order of their reference counts.
void SETREF_PODID();

} // namespace kelo
