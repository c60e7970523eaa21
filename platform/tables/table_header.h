#pragma once

#include "platform/tables/record_layout.h"

namespace kelo::tables {

class PagedFile;

/// What a table file says of itself before its records.
struct TableHeader {
    Fields fields; ///< with their cut names
    TableFormat format = TableFormat::Native;
    uchar codePageMark = 0xC8;
    bool hasTags = false;
    bool isContainer = false;
    QString containerLink; ///< the container's path from the table's folder; empty in a free table
    int size = 0;

    // The places that writing records changes
    static constexpr int recordCountAt = 4;
    static constexpr int flagsAt = 28;
    static constexpr char hasTagsFlag = 1;
    static constexpr char endOfFile = 0x1A;
    static int nextValueAt(int field) { return 32 + 32 * field + 19; }

    /// Error 2091 for anything but a table.
    static TableHeader read(PagedFile& file);
    /// Starts an empty file with these attributes and the layout's fields, and sets `size`.
    void write(PagedFile& file, const RecordLayout& layout);
    /// In an existing file of the native format.
    void writeContainerLink(PagedFile& file) const;

    /// 1250 when there is no mark, or one that we do not know.
    const CodePage& codePage() const;
    void setCodePage(int number);
};

/// The fields as a free table keeps them: names cut to 10 characters and numbered where they then clash.
Fields withCutNames(Fields fields);
/// Error 1713 unless a file of the format can hold the fields.
void checkStorable(const RecordLayout& layout);
/// The nearest that the older format has.
Field asOlderField(Field field);

} // namespace kelo::tables
