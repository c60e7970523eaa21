#pragma once

#include <QTemporaryFile>

namespace kelo::archive {

/// A work file of packing or unpacking, in the folder that TEMP names, else the current folder. It is removed
/// when it goes.
std::unique_ptr<QTemporaryFile> openWorkFile();

/// Copies `count` bytes from the device's position, in pieces. False when either side falls short.
bool copyBytes(QIODevice& from, QIODevice& to, qint64 count);

/// Writes all the bytes. A write that stops part of the way, as on a full disk, is tried on, so that the
/// failure is the device's error; false then.
bool writeAll(QIODevice& device, QByteArrayView bytes);

} // namespace kelo::archive
