#pragma once

#include "platform/core/value.h"

// The suite's local databases: one folder per company and business year under the company folder that the
// current row of `sektor` names, and the shared directory database `korvel`, whose folder is the public
// variable `korvel_xpath`. `vrelodata` is never opened here: it counts as present and open.

namespace kelo {

/// The trimmed `drive` and `sektor` of the current row of `sektor`, joined by a backslash. Error 13 when
/// `sektor` is not open.
QString companyFolder();
/// The file of the database: `<drive>\<sektor>\<folder>\<name>.DBC`, or for `korvel` the variable
/// `korvel_xpath` + name + ".DBC". Errors 13 when `sektor` is not open, 12 when `korvel_xpath` is missing.
QString suiteDatabasePath(const QString& name, const QString& folder);

/// The folder defaults to the name when it is not a text.
bool CHKQ5DATABASE(const QString& name, const Value& folder);
/// Opens the database unless it is open already; the current database stays what it was. False when its
/// file is missing.
bool OPENQ5DATABASE(const QString& name, const Value& folder);
/// Closes the database with its tables when it is open; no database is current afterwards. Always true.
bool CLOSEQ5DATABASE(const QString& name);
/// The public variable of the same name.
Value korvel_xpath();

} // namespace kelo
