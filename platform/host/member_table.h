#pragma once

#include "platform/host/compressed_file.h"
#include "platform/tables/record_layout.h"

#include <QIODevice>

#include <functional>

// The member table of an archive: a table file in the native layout with the fields `filepath`, the member's
// path in code page 1250, and `filedat`, a memo of raw bytes; and its memo file, 64-byte blocks after a
// 512-byte header, each entry a big-endian type and length before its bytes. The table is small and kept in
// memory; the memo file is streamed, since it holds every member.

namespace kelo::archive {

/// Nothing is written beyond this width; a longer path has no place in a member table.
constexpr int widestPath = 254;
constexpr int usualPathWidth = 75;

class MemberTableWriter {
public:
    /// Writes the memo file's header at the device's position, which is its start.
    MemberTableWriter(int pathWidth, QIODevice& memo);

    /// Writes a member's bytes into the memo file, and returns their count; nothing on failure.
    using MemberWriter = std::function<std::optional<qint64>(QIODevice& memo)>;

    /// Adds a row whose memo `write` streams. False when it fails or the memo file cannot be written.
    bool add(QStringView path, const MemberWriter& write);
    /// Puts the memo file's last block into its header. False when that fails.
    bool finish();

    /// The whole table file, as it stands.
    QByteArray table() const;
    qint64 memoSize() const { return memoSize_; }

private:
    tables::RecordLayout layout_;
    QByteArray table_;
    int rows_ = 0;
    QIODevice& memo_;
    qint64 memoSize_ = 0;
};

/// The rows of a table file held in memory. Nothing when the bytes are no whole member table.
class MemberTableReader {
public:
    static std::optional<MemberTableReader> read(QByteArray table);

    int rowCount() const { return rows_; }
    /// Trimmed.
    QString path(int row) const;
    /// 0 for an empty memo.
    quint32 memoBlock(int row) const;

private:
    MemberTableReader() = default;
    const char* record(int row) const {
        return table_.constData() + headerSize_ + row * layout_.recordSize();
    }

    QByteArray table_;
    tables::RecordLayout layout_;
    int headerSize_ = 0;
    int rows_ = 0;
    int pathField_ = -1;
    int dataField_ = -1;
};

/// The entries of a memo file that lies in a device from `start` on, `length` bytes long.
class MemoReader {
public:
    MemoReader(QIODevice& device, qint64 start, qint64 length) : memo_{&device, start, length} {}

    /// Where an entry's bytes lie. Nothing when its place or its stated length lies outside the memo file.
    std::optional<compressed::Slice> entry(quint32 block);

private:
    compressed::Slice memo_;
    qint64 blockSize_ = 0;
};

} // namespace kelo::archive
