#pragma once

#include <QTemporaryFile>

namespace kelo::archive {

/// A work file of packing or unpacking, in the folder that TEMP names, else the current folder. It is removed
/// when it goes.
std::unique_ptr<QTemporaryFile> openWorkFile();

/// Copies `count` bytes from the device's position, in pieces. False when either side falls short.
bool copyBytes(QIODevice& from, QIODevice& to, qint64 count);

} // namespace kelo::archive
