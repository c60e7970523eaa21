#pragma once

#include "platform/tables/index.h"

namespace kelo::tables {

constexpr int tagNameLength = 10;

/// The 1024 bytes that describe a tag, a stand-alone index or the directory of tags.
struct IndexHeader {
    enum class Kind { StandAlone, Tag, Directory };

    IndexDefinition definition; ///< its name and `primary` are kept elsewhere
    int keyLength = 0;
    Kind kind = Kind::Tag;
    bool hasByteOrder = true;

    static IndexHeader read(PagedFile& file, quint32 offset, const CodePage& codePage);
    /// Adds it to the file, without a root yet, and returns its offset.
    quint32 appendTo(PagedFile& file, const CodePage& codePage) const;
    /// Error 112 when the expressions are too long.
    void writeExpressions(PagedFile& file, quint32 offset, const CodePage& codePage) const;
};

/// In upper case and cut to its length.
QString tagName(const QString& name);

} // namespace kelo::tables
