/*
 * Reads records in blocks that double while the caller goes on in order, and starts again from one
 * after a jump or a change of the table.
 */
#include "platform/tables/record_reader.h"

namespace kelo::tables {

void RecordReader::fetch(RecordNumber number) {
    constexpr int largestBlock = 64 * 1024;
    const ReadScope scope(*table_);
    const int size = table_->layout().recordSize();
    const bool goesOn = number == first_ + count_ && version_ == table_->version();
    const int wanted = goesOn ? std::min(2 * count_, largestBlock / size) : 1;
    // Asks for at least one record, even past the end or when a record exceeds the largest block.
    const int count = wanted <= 1 ? 1 : std::clamp(table_->recordCount() - number + 1, 1, wanted);
    // Stays 0 if the read fails, so a half-filled block never counts as loaded.
    count_ = 0;
    block_.resize(std::max(block_.size(), static_cast<size_t>(count) * size));
    table_->readRecords(number, count, block_.data());
    first_ = number;
    count_ = count;
    version_ = table_->version();
}

} // namespace kelo::tables
