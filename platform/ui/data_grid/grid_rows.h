#pragma once

#include "platform/tables/table.h"

#include <map>

namespace kelo::data_grid {

/// The rows that a data grid shows: a table that nothing changes while the grid shows it, such as a query's
/// result in memory. Rows count from 0 in the order of its records. A value is read when it is first asked
/// for, so a grid over many rows opens at once; a whole column is read only for grouping and totals.
class GridRows {
public:
    GridRows() = default;
    explicit GridRows(tables::TablePtr table);

    int count() const { return count_; }
    const tables::Fields& fields() const;
    Value value(int row, int field);
    /// Every row's value of the field.
    const std::vector<Value>& column(int field);

private:
    const char* record(int row);

    tables::TablePtr table_;
    int count_ = 0;
    int readRow_ = -1;
    QByteArray readRecord_;
    std::map<int, std::vector<Value>> columns_;
};

} // namespace kelo::data_grid
