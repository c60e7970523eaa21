/*
 * Offers a grid widget as a control whose two properties and two invokable methods forward to that
 * grid.
 */
#pragma once

#include "platform/ui/control.h"
#include "platform/ui/data_grid/data_grid.h"

namespace kelo {

/// The data grid as a screen element.
class DataGridControl : public Control {
    Q_OBJECT
    Q_PROPERTY(int RowCount READ rowCount)
    Q_PROPERTY(int ColumnCount READ columnCount)

public:
    DataGridControl();

    data_grid::DataGrid& grid() const { return *grid_; }
    int rowCount() const { return grid_->rowCount(); }
    int columnCount() const { return grid_->columnCount(); }

    Q_INVOKABLE void ExpandAll() { grid_->expandAll(); }
    Q_INVOKABLE void CollapseAll() { grid_->collapseAll(); }

private:
    // The object that the base holds as its `widget()`, kept here under its own type.
    data_grid::DataGrid* grid_;
};

} // namespace kelo
