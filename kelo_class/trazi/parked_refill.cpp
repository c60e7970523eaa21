/*
 * Brackets a refill with the grid's save and restore calls, and passes a failure on after
 * restoring.
 */
#include "kelo_class/trazi/parked_refill.h"

#include "platform/expr/object.h"

namespace kelo {

void whileParked(Object& grid, const std::function<void()>& refill) {
    grid.call("save_grid_status");
    try {
        refill();
    } catch (...) {
        grid.call("restore_grid_status");
        throw;
    }
    grid.call("restore_grid_status");
}

} // namespace kelo
