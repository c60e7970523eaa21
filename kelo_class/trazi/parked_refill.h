#pragma once

#include <functional>

namespace kelo {

class Object;

/// Runs the refill of a grid's cursor while the grid has let go of it (`save_grid_status`), and binds the
/// grid again afterwards (`restore_grid_status`), also when the refill fails.
void whileParked(Object& grid, const std::function<void()>& refill);

} // namespace kelo
