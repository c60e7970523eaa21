#include "platform/ui/data_grid/grid_rows.h"

namespace kelo::data_grid {

GridRows::GridRows(tables::TablePtr table) : table_(std::move(table)), count_(table_->recordCount()) {}

const tables::Fields& GridRows::fields() const {
    static const tables::Fields none;
    return table_ ? table_->layout().fields() : none;
}

const char* GridRows::record(int row) {
    if (row != readRow_) {
        readRecord_ = table_->record(row + 1);
        readRow_ = row;
    }
    return readRecord_.constData();
}

Value GridRows::value(int row, int field) {
    if (const auto known = columns_.find(field); known != columns_.end())
        return known->second[row];
    return table_->value(record(row), field);
}

const std::vector<Value>& GridRows::column(int field) {
    auto [place, isNew] = columns_.try_emplace(field);
    if (!isNew)
        return place->second;
    std::vector<Value>& values = place->second;
    values.reserve(count_);
    const int size = table_->layout().recordSize();
    constexpr int block = 4096;
    QByteArray records(block * size, Qt::Uninitialized);
    for (int first = 0; first < count_; first += block) {
        const int rows = std::min(block, count_ - first);
        table_->readRecords(first + 1, rows, records.data());
        for (int row = 0; row < rows; ++row)
            values.push_back(table_->value(records.constData() + row * size, field));
    }
    return values;
}

} // namespace kelo::data_grid
