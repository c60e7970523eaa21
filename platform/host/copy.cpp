/*
 * Copies single files in chunks and whole trees file by file. `copyFile` writes through a
 * `QSaveFile`, so until the commit at the end an earlier target is untouched and any early return
 * drops the new content. `copyFolder` lists the tree, makes the target folder and then calls
 * `copyFile` or makes a folder for each entry. It stops at the first failure and leaves what was
 * copied until then.
 */
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "platform/host/transfer.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QSaveFile>

namespace kelo {

using enum TransferResult;

TransferResult copyFile(const QString& source, const QString& target, bool overwrite) {
    QFile original(nativePath(source));
    if (!QFileInfo(original).isFile() || !original.open(QIODevice::ReadOnly))
        return NoSource;
    QSaveFile copy(nativePath(target));
    // Without `overwrite` an existing target gives the same result as one that cannot be opened.
    if ((!overwrite && QFile::exists(copy.fileName())) || !copy.open(QIODevice::WriteOnly))
        return CannotWrite;
    constexpr qint64 chunkSize = 1 << 20;
    while (!original.atEnd()) {
        const QByteArray chunk = original.read(chunkSize);
        // The source said that more was to come but gave nothing, so it failed or shrank. An empty
        // source never enters the loop and is copied as an empty file.
        if (chunk.isEmpty())
            return CutOff;
        if (copy.write(chunk) != chunk.size())
            return CannotWrite;
    }
    // The time is set once the last bytes are written, which would change it.
    if (!copy.flush())
        return CannotWrite;
    copy.setFileTime(original.fileTime(QFile::FileModificationTime), QFile::FileModificationTime);
    return commitWhole(copy) ? Done : CannotWrite;
}

TransferResult copyFolder(const QString& source, const QString& target, bool overwrite) {
    const QDir original(nativePath(source));
    if (!original.exists() || !original.isReadable())
        return NoSource;
    // Listed before anything is made, since the target may lie inside the source.
    QFileInfoList entries;
    // Hidden entries are included and links are followed, so the copy holds what a link points to
    // rather than the link.
    QDirIterator walk(original.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                      QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
    while (walk.hasNext())
        entries.append(walk.nextFileInfo());
    if (!QDir().mkpath(nativePath(target)))
        return CannotWrite;
    for (const QFileInfo& entry : entries) {
        // The path relative to the source is put behind the target: `sub/a.txt` under the source
        // goes to `sub/a.txt` under the target.
        const QString path = withBackslash(target) + original.relativeFilePath(entry.filePath());
        // An unreadable folder is reported as a missing source, because its content could not be
        // listed and would otherwise be left out without a word.
        const TransferResult result = !entry.isDir()        ? copyFile(entry.filePath(), path, overwrite)
                                      : !entry.isReadable() ? NoSource
                                      : QDir().mkpath(nativePath(path)) ? Done
                                                                        : CannotWrite;
        if (result != Done)
            return result;
    }
    return Done;
}

} // namespace kelo
