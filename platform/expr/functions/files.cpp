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

KELO_BUILT_IN("FILE", [](const QString& path) { return findFile(path, settings().searchPath).has_value(); });
KELO_BUILT_IN("DIRECTORY", folderExists);
KELO_BUILT_IN("FILETOSTR", fileToText);
KELO_BUILT_IN("STRTOFILE", textToFile);
KELO_BUILT_IN("CURDIR", [] { return withBackslash(QDir::toNativeSeparators(QDir::currentPath())); });
KELO_BUILT_IN("FULLPATH", [](const QString& path) { return QDir::toNativeSeparators(nativePath(path)); });
KELO_BUILT_IN("ADDBS", withBackslash);
KELO_BUILT_IN("JUSTPATH", folderOf);
KELO_BUILT_IN("JUSTFNAME", fileNameOf);
KELO_BUILT_IN("JUSTSTEM", stemOf);
KELO_BUILT_IN("JUSTEXT", extensionOf);
KELO_BUILT_IN("FORCEEXT", withExtension);
KELO_BUILT_IN("GETENV", [](const QString& name) { return qEnvironmentVariable(name.toLocal8Bit()); });

} // namespace kelo
