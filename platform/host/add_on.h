#pragma once

#include "platform/expr/object.h"
#include "platform/host/transfer.h"

namespace kelo {

/// The add-on object, Helix to scripts. Each method returns 0 or the code of a `TransferResult`.
class AddOn : public Object {
    Q_OBJECT

public:
    static constexpr const char* registeredName = "Helix";

    Q_INVOKABLE int DownloadFile(const QString& address, const QString& file) const;
    Q_INVOKABLE int CopyFile(const QString& source, const QString& target, bool overwrite) const;
    Q_INVOKABLE int CopyDirectory(const QString& source, const QString& target, bool overwrite) const;

    DownloadOptions options;
};

} // namespace kelo
