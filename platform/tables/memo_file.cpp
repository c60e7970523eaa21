/*
 * Keeps memo entries as runs of whole blocks behind a 512-byte header that holds the next free
 * block and the block size. An entry is known by the number of its first block, which add returns
 * and which read and typeOf turn back into an offset. Each entry starts with four bytes of type
 * and four of length.
 */
#include "platform/tables/memo_file.h"

#include "platform/tables/errors.h"

namespace kelo::tables {
namespace {

constexpr int headerSize = 512;
constexpr int blockSizeAt = 6;
constexpr int usualBlockSize = 64;
constexpr int entryHeaderSize = 8;

} // namespace

void MemoFile::create() {
    QByteArray header(headerSize, '\0');
    // The next free block is the first one behind the header, 512 / 64 = 8.
    putBig<quint32>(header.data(), headerSize / usualBlockSize);
    putBig<quint16>(header.data() + blockSizeAt, usualBlockSize);
    file_.write(0, header);
}

qint64 MemoFile::blockSize() {
    const qint64 size = big<quint16>(file_.view(0, headerSize) + blockSizeAt);
    if (size == 0)
        failCorrupt(file_.path());
    return size;
}

// Only the start of the last used block must exist: if block 10 is the next free one and blocks
// have 64 bytes, block 9 starts at 576, so 577 bytes pass and 576 fail.
void MemoFile::check() {
    // The last block need not be filled.
    if (const qint64 nextFree = big<quint32>(file_.view(0, 4)); (nextFree - 1) * blockSize() >= file_.size())
        failCorrupt(file_.path());
}

// A block inside the header is refused, 0 included; with blocks of 64 bytes the lowest valid
// number is 8.
qint64 MemoFile::offsetOf(quint32 block) {
    const qint64 offset = block * blockSize();
    if (offset < headerSize)
        failCorrupt(file_.path());
    return offset;
}

quint32 MemoFile::typeOf(quint32 block) {
    return big<quint32>(file_.read(offsetOf(block), 4).constData());
}

QByteArray MemoFile::read(quint32 block) {
    const qint64 offset = offsetOf(block);
    std::array<char, entryHeaderSize> header{};
    file_.read(offset, header.data(), entryHeaderSize);
    return file_.read(offset + entryHeaderSize, big<quint32>(header.data() + 4));
}

quint32 MemoFile::add(QByteArrayView bytes, quint32 type) {
    const qint64 size = blockSize();
    // Rounds up to whole blocks: 60 bytes of text and 8 of header make 68, so two blocks of 64,
    // the rest staying zero.
    const auto blocksIn = [size](qint64 count) { return (count + size - 1) / size; };
    QByteArray entry(blocksIn(entryHeaderSize + bytes.size()) * size, '\0');
    putBig<quint32>(entry.data(), type);
    putBig<quint32>(entry.data() + 4, bytes.size());
    std::ranges::copy(bytes, entry.data() + entryHeaderSize);
    const qint64 block = blocksIn(file_.size()); // whatever the header says, nothing is overwritten
    file_.write(block * size, entry);
    // Comes after the write, so that the size already counts the new entry.
    putBig<quint32>(file_.edit(0, 4), blocksIn(file_.size()));
    return static_cast<quint32>(block);
}

} // namespace kelo::tables
