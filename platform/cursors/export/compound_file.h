#pragma once

#include <QByteArray>
#include <QString>

namespace kelo::cursors {

/// A compound file (the structured storage of the older office formats, version 3 with 512-byte sectors)
/// whose root storage holds one stream of that name.
///
/// Terms. The file is a header and a run of sectors. The allocation table (FAT) chains the sectors of each
/// stream; the header lists the first 109 sectors of the FAT itself, and further lists of them (DIFAT
/// sectors) hold the rest. The directory names the root and the stream.
///
/// Invariants.
///  1. Sectors lie in the order FAT, DIFAT, directory, stream, each run without gaps.
///  2. A stream shorter than 4096 bytes would belong in the small-sector stream; the stream is therefore
///     padded with zeros to at least that size, so the file has sectors of one kind only. The stream's length
///     in the directory counts the padding, so a stream written this way must carry its own end mark (as a
///     workbook's records do).
QByteArray compoundFile(const QString& streamName, QByteArray stream);

} // namespace kelo::cursors
