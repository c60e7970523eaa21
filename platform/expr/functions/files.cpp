#include "platform/core/files.h"
#include "platform/core/code_page.h"
#include "platform/core/paths.h"
#include "platform/expr/registration.h"
#include "platform/expr/session.h"

#include <QDir>

namespace kelo {
namespace {

// Both go by code page 1250, in which every byte survives, so a file of any kind can be read and written.

QString fileToText(const QString& path) {
    return from1250(readFile(findFile(path, settings().searchPath).value_or(path)));
}

qint64 textToFile(const QString& text, const QString& path, std::optional<Value> append) {
    (append && !append->isEmpty() ? appendToFile : writeFile)(path, to1250(text));
    return text.size();
}

} // namespace

/// Whether the file exists, here or on the search path.
KELO_BUILT_IN("FILE", [](const QString& path) { return findFile(path, settings().searchPath).has_value(); });
/// Whether the folder exists.
KELO_BUILT_IN("DIRECTORY", folderExists);
/// The contents of a file as text.
KELO_BUILT_IN("FILETOSTR", fileToText);
/// Writes a text to a file, or appends it, and returns the number of bytes written.
KELO_BUILT_IN("STRTOFILE", textToFile);
/// The current folder, with a trailing backslash.
KELO_BUILT_IN("CURDIR", [] { return withBackslash(QDir::toNativeSeparators(QDir::currentPath())); });
/// The full path of a file name.
KELO_BUILT_IN("FULLPATH", [](const QString& path) { return QDir::toNativeSeparators(nativePath(path)); });
/// A path with a trailing backslash.
KELO_BUILT_IN("ADDBS", withBackslash);
/// The folder of a path.
KELO_BUILT_IN("JUSTPATH", folderOf);
/// The file name of a path, with its extension.
KELO_BUILT_IN("JUSTFNAME", fileNameOf);
/// The file name of a path, without its extension.
KELO_BUILT_IN("JUSTSTEM", stemOf);
/// The extension of a path, without the dot.
KELO_BUILT_IN("JUSTEXT", extensionOf);
/// A path with its extension replaced.
KELO_BUILT_IN("FORCEEXT", withExtension);
/// The value of an environment variable, or "".
KELO_BUILT_IN("GETENV", [](const QString& name) { return qEnvironmentVariable(name.toLocal8Bit()); });

} // namespace kelo
