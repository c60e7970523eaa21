/*
 * Looks up icons by name in the program's resources, and pictures by path on disk with those icons
 * as fallback.
 */
#include "platform/ui/icons.h"

#include "platform/core/paths.h"
#include "platform/expr/session.h"

namespace kelo {

QIcon icon(const QString& name) {
    const QString resource = ":/icons/" + name.toLower() + ".svg";
    return QFile::exists(resource) ? QIcon(resource) : QIcon();
}

QIcon picture(const QString& path) {
    if (path.isEmpty())
        return {};
    const std::optional<QString> file = findFile(path, settings().searchPath);
    // A path without an extension goes to the icon even when a file was found.
    return file && !extensionOf(path).isEmpty() ? QIcon(*file) : icon(stemOf(path));
}

} // namespace kelo
