#pragma once

#include <QStringList>

// Paths keep their Windows spelling in the framework; `nativePath` is the one road to the file system.

namespace kelo {

/// The absolute path to hand to Qt or the system. Off Windows it takes backslashes, finds existing names
/// in any case, and maps drive X: to the folder x under $KELO_DRIVES; a leading backslash is on drive C.
/// A path that is native already stays as it is.
QString nativePath(const QString& path);

/// The native path of an existing file. A relative name is also tried in each folder of the search path.
std::optional<QString> findFile(const QString& path, const QStringList& searchPath = {});

// Parts of a path in either spelling. They do not look at the file system.
QString folderOf(const QString& path);    ///< "c:\a\b.txt" gives "c:\a"
QString fileNameOf(const QString& path);  ///< "b.txt"
QString stemOf(const QString& path);      ///< "b"
QString extensionOf(const QString& path); ///< "txt"
QString withExtension(const QString& path, const QString& extension);
/// Adds the extension only to a name that has none.
QString withDefaultExtension(const QString& path, const QString& extension);
/// Ends a folder with a backslash, unless it is empty or ends with a separator.
QString withBackslash(const QString& folder);

} // namespace kelo
