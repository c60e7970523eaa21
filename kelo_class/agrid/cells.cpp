#include "kelo_class/agrid/cells.h"

#include "platform/expr/registration.h"
#include "platform/ui/grid/grid.h"

namespace kelo {

Grid* agrid::gridOf(const Object& cell) {
    const Object* column = cell.owner();
    return column ? dynamic_cast<Grid*>(column->owner()) : nullptr;
}

void agrid::openGridMenu(Object& cell) {
    if (Grid* grid = gridOf(cell))
        grid->call("gridmenu", cell.asValue());
}

void acheckbox::noteRecord() {
    Grid* grid = agrid::gridOf(*this);
    if (const cursors::CursorPtr cursor = grid ? grid->cursor() : nullptr)
        grid->set("agtrenrecno", static_cast<qint64>(cursor->recordNumber()));
}

/// A text cell of a list grid, whose text is not selected on entry.
KELO_CLASS(atextbox);
/// A check-box cell of a list grid, without a caption.
KELO_CLASS(acheckbox);
/// A memo cell of a list grid, with the grid's shortcut menu.
KELO_CLASS(amemo);

} // namespace kelo
