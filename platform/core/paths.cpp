/*
 * Maps paths in Windows spelling to the file system and takes them apart as plain text.
 * `nativePath` first makes a path absolute, then, off Windows, matches its names to those on disk.
 * `findFile` tries candidates through it, whereas the functions for parts rest on `nameStart` and
 * `stemEnd` and touch no disk.
 */
#include "platform/core/paths.h"

#include <QDir>
#include <QStandardPaths>

namespace kelo {
namespace {

bool namesDrive(const QString& path) {
    return path.size() >= 2 && path[1] == u':' && path[0].isLetter();
}

qsizetype nameStart(const QString& path) {
    const qsizetype separator = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    // In "c:b.txt" the name starts after the colon.
    return separator < 0 && namesDrive(path) ? 2 : separator + 1;
}

/// The position of the extension's point, or the path's end.
qsizetype stemEnd(const QString& path) {
    const qsizetype point = path.lastIndexOf(u'.');
    // A point in a folder's name does not count: "a.b\c" has no extension.
    return point >= nameStart(path) ? point : path.size();
}

#ifndef Q_OS_WIN
/// Drive C always exists, so its folder is made on first use.
QString driveFolder(QChar letter) {
    const QString drives = qEnvironmentVariable(
        "KELO_DRIVES",
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/kelo/drives");
    const QString folder = drives + u'/' + letter.toLower();
    if (letter.toLower() == u'c')
        QDir().mkpath(folder);
    return folder;
}

/// The absolute path with each existing name as it is spelt on disk.
QString asSpeltOnDisk(const QString& path) {
    // An exact match ends the recursion early, so folders are listed only where the spelling
    // differs or a name is missing.
    if (QFileInfo::exists(path) || !path.contains(u'/') || path == u'/')
        return path;
    const qsizetype separator = path.lastIndexOf(u'/');
    const QString folder = asSpeltOnDisk(path.left(separator)) + u'/';
    const QString name = path.mid(separator + 1);
    if (QFileInfo::exists(folder + name))
        return folder + name;
    constexpr auto everything = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    for (const QString& entry : QDir(folder).entryList(everything, QDir::NoSort)) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return folder + entry;
    }
    // A name not found keeps its spelling, so that a new file can be created under it.
    return folder + name;
}
#endif

} // namespace

QString nativePath(const QString& path) {
#ifdef Q_OS_WIN
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
#else
    constexpr qsizetype longestPath = 4096;
    const QString slashed = QString(path).replace(u'\\', u'/');
    // Cleaning the part below a drive by itself keeps ".." from climbing out of the drive.
    const auto onDrive = [](QChar letter, const QString& below) {
        QString clean = QDir::cleanPath(u'/' + below);
        // Each round drops one leading "/..", so "/../x" becomes "/x".
        while (clean.startsWith("/../") || clean == "/..")
            clean.remove(0, 3);
        return driveFolder(letter) + clean;
    };
    // "c:b.txt" counts from the root of the drive, as there is no current folder per drive. A path
    // with a leading slash is already absolute and passes through unchanged.
    const QString absolute =
        QDir::cleanPath(namesDrive(path)         ? onDrive(path[0], slashed.mid(2))
                        : path.startsWith(u'\\') ? onDrive(u'c', slashed)
                                                 : QDir::current().absoluteFilePath(slashed));
    // `asSpeltOnDisk` recurses once per folder level, so this limit also bounds its depth.
    return absolute.size() < longestPath ? asSpeltOnDisk(absolute) : absolute;
#endif
}

std::optional<QString> findFile(const QString& path, const QStringList& searchPath) {
    QStringList candidates{path};
    if (!namesDrive(path) && !path.startsWith(u'\\') && !path.startsWith(u'/')) {
        for (const QString& folder : searchPath)
            candidates.append(withBackslash(folder) + path);
    }
    // The first hit wins, so the path as given goes before the search path.
    for (const QString& candidate : candidates) {
        if (const QString native = nativePath(candidate); QFileInfo(native).isFile())
            return native;
    }
    return std::nullopt;
}

QString folderOf(const QString& path) {
    const QString folder = path.left(nameStart(path));
    // A root keeps its separator: "c:\b.txt" gives "c:\", since "c:" alone would not name the
    // root.
    const bool isRoot = folder.size() <= (namesDrive(path) ? 3 : 1);
    return isRoot ? folder : folder.chopped(1);
}

QString fileNameOf(const QString& path) {
    return path.mid(nameStart(path));
}

QString stemOf(const QString& path) {
    return fileNameOf(path.left(stemEnd(path)));
}

QString extensionOf(const QString& path) {
    return path.mid(stemEnd(path) + 1);
}

QString withExtension(const QString& path, const QString& extension) {
    // An empty extension removes the old one together with its point; "bak" and ".bak" give the
    // same result.
    const QString point = extension.isEmpty() || extension.startsWith(u'.') ? "" : ".";
    return path.left(stemEnd(path)) + point + extension;
}

QString withDefaultExtension(const QString& path, const QString& extension) {
    // A name that ends in a point counts as having an extension and stays unchanged.
    return stemEnd(path) == path.size() ? withExtension(path, extension) : path;
}

QString withBackslash(const QString& folder) {
    return folder.isEmpty() || folder.endsWith(u'\\') || folder.endsWith(u'/') ? folder : folder + u'\\';
}

} // namespace kelo
