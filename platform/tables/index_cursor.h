#pragma once

#include "platform/tables/table.h"

namespace kelo::tables {

/// The keys from `low` to `high`. Each bound is a prefix and is included: {"AB", "AB"} holds all the keys
/// that begin with AB, and an empty bound leaves that end open.
struct KeyRange {
    QByteArray low;
    QByteArray high;
};

/// Walks an index in ascending order of key and record number, deleted records included; to honour
/// `descending`, walk it backwards. The table may change between two moves: the cursor then goes on from
/// where its entry is, or was.
///
/// Every move returns whether it found an entry within the range; after false the cursor stands nowhere.
class IndexCursor {
public:
    /// Error 114 unless the index is usable. The table must outlive the cursor.
    IndexCursor(Table& table, IndexPtr index);
    ~IndexCursor();
    IndexCursor(IndexCursor&&) noexcept;
    IndexCursor& operator=(IndexCursor&&) noexcept;

    /// Leaves the cursor nowhere.
    void setRange(KeyRange range);

    bool first();
    bool last();
    bool next();
    bool previous();
    /// To the first entry whose key begins with the prefix or is greater.
    bool seek(QByteArrayView prefix);
    /// To the last entry whose key begins with the prefix or is less.
    bool seekLast(QByteArrayView prefix);
    /// To the neighbour of a whole key and record number, which need not be in the index.
    bool seekAfter(QByteArrayView key, RecordNumber record);
    bool seekBefore(QByteArrayView key, RecordNumber record);

    bool isValid() const;
    RecordNumber record() const;

    /// The record of the first entry of a whole key, found without a cursor's copy of its leaf: for an
    /// index whose keys are unique, looked up once. Nothing when no entry has that key.
    static std::optional<RecordNumber> firstRecordOf(Table& table, const IndexPtr& index, QByteArrayView key);
    /// Holds until the next move.
    QByteArrayView key() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace kelo::tables
