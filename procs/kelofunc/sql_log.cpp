#include "procs/kelofunc/sql_log.h"

#include "platform/core/code_page.h"
#include "platform/core/files.h"
#include "platform/expr/session.h"

namespace kelo {
namespace {

bool sqlLogIsOn() {
    const Value* logging = variables().find("nsqllog");
    return logging && logging->isNumber() && logging->number() == Decimal(1);
}

} // namespace

void logSqlStatement(const QString& statement) {
    if (sqlLogIsOn())
        appendToFile("c:\\SqlLog.txt", to1250(statement + "\r;"));
}

} // namespace kelo
