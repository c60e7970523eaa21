#pragma once

#include "platform/tables/table.h"

namespace kelo::tables {

/// Reads records without a copy for each: a run of ascending numbers is fetched in ever larger blocks, any
/// other record alone. It follows the table's changes. Use it within a `ReadScope`.
class RecordReader {
public:
    explicit RecordReader(Table& table) : table_(&table) {}

    /// The record's bytes, which hold until the next call.
    const char* at(RecordNumber number) {
        if (number < first_ || number - first_ >= count_ || version_ != table_->version())
            fetch(number);
        return block_.data() + static_cast<size_t>(number - first_) * table_->layout().recordSize();
    }

private:
    void fetch(RecordNumber number);

    Table* table_;
    std::vector<char> block_;
    RecordNumber first_ = 0;
    int count_ = 0;
    quint64 version_ = 0;
};

} // namespace kelo::tables
