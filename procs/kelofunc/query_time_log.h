#pragma once

#include "platform/core/decimal.h"
#include "platform/core/settings.h"

#include <QString>

namespace kelo {

/// One successful fill of a data cursor whose `writelog` is true.
struct QueryTime {
    QString objectName;
    QString alias;
    QString statement; ///< as sent, with its parameters as "?name"
    Decimal start;     ///< seconds since midnight, as SECONDS() gives them
    Decimal end;
    qint64 rows = 0;
};

/// Seven fields separated by a TAB and ended by CR LF; the times with three decimals in the number format
/// of the settings.
QString queryTimeLine(const QueryTime& query, const Settings& settings);

/// Appends the line to "query_time_log.txt" in the current folder, made when missing.
void appendToQueryTimeLog(const QueryTime& query);

} // namespace kelo
