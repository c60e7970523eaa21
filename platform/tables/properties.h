#pragma once

#include "platform/core/code_page.h"

#include <vector>

namespace kelo::tables {

/// The PROPERTY memo of a container's row. Entries that we do not know are kept as they are.
class Properties {
public:
    enum Id : uchar {
        Path = 1,
        TableKind = 2,
        DefaultValue = 11,
        IsCandidate = 17,
        PrimaryTag = 20,
        Caption = 56
    };

    Properties() = default;
    /// `path` is for the error about bytes that make no sense.
    Properties(QByteArrayView bytes, const QString& path);
    QByteArray encode() const;

    /// Empty when there is no such entry.
    QString text(Id id, const CodePage& codePage) const;
    /// An empty text removes the entry.
    Properties& setText(Id id, const QString& text, const CodePage& codePage);
    Properties& setByte(Id id, char byte);

private:
    void set(Id id, const QByteArray& value);

    std::vector<QByteArray> entries_;
};

} // namespace kelo::tables
