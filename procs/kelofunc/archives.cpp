#include "procs/kelofunc/archives.h"

#include "platform/expr/registration.h"
#include "platform/host/archive.h"
#include "platform/ui/message_box.h"
#include "platform/ui/wait.h"

#include <QScopeGuard>

namespace kelo {
namespace {

bool askForDisk(const QString& text) {
    return messageBox(text, {.buttons = BoxButtons::OkCancel}) == BoxAnswer::Ok;
}

} // namespace

int vorarc(const QString& folder, const QString& archive, const std::optional<QString>& mask) {
    showWait("Kompresija podataka " + folder + "->" + archive + " ...");
    const auto clear = qScopeGuard(clearWait);
    return static_cast<int>(packFolder(folder, archive, mask.value_or("*.*"), askForDisk));
}

int vorunarc(const QString& archive, const QString& folder, const std::optional<QString>& mask) {
    showWait("Dekompresija podataka " + archive + "->" + folder + " ...");
    const auto clear = qScopeGuard(clearWait);
    return static_cast<int>(unpackArchive(archive, folder, mask.value_or("*"), askForDisk));
}

/// Packs the files of a folder tree that match a mask into an archive.
KELO_PROCEDURE(vorarc);
/// Unpacks the members of an archive that match a mask into a folder.
KELO_PROCEDURE(vorunarc);

} // namespace kelo
