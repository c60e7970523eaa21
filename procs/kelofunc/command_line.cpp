#include "procs/kelofunc/command_line.h"

#include "platform/expr/registration.h"
#include "platform/host/shell.h"
#include "platform/ui/message_box.h"
#include "platform/ui/wait.h"

#include <QScopeGuard>

namespace kelo {

void WinExecCmd(const QString& commandLine) {
    showWait(commandLine);
    const auto clear = qScopeGuard(clearWait);
    if (!startCommandLine(commandLine))
        messageBox("Greška kod izvođenjanj komande WinExec :" + commandLine);
}

KELO_PROCEDURE(WinExecCmd);

} // namespace kelo
