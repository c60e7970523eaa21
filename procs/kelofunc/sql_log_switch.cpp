#include "platform/expr/registration.h"
#include "platform/expr/session.h"
#include "platform/ui/wait.h"

namespace kelo {
namespace {

/// What Ctrl+L does.
void SqlLog() {
    const bool wasOff = variables().get("nsqllog") == Value(0);
    waitMessage(wasOff ? "SQLlog ima status ON datoteka je c:\\SQLlog.txt" : "SQLlog ima status OFF");
    variables().assign("nsqllog", wasOff ? 1 : 0);
}

/// Switches the SQL log on or off, as Ctrl+L does.
KELO_PROCEDURE(SqlLog);

} // namespace
} // namespace kelo
