#pragma once

#include "platform/host/file_stamps.h"

#include <QByteArray>
#include <QIODevice>

// One file compressed into one file. The source is cut into blocks, each a zlib stream of its own, and a
// fixed tail at the end tells how to put them together:
//
//   blocks | 7 digits per block: its compressed length | 7: raw length of the last block | name |
//   tail: 3 name length | 7 block size | 8 + 8 + 8 creation, access and write time | 3 attributes | 7 blocks
//
// The last two fields before the name are there only when there is a block. The times are Windows file
// times, little-endian; the numbers are zero-padded ASCII digits.

namespace kelo::compressed {

constexpr qint64 blockSize = 100'000;
constexpr qint64 tailSize = 44;

/// Writes the whole compressed file of the file at a native path, with `name` as its stored name, as it goes:
/// only a block is held at a time. Returns the bytes written; nothing when the file cannot be read, the name
/// is too long, a block does not fit its reserved room or the output cannot be written.
std::optional<qint64> compress(const QString& nativePath, const QString& name, QIODevice& output);

/// A stretch of a device, such as a member in a memo file. What it reads stays inside it.
struct Slice {
    QIODevice* device = nullptr;
    qint64 start = 0;
    qint64 length = 0;

    /// Nothing when the bytes lie outside the slice or cannot be read.
    std::optional<QByteArray> read(qint64 offset, qint64 count) const;
};

/// Writes the file that the compressed file in the slice describes, reading a block at a time, and gives it
/// its times and attributes. False when the slice holds no whole compressed file or the target cannot be
/// written; an earlier target then stays as it was.
bool restore(const Slice& compressed, const QString& nativeTarget);

} // namespace kelo::compressed
