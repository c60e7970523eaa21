/*
 * Takes a drive's free room from the session's `DriveSpace` when that has a function set and from
 * the system otherwise, and words the prompt for a numbered disk.
 */
#include "platform/expr/session.h"
#include "platform/host/archive.h"

#include <QStorageInfo>

namespace kelo {

qint64 freeBytesOf(const QString& nativeFolder) {
    if (const DriveSpace& space = session().service<DriveSpace>(); space.freeBytes)
        return space.freeBytes(nativeFolder);
    const QStorageInfo storage(nativeFolder);
    return storage.isValid() ? storage.bytesAvailable() : -1;
}

QString diskPromptText(int number) {
    return "Insert Backup Disk " + QString::number(number) + " in Drive";
}

} // namespace kelo
