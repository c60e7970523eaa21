/*
 * Creates the grid widget, hands it to the `Control` base and keeps a typed pointer.
 */
#include "platform/ui/data_grid/data_grid_control.h"

#include "platform/expr/registration.h"

namespace kelo {

DataGridControl::DataGridControl()
    : Control(new data_grid::DataGrid), grid_(static_cast<data_grid::DataGrid*>(widget())) {}

KELO_CLASS(DataGridControl);

} // namespace kelo
