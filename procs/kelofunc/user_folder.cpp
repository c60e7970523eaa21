/*
 * Gives each user a copy of the help file in the roaming data folder. SET_HELP_FILE looks for the
 * configured file on the search path, switches help by the outcome, and points the settings at the
 * copy once that is in place.
 */
#include "procs/kelofunc/user_folder.h"

#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "platform/expr/registration.h"
#include "platform/expr/session.h"
#include "platform/host/shell.h"
#include "platform/host/transfer.h"

#include <QFileInfo>

namespace kelo {
namespace {

QDate dayWritten(const QString& file) {
    return QFileInfo(nativePath(file)).lastModified().date();
}

} // namespace

QString GetUserAAplicationPath() {
    const QString folder = withBackslash(roamingDataFolder()) + "Kelo\\Q_5\\";
    makeFolder(folder);
    return folder;
}

void SET_HELP_FILE() {
    Settings& current = settings();
    const std::optional<QString> configured =
        current.helpFile.isEmpty() ? std::nullopt : findFile(current.helpFile, current.searchPath);
    current.help = configured.has_value();
    if (!configured)
        return;
    const QString copy = GetUserAAplicationPath() + fileNameOf(*configured);
    // Only the days are compared, so a source changed later on the copy's own day still counts as
    // fresh.
    const bool isFresh = fileExists(copy) && dayWritten(copy) >= dayWritten(*configured);
    // When copying fails, helpFile keeps its configured name and help stays on.
    if (isFresh || copyFile(*configured, copy) == TransferResult::Done)
        current.helpFile = copy;
}

KELO_PROCEDURE(GetUserAAplicationPath);
KELO_PROCEDURE(SET_HELP_FILE);

} // namespace kelo
