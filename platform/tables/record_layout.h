#pragma once

#include "platform/core/code_page.h"
#include "platform/core/name.h"
#include "platform/tables/field.h"

namespace kelo::tables {

/// Where the texts of memo fields lie. A stored memo never changes, so a copy of a record stays whole.
class MemoStore {
public:
    virtual ~MemoStore() = default;
    virtual QByteArray readMemo(quint32 block) = 0;
    /// Returns the block, which is never 0.
    virtual quint32 addMemo(QByteArrayView bytes) = 0;
};

enum class TableFormat {
    Native,
    Older, ///< the older free table: only the types C, N, F, D, L and M, and no nulls
};

/// The place of each field in a record, and the way between its bytes and values.
/// A `record` is `recordSize()` bytes; fields are counted from 0.
class RecordLayout {
public:
    RecordLayout() = default;
    /// Error 1713 for an impossible width or a name that is used twice.
    explicit RecordLayout(Fields fields, const CodePage& codePage = CodePage::standard(),
                          TableFormat format = TableFormat::Native);

    const Fields& fields() const { return fields_; }
    const Field& field(int field) const { return fields_[field]; }
    int fieldCount() const { return static_cast<int>(fields_.size()); }
    /// -1 when there is no such field.
    int find(const Name& name) const { return positions_.value(name, -1); }
    int offset(int field) const { return places_[field].offset; }
    bool hasMemos() const;
    const CodePage& codePage() const { return *codePage_; }
    TableFormat format() const { return format_; }

    int recordSize() const { return static_cast<int>(blank_.size()); }
    /// The width of the hidden field at the record's end that holds the null and length bits.
    int flagsSize() const { return recordSize() - flagsOffset_; }
    /// Not deleted, with every field empty and none null.
    const QByteArray& blankRecord() const { return blank_; }

    static bool isDeleted(const char* record) { return record[0] == '*'; }
    static void setDeleted(char* record, bool deleted) { record[0] = deleted ? '*' : ' '; }

    /// A character field comes with its padding. `memos` is needed for memo fields only.
    Value read(const char* record, int field, MemoStore* memos = nullptr) const;
    /// A text is cut to the width and a number rounded to the decimals. The record stays as it was after
    /// error 39 (too wide), 9 (another type) and 1581 (null in a field that takes none).
    void write(char* record, int field, const Value& value, MemoStore* memos = nullptr) const;
    /// What `read` would give after `write`, with the same errors.
    Value fitted(int field, const Value& value) const;

    // Reading without a `Value`, for scans. Only `isNull` looks at the null bit.

    bool isNull(const char* record, int field) const { return bit(record, places_[field].nullBit); }
    /// The stored bytes of any field; of a varying one, only those in use.
    QByteArrayView bytes(const char* record, int field) const;
    /// Of N, F, I, B and Y.
    Decimal number(const char* record, int field) const;
    /// Of D and T; 0 when empty.
    qint64 day(const char* record, int field) const;
    /// Of L.
    bool logical(const char* record, int field) const;
    /// Of M and G; 0 when empty.
    quint32 memoBlock(const char* record, int field) const;
    void setMemoBlock(char* record, int field, quint32 block) const;

private:
    struct Place {
        int offset = 0;
        int nullBit = -1;
        int lengthBit = -1;
    };
    bool bit(const char* record, int bit) const {
        return bit >= 0 && (record[flagsOffset_ + bit / 8] >> bit % 8 & 1) != 0;
    }
    void setBit(char* record, int bit, bool on) const;
    const CodePage& codePageOf(int field) const;
    void clear(char* record, int field) const;
    void writeText(char* record, int field, QStringView text) const;
    void writeMemo(char* record, int field, QStringView text, MemoStore& memos) const;

    Fields fields_;
    std::vector<Place> places_;
    QHash<Name, int> positions_;
    QByteArray blank_;
    int flagsOffset_ = 0;
    const CodePage* codePage_ = &CodePage::standard();
    TableFormat format_ = TableFormat::Native;
};

} // namespace kelo::tables
