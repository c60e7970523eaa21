#include "procs/kelofunc/command_line.h"

#include "platform/core/paths.h"
#include "platform/expr/registration.h"
#include "platform/expr/session.h"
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

bool RUNMODAL(const QString& commandLine, std::optional<bool> check) {
    if (check.value_or(true) && !findFile(commandLine, settings().searchPath)) {
        messageBox("Datoteka " + commandLine + " ne postoji !");
        return false;
    }
    return runAndWait(commandLine);
}

KELO_PROCEDURE(WinExecCmd);
KELO_PROCEDURE(RUNMODAL);

} // namespace kelo
