#include "platform/core/files.h"

#include "platform/core/error.h"
#include "platform/core/paths.h"

#include <QDir>
#include <QSaveFile>

namespace kelo {
namespace {

[[noreturn]] void failWrite(const QString& path, const QFileDevice& file) {
    throw Error(errors::writeFailed,
                QString("Greška pri pisanju u datoteku %1: %2").arg(path, file.errorString()));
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
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (file.error() != QFile::NoError)
        throw Error(errors::readFailed,
                    QString("Greška pri čitanju datoteke %1: %2").arg(path, file.errorString()));
    return bytes;
}

void writeFile(const QString& path, QByteArrayView bytes) {
    QSaveFile file(nativePath(path));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data(), bytes.size()) != bytes.size() ||
        !file.flush() || !file.commit())
        failWrite(path, file);
}

void appendToFile(const QString& path, QByteArrayView bytes) {
    QFile file(nativePath(path));
    if (!file.open(QIODevice::Append) || file.write(bytes.data(), bytes.size()) != bytes.size() ||
        !file.flush())
        failWrite(path, file);
}

void removeFile(const QString& path) {
    QFile file(nativePath(path));
    if (file.exists() && !file.remove())
        throw Error(errors::fileInUse,
                    QString("Datoteku %1 nije moguće obrisati: %2").arg(path, file.errorString()));
}

void makeFolder(const QString& path) {
    if (!QDir().mkpath(nativePath(path)))
        throw Error(errors::writeFailed, QString("Mapu %1 nije moguće stvoriti.").arg(path));
}

} // namespace kelo
