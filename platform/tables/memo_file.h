#pragma once

#include "platform/tables/storage/paged_file.h"

namespace kelo::tables {

/// The entries of a memo file. They are only ever added; packing the table drops those that are unused.
class MemoFile {
public:
    static constexpr quint32 textType = 1;

    explicit MemoFile(PagedFile& file) : file_(file) {}

    /// Gives an empty file its header.
    void create();
    /// Error 2091 when the file is shorter than its header says.
    void check();

    QByteArray read(quint32 block);
    quint32 typeOf(quint32 block);
    quint32 add(QByteArrayView bytes, quint32 type = textType);

private:
    qint64 blockSize();
    qint64 offsetOf(quint32 block);

    PagedFile& file_;
};

} // namespace kelo::tables
