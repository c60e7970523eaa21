#include "procs/kelofunc/query_time_log.h"

#include "platform/core/code_page.h"
#include "platform/core/files.h"
#include "platform/core/format.h"
#include "platform/core/text.h"
#include "platform/expr/session.h"

namespace kelo {

QString queryTimeLine(const QueryTime& query, const Settings& settings) {
    const auto seconds = [&](const Decimal& time) { return trimmed(formatNumber(time, 20, 3, settings)); };
    return QStringList{query.objectName,           query.alias,        query.statement,
                       seconds(query.start),       seconds(query.end), seconds(query.end - query.start),
                       QString::number(query.rows)}
               .join(u'\t') +
           "\r\n";
}

void appendToQueryTimeLog(const QueryTime& query) {
    appendToFile("query_time_log.txt", to1250(queryTimeLine(query, settings())));
}

} // namespace kelo
