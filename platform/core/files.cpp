/*
 * Reads, writes and removes files, passing paths through `nativePath` and turning Qt's failures
 * into `Error` with the path as the caller spelt it. Both writers go through `writeAndFlush`;
 * `writeFile` must then call `commitWhole` to put the new content in place, while `appendToFile`
 * works on the file itself.
 */
#include "platform/core/files.h"

#include "platform/core/error.h"
#include "platform/core/paths.h"

#include <QDir>
#include <QSaveFile>

#include <cerrno>

namespace kelo {
namespace {

[[noreturn]] void failWrite(const QString& path, const QString& reason) {
    throw Error(errors::writeFailed, QString("Greška pri pisanju u datoteku %1: %2").arg(path, reason));
}

/// Writes and flushes. A write that stops part of the way, as on a full disk, leaves Qt without a reason,
/// so the system's is given.
void writeAndFlush(const QString& path, QFileDevice& file, QByteArrayView bytes) {
    // A successful call need not reset errno, so without this a number left by earlier work could
    // be given as the reason.
    errno = 0;
    if (file.write(bytes.data(), bytes.size()) == bytes.size() && file.flush())
        return;
    failWrite(path, errno != 0 ? qt_error_string(errno) : file.errorString());
}

} // namespace

bool fileExists(const QString& path) {
    return QFileInfo(nativePath(path)).isFile();
}

bool folderExists(const QString& path) {
    return QFileInfo(nativePath(path)).isDir();
}

QByteArray readFile(const QString& path) {
    QFile file(nativePath(path));
    if (!file.exists())
        throw Error(errors::notFound, QString("Datoteka %1 ne postoji.").arg(path));
    // `readAll` can return part of the content on failure, so the error state is tested once,
    // after both opening and reading.
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (file.error() != QFile::NoError)
        throw Error(errors::readFailed,
                    QString("Greška pri čitanju datoteke %1: %2").arg(path, file.errorString()));
    return bytes;
}

void writeFile(const QString& path, QByteArrayView bytes) {
    QSaveFile file(nativePath(path));
    if (!file.open(QIODevice::WriteOnly))
        failWrite(path, file.errorString());
    // If this throws, `file` is destroyed uncommitted and the earlier file stays.
    writeAndFlush(path, file, bytes);
    if (!commitWhole(file))
        failWrite(path, file.errorString());
}

void appendToFile(const QString& path, QByteArrayView bytes) {
    QFile file(nativePath(path));
    if (!file.open(QIODevice::Append))
        failWrite(path, file.errorString());
    writeAndFlush(path, file, bytes);
}

bool commitWhole(QSaveFile& file) {
    return file.flush() && file.commit(); // else the temporary file goes with the object
}

void removeFile(const QString& path) {
    QFile file(nativePath(path));
    if (file.exists() && !file.remove())
        throw Error(errors::fileInUse,
                    QString("Datoteku %1 nije moguće obrisati: %2").arg(path, file.errorString()));
}

void makeFolder(const QString& path) {
    // `mkpath` also succeeds when the folder is already there.
    if (!QDir().mkpath(nativePath(path)))
        throw Error(errors::writeFailed, QString("Mapu %1 nije moguće stvoriti.").arg(path));
}

} // namespace kelo
