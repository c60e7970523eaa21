/*
 * Turns one file into a run of zlib blocks with a trailer behind them, and back. `compress` can
 * write straight through because what it learns on the way, the block lengths and their count,
 * goes behind the blocks. `restore` therefore starts at the end: `readLayout` reads the tail,
 * finds the table from it and checks that all parts add up to the slice's length before a block is
 * unpacked. `Slice::read` is the way to the packed bytes throughout, and it refuses ranges outside
 * the slice. The stamp is read before the source and applied after the target is in place.
 */
#include "platform/host/compressed_file.h"

#include "platform/core/code_page.h"
#include "platform/core/workstation.h"
#include "platform/host/fixed_digits.h"
#include "platform/host/work_file.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QtEndian>

#include <zlib.h>

#include <filesystem>

namespace kelo::compressed {
namespace {

constexpr int lengthWidth = 7;
constexpr int nameLengthWidth = 3;
constexpr int attributesWidth = 3;
constexpr int timeWidth = 8;

/// The room that the format reserves for a compressed block; a block that needs more is a failure.
qint64 reservedRoom(qint64 rawLength) {
    // A full block of 100,000 bytes gets 100,000 + 10,000 + 12 = 110,012. `compress` sizes its
    // buffer by this, and `readLayout` takes no block that claims more.
    return rawLength + rawLength / 10 + 12;
}

// Puts the low byte first whatever the machine's own order, as `readLayout` expects.
void appendTime(QByteArray& bytes, quint64 time) {
    char raw[timeWidth];
    qToLittleEndian<quint64>(time, raw);
    bytes.append(raw, timeWidth);
}

/// What the tail and the table before it say, checked against the length of the whole file.
struct Layout {
    qint64 blockSize = 0;
    // Raw length of the last block, from 1 to `blockSize`; it stays 0 when there are no blocks.
    qint64 lastLength = 0;
    // Compressed lengths in the order of the blocks. Their sum is where the table begins, so a
    // running total gives each block's offset.
    std::vector<qint64> lengths;
    FileStamp stamp;
};

std::optional<Layout> readLayout(const Slice& file) {
    // A slice shorter than the tail gives a negative offset, which `Slice::read` refuses. The
    // fixed positions below rely on having all 44 bytes.
    const std::optional<QByteArray> tailBytes = file.read(file.length - tailSize, tailSize);
    if (!tailBytes)
        return std::nullopt;
    const QByteArrayView tail = *tailBytes;
    const auto nameLength = readFixedDigits(tail.first(nameLengthWidth));
    const auto size = readFixedDigits(tail.sliced(nameLengthWidth, lengthWidth));
    // 3 digits of name length, 7 of block size and three times of 8 bytes come before this: 3 + 7
    // + 24 = 34.
    const auto bits = readFixedDigits(tail.sliced(34, attributesWidth));
    const auto blocks = readFixedDigits(tail.last(lengthWidth));
    if (!nameLength || !size || *size == 0 || !bits || !blocks)
        return std::nullopt;
    Layout layout;
    layout.blockSize = *size;
    const char* times = tail.data() + nameLengthWidth + lengthWidth;
    layout.stamp = {qFromLittleEndian<quint64>(times), qFromLittleEndian<quint64>(times + timeWidth),
                    qFromLittleEndian<quint64>(times + 2 * timeWidth), static_cast<int>(*bits)};
    // One entry per block and one more for the raw length of the last: 3 blocks take 4 * 7 = 28
    // bytes. An empty source has neither.
    const qint64 tableSize = *blocks == 0 ? 0 : (*blocks + 1) * lengthWidth;
    const qint64 trailerSize = tableSize + *nameLength + tailSize;
    // A block count or name length too large for the slice makes this offset negative, so the read
    // fails before memory is taken for the table.
    const std::optional<QByteArray> tableBytes = file.read(file.length - trailerSize, tableSize);
    if (!tableBytes)
        return std::nullopt;
    const QByteArrayView table = *tableBytes;
    qint64 total = 0;
    for (qint64 block = 0; block < *blocks; ++block) {
        const auto length = readFixedDigits(table.sliced(block * lengthWidth, lengthWidth));
        if (!length || *length == 0 || *length > reservedRoom(layout.blockSize))
            return std::nullopt;
        total += *length;
        layout.lengths.push_back(*length);
    }
    if (*blocks > 0) {
        const auto last = readFixedDigits(table.last(lengthWidth));
        if (!last || *last == 0 || *last > layout.blockSize)
            return std::nullopt;
        layout.lastLength = *last;
    }
    // The blocks must fill exactly what lies before the trailer. `restore` walks them from offset
    // 0 and relies on there being no gap or overlap.
    if (total != file.length - trailerSize)
        return std::nullopt;
    return layout;
}

} // namespace

// Output is written as the blocks are made, so after a failure part of it may already be there;
// the caller has to discard it.
std::optional<qint64> compress(const QString& nativePath, const QString& name, QIODevice& output) {
    QFile source(nativePath);
    // Taken before the source is read, since reading can move its access time.
    const std::optional<FileStamp> stamp = readStamp(nativePath);
    const QByteArray storedName = to1250(name);
    const auto nameLength = fixedDigits(storedName.size(), nameLengthWidth);
    // The name is stored in one byte per character, so one that the code page cannot hold is
    // refused before anything is written.
    if (!stamp || !nameLength || !CodePage::standard().canEncode(name) || !source.open(QIODevice::ReadOnly))
        return std::nullopt;

    QByteArray raw(blockSize, Qt::Uninitialized);
    QByteArray packed(reservedRoom(blockSize), Qt::Uninitialized);
    QByteArray trailer; // the lengths, then the rest that follows the blocks
    qint64 written = 0;
    qint64 lastLength = 0;
    qint64 blocks = 0;
    for (;;) {
        const qint64 read = source.read(raw.data(), blockSize);
        if (read < 0)
            return std::nullopt;
        if (read == 0)
            break;
        // Goes in as the room available and comes back as the compressed length. It follows the
        // bytes read, so a short last block gets less room than the buffer has.
        uLongf room = reservedRoom(read);
        if (compress2(reinterpret_cast<Bytef*>(packed.data()), &room,
                      reinterpret_cast<const Bytef*>(raw.constData()), read, Z_DEFAULT_COMPRESSION) != Z_OK ||
            !archive::writeAll(output, QByteArrayView(packed).first(static_cast<qint64>(room))))
            return std::nullopt;
        // Never empty: the room is at most 110,012, which fits in seven digits.
        trailer += *fixedDigits(static_cast<qint64>(room), lengthWidth);
        written += static_cast<qint64>(room);
        // Overwritten each round, so the last block's length remains. A source of 250,000 bytes
        // read as 100,000, 100,000 and 50,000 leaves 50,000 here and 3 in `blocks`.
        lastLength = read;
        ++blocks;
    }
    // The count is the one number here that grows with the source; above 9,999,999 blocks it no
    // longer fits its field.
    const auto blockCount = fixedDigits(blocks, lengthWidth);
    if (!blockCount)
        return std::nullopt;
    if (blocks > 0)
        trailer += *fixedDigits(lastLength, lengthWidth);
    trailer += storedName;
    // The length follows the name because the trailer is read from the end, where the name's start
    // is not yet known.
    trailer += *nameLength;
    trailer += *fixedDigits(blockSize, lengthWidth);
    appendTime(trailer, stamp->created);
    appendTime(trailer, stamp->accessed);
    appendTime(trailer, stamp->written);
    trailer += *fixedDigits(stamp->attributes & attributes::kept, attributesWidth);
    trailer += *blockCount;
    if (!archive::writeAll(output, trailer))
        return std::nullopt;
    return written + trailer.size();
}

// Seeks on every call, so reads do not depend on where the device was left. The range is checked
// first, which keeps a stated length from asking for more memory than the slice has bytes. A short
// read counts as a failure.
std::optional<QByteArray> Slice::read(qint64 offset, qint64 count) const {
    if (offset < 0 || count < 0 || offset + count > length || !device->seek(start + offset))
        return std::nullopt;
    QByteArray bytes = device->read(count);
    if (bytes.size() != count)
        return std::nullopt;
    return bytes;
}

bool restore(const Slice& compressed, const QString& nativeTarget) {
    const std::optional<Layout> layout = readLayout(compressed);
    if (!layout)
        return false;
    // Written beside the target and put in its place when whole. Not synced: the archive still holds it.
    // A file of our own making gets the permissions that a new file gets.
    QFile target(QFileInfo(nativeTarget).absolutePath() + "/.kelo_restore" + uniqueName());
    // By name: a file whose buffer could not be written refuses to remove itself.
    auto removeTarget = qScopeGuard([&] {
        target.close();
        QFile::remove(target.fileName());
    });
    // `NewOnly` makes opening fail when the name is taken, so another file is not overwritten.
    if (!target.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    QByteArray raw(layout->blockSize, Qt::Uninitialized);
    qint64 offset = 0;
    for (size_t block = 0; block < layout->lengths.size(); ++block) {
        const bool last = block + 1 == layout->lengths.size();
        // Only the last block may be shorter than the block size, and its raw length comes from
        // the table.
        const qint64 expected = last ? layout->lastLength : layout->blockSize;
        // zlib reads this as the room it may fill and returns what it filled. A block that would
        // give more fails in `uncompress`, one that gives less fails the comparison below.
        uLongf produced = expected;
        const qint64 length = layout->lengths[block];
        const std::optional<QByteArray> packed = compressed.read(offset, length);
        if (!packed ||
            uncompress(reinterpret_cast<Bytef*>(raw.data()), &produced,
                       reinterpret_cast<const Bytef*>(packed->constData()), length) != Z_OK ||
            static_cast<qint64>(produced) != expected || !archive::writeAll(target, raw.first(expected)))
            return false; // the work file goes, and the earlier target stays
        offset += length;
    }
    // What is left in the buffer meets a full disk only now, and closing would not say so.
    if (!target.flush())
        return false;
    std::error_code failure;
    // Closed first, as Windows does not rename a file that is held open like this. Both names are
    // in one folder, so the rename stays on one volume and replaces an earlier target.
    target.close();
    std::filesystem::rename(target.fileName().toStdU16String(), nativeTarget.toStdU16String(), failure);
    if (failure)
        return false;
    removeTarget.dismiss();
    // Comes last because writing the content would change the write time again.
    return applyStamp(nativeTarget, layout->stamp);
}

} // namespace kelo::compressed
