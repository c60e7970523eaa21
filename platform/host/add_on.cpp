/*
 * Passes calls from scripts on to the transfer functions and hands back their `TransferResult` as
 * its number; only downloading reads the object's `options`, so changing them has no effect on
 * copies.
 */
#include "platform/host/add_on.h"

#include "platform/expr/registration.h"

namespace kelo {

KELO_CLASS_AS(AddOn::registeredName, AddOn);

int AddOn::DownloadFile(const QString& address, const QString& file) const {
    return static_cast<int>(download(address, file, options));
}

int AddOn::CopyFile(const QString& source, const QString& target, bool overwrite) const {
    return static_cast<int>(copyFile(source, target, overwrite));
}

int AddOn::CopyDirectory(const QString& source, const QString& target, bool overwrite) const {
    return static_cast<int>(copyFolder(source, target, overwrite));
}

} // namespace kelo
