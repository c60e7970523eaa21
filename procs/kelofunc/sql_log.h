#pragma once

#include <QString>

namespace kelo {

/// While the public switch `nsqllog` is 1 (a missing or non-numeric one counts as 0), appends one entry to
/// "c:\SqlLog.txt": the statement, a carriage return and ";", with no line feed. The file is made when
/// missing, and opened and closed for the one entry.
void logSqlStatement(const QString& statement);

} // namespace kelo
