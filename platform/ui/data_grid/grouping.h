#pragma once

#include "platform/ui/data_grid/grid_column.h"
#include "platform/ui/data_grid/grid_rows.h"

#include <memory>

namespace kelo::data_grid {

/// Rows of equal values in the grouping columns, with the totals of their footer.
///
/// Invariants. 1. The groups of a level come in ascending order of their value, null first; the rows of an
/// innermost group keep the order of the grid's rows. 2. Only the innermost level holds rows; an outer group
/// holds groups. 3. `totals` has an entry per column of the grid, null where the column has no aggregate.
struct Group {
    Group* parent = nullptr;
    int position = 0; ///< among its parent's children, from 0
    int level = -1;   ///< 0 the outermost; the root, which holds every row, is -1
    Value key;
    std::vector<std::unique_ptr<Group>> groups;
    std::vector<int> rows;
    int rowCount = 0; ///< under it at every depth
    std::vector<Value> totals;

    bool isInnermost() const { return groups.empty(); }
    /// Its groups or rows, and then its footer.
    int childCount() const { return static_cast<int>(isInnermost() ? rows.size() : groups.size()) + 1; }
};

/// Groups the rows by the columns, the first of them outermost, and totals every column that has an
/// aggregate, in each group and in the root.
std::unique_ptr<Group> groupRows(GridRows& rows, const std::vector<GridColumn>& columns,
                                 const std::vector<int>& byColumns);

/// The total of the column's values at those rows.
Value aggregate(Aggregate kind, const std::vector<Value>& values, std::span<const int> rows);

} // namespace kelo::data_grid
