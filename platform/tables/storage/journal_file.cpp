/*
 * Writes and reads a journal's bytes: a head, one entry for each saved page, and a checksum over
 * both. `write` takes the old pages from the stored files and ends with a sync. On the way back
 * `readHead` comes first, since it fills `head_`, from which `isComplete` and `restore` work.
 * `restore` checks the range of each entry but not the checksum, so `isComplete` must have held
 * before.
 */
#include "platform/tables/storage/journal_file.h"

#include "platform/tables/errors.h"

#include <bit>

namespace kelo::tables {
namespace {

constexpr QByteArrayView signature("KELOJNL1", 8);
// The header's numbers, of eight bytes each
constexpr qint64 oldStampAt = 8;
constexpr qint64 newStampAt = 16;
constexpr qint64 idAt = 24;
constexpr qint64 sizesAt = 32;
constexpr qint64 listSizeAt = 56;
constexpr qint64 headerSize = 64;
// An entry: the file's place in the set (4), the page's offset (4), the page
constexpr qint64 entrySize = 8 + PagedFile::pageSize;
constexpr qint64 checksumSize = 8;
constexpr qint64 largestWrite = 64 * entrySize;

/// Takes whole words only.
quint64 addToChecksum(quint64 checksum, QByteArrayView bytes) {
    // The 1 makes leading zeros count: from 0, a zero word gives 1, where the product alone would
    // stay 0.
    for (qsizetype at = 0; at < bytes.size(); at += 8)
        checksum = (std::rotl(checksum, 23) ^ little<quint64>(bytes.data() + at)) * 0x9E3779B97F4A7C15 + 1;
    return checksum;
}

QByteArray encodeHead(const JournalHead& head, const FileSet& table) {
    QByteArray list = head.journals.join(u'\n').toUtf8();
    // Adds one to eight zeros, so the list ends in a zero and fills whole words: 13 bytes grow to
    // 16, and 16 to 24.
    list.append(8 - list.size() % 8, '\0');
    QByteArray bytes = signature.toByteArray().leftJustified(headerSize, '\0');
    putLittle<quint64>(bytes.data() + oldStampAt, head.oldStamp);
    putLittle<quint64>(bytes.data() + newStampAt, head.newStamp);
    putLittle<quint64>(bytes.data() + idAt, head.id);
    for (size_t place = 0; place < table.size(); ++place)
        putLittle<qint64>(bytes.data() + sizesAt + 8 * place, table[place]->storedSize());
    putLittle<qint64>(bytes.data() + listSizeAt, list.size());
    return bytes + list;
}

} // namespace

// The journal must be empty at the start, as it is not cut here: bytes left past the new end would
// put the checksum where `isComplete` does not look.
void JournalFile::write(const JournalHead& head, const FileSet& table) {
    QByteArray pending = encodeHead(head, table);
    quint64 checksum = addToChecksum(0, pending);
    qint64 written = 0;
    std::array<char, entrySize> entry{};
    for (size_t place = 0; place < table.size(); ++place) {
        for (const qint64 offset : table[place]->endangeredPages()) {
            putLittle<quint32>(entry.data(), place);
            putLittle<quint32>(entry.data() + 4, offset);
            // Reads the stored file, since the `PagedFile` would give the new contents. A short
            // last page is filled up with zeros.
            table[place]->stored()->read(offset, entry.data() + 8, PagedFile::pageSize);
            checksum = addToChecksum(checksum, {entry.data(), entrySize});
            if (pending.append(entry.data(), entrySize).size() >= largestWrite) {
                file_->write(written, pending);
                written += pending.size();
                pending.resize(0);
            }
        }
    }
    putLittle<quint64>(entry.data(), checksum);
    file_->write(written, pending.append(entry.data(), checksumSize));
    file_->sync();
}

// Touches only the signature, so the journal is whole again once that is put back.
void JournalFile::setSealed(bool sealed) {
    file_->write(0, sealed ? QByteArray(signature.size(), '\0') : signature.toByteArray());
    file_->sync();
}

std::optional<JournalHead> JournalFile::readHead() {
    head_.resize(headerSize);
    file_->read(0, head_.data(), headerSize);
    if (!head_.startsWith(signature))
        return std::nullopt;
    const auto listSize = little<qint64>(head_.data() + listSizeAt);
    // Checked before the list is read, so that a torn header cannot ask for a huge buffer. A file
    // shorter than the header fails here too, as its limit is negative.
    if (listSize < 0 || listSize % 8 != 0 || listSize > file_->size() - headerSize)
        return std::nullopt;
    head_.resize(headerSize + listSize);
    file_->read(headerSize, head_.data() + headerSize, listSize);
    const QString list = QString::fromUtf8(untilZero(QByteArrayView(head_).sliced(headerSize)));
    return JournalHead{.oldStamp = little<quint64>(head_.data() + oldStampAt),
                       .newStamp = little<quint64>(head_.data() + newStampAt),
                       .id = little<quint64>(head_.data() + idAt),
                       .journals = list.split(u'\n', Qt::SkipEmptyParts)};
}

bool JournalFile::isComplete() const {
    // A head of 72 bytes and two entries make 72 + 2 * 4104 + 8 = 8288 bytes: `end` is 8280, and
    // the 8208 between divide evenly.
    const qint64 end = file_->size() - checksumSize;
    if (end < head_.size() || (end - head_.size()) % entrySize != 0)
        return false;
    quint64 checksum = addToChecksum(0, head_);
    std::array<char, entrySize> entry{};
    for (qint64 at = head_.size(); at < end; at += entrySize) {
        file_->read(at, entry.data(), entrySize);
        checksum = addToChecksum(checksum, {entry.data(), entrySize});
    }
    file_->read(end, entry.data(), checksumSize);
    return little<quint64>(entry.data()) == checksum;
}

void JournalFile::restore(const FileSet& table) const {
    const auto oldSize = [&](size_t place) { return little<qint64>(head_.data() + sizesAt + 8 * place); };
    // Looks at all the files before the first write, so a missing one is reported with the table
    // untouched.
    for (size_t place = 0; place < table.size(); ++place) {
        if (!table[place]->stored() && oldSize(place) > 0)
            failNotFound(table[place]->path());
    }
    std::array<char, entrySize> entry{};
    for (qint64 at = head_.size(), end = file_->size() - checksumSize; at < end; at += entrySize) {
        file_->read(at, entry.data(), entrySize);
        const auto place = little<quint32>(entry.data());
        const qint64 offset = little<quint32>(entry.data() + 4);
        // Also keeps out files that are not stored: their old size is 0 here, so no offset passes.
        if (place >= table.size() || offset >= oldSize(place))
            failCorrupt(file_->path());
        // The last page goes back without its padding: with an old size of 5000, the entry at 4096
        // writes 904 bytes.
        const qint64 count = std::min(PagedFile::pageSize, oldSize(place) - offset);
        table[place]->stored()->write(offset, {entry.data() + 8, count});
    }
    for (size_t place = 0; place < table.size(); ++place) {
        if (SystemFile* file = table[place]->stored()) {
            // Cuts off what the commit added. The sync must come before `recover` deletes the
            // journal.
            file->resize(oldSize(place));
            file->sync();
        }
    }
}

} // namespace kelo::tables
