#pragma once

#include <QString>

#include <chrono>
#include <functional>

// Downloads and copies. A file is written all or nothing: a failure leaves no part of it.

namespace kelo {

/// Users and scripts see these numbers. An HTTP error gives its own status instead, such as 404.
enum class TransferResult {
    Done = 0,
    BadAddress = 1,
    NoSource = 2,
    Unreachable = 3,
    CutOff = 4,
    CannotWrite = 5,
    Stalled = 6,
    TooLarge = 7,
};

struct DownloadOptions {
    /// How long the server may send nothing.
    std::chrono::milliseconds patience = std::chrono::seconds(30);
    qint64 maxBytes = qint64(2) << 30;
    /// Called now and then. No events are processed during a download unless this does it.
    std::function<void()> whileWaiting;
};

/// The address is an http or https one.
TransferResult download(const QString& address, const QString& file, const DownloadOptions& options = {});
TransferResult fetch(const QString& address, QByteArray& body, const DownloadOptions& options = {});

/// The copy keeps the time of the last change. Without `overwrite`, a target that exists cannot be written.
TransferResult copyFile(const QString& source, const QString& target, bool overwrite = true);
/// Copies what the source holds into the target, which is made when need be. Stops at the first failure.
TransferResult copyFolder(const QString& source, const QString& target, bool overwrite = true);

} // namespace kelo
