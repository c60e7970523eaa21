/*
 * Turns keys, clicks and the wheel into moves of the cursor's pointer and of the active column.
 * Row moves go through `moveRow` and column moves through `moveToColumn`; both raise
 * BeforeRowColChange, have the cell control confirm its input, make the move and raise
 * AfterRowColChange. If either of the first two steps refuses, nothing has moved yet. The wheel
 * scrolls the row window and leaves the pointer alone.
 */
#include "platform/core/scoped.h"
#include "platform/expr/error_handling.h"
#include "platform/ui/controls/bound_control.h"
#include "platform/ui/form.h"
#include "platform/ui/grid/grid.h"
#include "platform/ui/grid/grid_view.h"
#include "platform/ui/grid/row_window.h"

#include <QMouseEvent>
#include <QTableView>
#include <QTimer>

// What the user does in the grid: keys, clicks and the wheel, and where the focus goes.

namespace kelo {

using tables::RecordNumber;

namespace {

/// Whether a step from the current row comes to a row; past the last, a step back comes to the last one.
bool hasNeighbour(cursors::Cursor& cursor, bool forward) {
    // A start of 0 stands outside the rows: backwards from it comes the last visible row, and a
    // result of 0 means that there is none.
    if (cursor.isPastLast())
        return !forward && cursor.visibleNext(0, false) != 0;
    return cursor.visibleNext(cursor.recordNumber(), forward) != 0;
}

} // namespace

// Moving

bool Grid::mayLeaveCell() {
    BoundControl* control = currentCellControl();
    Form* holder = form();
    // Input can be pending just where the form's focus is; if it stands elsewhere, there is
    // nothing to confirm.
    if (!control || !holder || holder->activeControl() != control)
        return true;
    return control->confirmInput();
}

// The order matters: the event and the check of the input run while the pointer is still on the
// old row, and `follow` brings the cells to the new one before AfterRowColChange. Both events are
// also raised when the move ends on the same row, as with Ctrl+Home on the first.
bool Grid::moveRow(const std::function<void(cursors::Cursor&)>& move) {
    const cursors::CursorPtr bound = shownCursor();
    if (!bound || !raise("BeforeRowColChange", {activeColumn_}) || !mayLeaveCell())
        return false;
    move(*bound);
    follow();
    raise("AfterRowColChange", {activeColumn_});
    return true;
}

bool Grid::moveToColumn(int column) {
    const int count = static_cast<int>(columns().size());
    // The column that is already active counts as reached, without events; a number outside the
    // columns is refused.
    if (column < 1 || column > count || column == activeColumn_)
        return column == activeColumn_;
    if (!raise("BeforeRowColChange", {activeColumn_}) || !mayLeaveCell())
        return false;
    // Changed after both checks, since they refer to the column that is being left.
    activeColumn_ = column;
    // Locked columns are in view anyway. A current row out of view has the index -1, so row 0
    // stands in for it to give a valid cell to scroll to.
    if (column > lockColumns_)
        view_->scrollTo(rows_->index(std::max(rows_->currentRow(), 0), column - 1));
    if (BoundControl* control = currentCellControl(); control && control->isInitialized() && cursor())
        control->Refresh();
    // Places and shows the control before it gets the focus.
    showCurrentCell();
    enterCell();
    raise("AfterRowColChange", {activeColumn_});
    return true;
}

/// Gives the focus to the current cell.
void Grid::enterCell() {
    BoundControl* control = currentCellControl();
    Form* holder = form();
    if (control && holder && control->isUsable()) {
        // While this is set, `cellLeft` and `cellEntered` stay silent, so a move inside the grid
        // does not raise its events twice.
        const Scoped withinGrid(changingCell_, true);
        holder->focus().moveTo(*control);
    }
}

void Grid::ActivateCell(int row, int column) {
    const cursors::CursorPtr bound = shownCursor();
    if (!bound)
        return;
    // Rows count from 1 here and from 0 in the row window. For a row without a record the pointer
    // stays and just the column changes.
    const RecordNumber record = rows_->recordAt(row - 1);
    if (record != 0 && record != bound->recordNumber())
        moveRow([record](cursors::Cursor& moved) { moved.go(record); });
    moveToColumn(column);
    showCurrentCell();
}

/// From outside the grid, so AfterRowColChange follows.
void Grid::SetFocus() {
    // Comes first, so that the control that gets the focus already shows the pointer's row.
    follow();
    BoundControl* control = currentCellControl();
    if (Form* holder = form(); control && holder && control->isUsable())
        holder->focus().moveTo(*control);
}

void Grid::listInTabOrder(std::vector<Control*>& order) {
    // The grid stands in the tab order with one control, that of the active column.
    if (BoundControl* control = currentCellControl())
        order.push_back(control);
}

bool Grid::claimsKey(Key key) const {
    return key.is("PgUp") || key.is("PgDn") || key.is("Ctrl+Home") || key.is("Ctrl+End");
}

// Returns true when the key was used up, even if the move was refused or there was no row to go
// to, and false to leave it to others.
bool Grid::handleKey(Key key) {
    const cursors::CursorPtr bound = shownCursor();
    if (!bound)
        return false;
    // One row less than fits, so that a row of the old page stays in sight: 9 for 10 full rows,
    // and at least 1.
    const int page = std::max(rows_->fullRows() - 1, 1);
    if (key.is("Down") || key.is("Up")) {
        const bool down = key.is("Down");
        // Checked beforehand, so at either end the key neither raises events nor takes the pointer
        // off the rows.
        if (!hasNeighbour(*bound, down))
            return true;
        moveRow([down](cursors::Cursor& moved) { moved.skip(down ? 1 : -1); });
        return true;
    }
    if (key.is("PgDn") || key.is("PgUp")) {
        const bool down = key.is("PgDn");
        // A page may reach beyond the rows. With a page of 9 and three rows left, the skip ends
        // past the last row and `goBottom` brings the pointer back to it.
        moveRow([down, page](cursors::Cursor& moved) {
            moved.skip(down ? page : -page);
            if (moved.isPastLast())
                moved.goBottom();
            else if (moved.isBeforeFirst())
                moved.goTop();
        });
        return true;
    }
    if (key.is("Ctrl+Home") || key.is("Ctrl+End")) {
        const bool top = key.is("Ctrl+Home");
        moveRow([top](cursors::Cursor& moved) { top ? moved.goTop() : moved.goBottom(); });
        return true;
    }
    const int count = static_cast<int>(columns().size());
    if (key.is("Tab") || key.is("Enter") || key.is("Shift+Tab")) {
        const bool forward = !key.is("Shift+Tab");
        // In column 3 of 3, Tab gives 4 and goes on to column 1 of the next row; Shift+Tab in
        // column 1 gives 0 and goes to the last column of the row above.
        const int next = activeColumn_ + (forward ? 1 : -1);
        if (next >= 1 && next <= count)
            return moveToColumn(next), true;
        // Past the last column the next row begins; the form takes the key at the grid's last cell.
        if (!hasNeighbour(*bound, forward))
            return false;
        // The column changes only if the row did, so a refused input keeps the user in the cell.
        if (moveRow([forward](cursors::Cursor& moved) { moved.skip(forward ? 1 : -1); }))
            moveToColumn(forward ? 1 : count);
        return true;
    }
    return false;
}

// True means that the click was dealt with, also when the cell control refused to be left; false
// that it hit no row.
bool Grid::clickCell(QTableView& view, QPoint position, Qt::MouseButton button) {
    const QModelIndex cell = view.indexAt(position);
    if (!cell.isValid())
        return false;
    const RecordNumber record = rows_->recordAt(cell.row());
    const cursors::CursorPtr bound = shownCursor();
    if (!bound || record == 0)
        return false;
    if (record != bound->recordNumber() && !moveRow([record](cursors::Cursor& moved) { moved.go(record); }))
        return true;
    if (cell.column() + 1 != activeColumn_)
        moveToColumn(cell.column() + 1);
    else
        enterCell();
    // A left click on a check box column is handed on as the space bar, in the same click that
    // made the cell current.
    if (button == Qt::LeftButton)
        if (auto* control = currentCellControl(); control && showsCheckBox(*columns()[activeColumn_ - 1]))
            control->handleKey(Key{keys::space, 0});
    return true;
}

bool Grid::filter(QWidget& part, QEvent& event) {
    const bool onRows = &part == view_->viewport() || &part == lockedView_->viewport();
    if (!onRows)
        return Control::filter(part, event);
    auto& view = static_cast<QTableView&>(*part.parentWidget());
    switch (event.type()) {
    case QEvent::Resize:
        // Delayed until the layout has settled. The scrolling view alone is watched because
        // `fitCapacity` measures its height.
        if (&part == view_->viewport())
            QTimer::singleShot(0, this, [this] { guardEvent([this] { fitCapacity(); }); });
        return false;
    case QEvent::Paint:
        // The pointer moved by code, or the cursor was refilled: the grid follows once this paint is done.
        if (const cursors::CursorPtr bound = cursor();
            bound && !following_ &&
            (bound != shown_.lock() || (bound->isPastLast() ? 0 : bound->recordNumber()) != followed_))
            QTimer::singleShot(0, this, [this] { guardEvent([this] { follow(); }); });
        return false;
    case QEvent::Wheel: {
        // A notch of the wheel is 120 units. Two notches away from the user give 240 / 120 = 2
        // steps and scroll by -6, six rows up, reported as direction 0.
        const int steps = static_cast<QWheelEvent&>(event).angleDelta().y() / 120;
        if (const cursors::CursorPtr bound = shownCursor(); steps != 0 && bound) {
            rows_->scroll(*bound, -3 * steps);
            showCurrentCell();
            updateScrollBar();
            raise("Scrolled", {steps > 0 ? 0 : 1});
        }
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto& mouse = static_cast<QMouseEvent&>(event);
        // Swallowed, so that the table view does not act on the click by itself.
        if (!isUsable())
            return true;
        if (clickCell(view, mouse.position().toPoint(), mouse.button())) {
            // Fetched after `clickCell`, which may have made another column's control the current
            // one.
            if (BoundControl* control = currentCellControl();
                control && event.type() == QEvent::MouseButtonDblClick && mouse.button() == Qt::LeftButton)
                control->raise("DblClick");
            return true;
        }
        return Control::filter(part, event);
    }
    case QEvent::MouseButtonRelease: {
        const auto& mouse = static_cast<QMouseEvent&>(event);
        // The right click is raised on release, when the press has already made the cell current.
        if (view.indexAt(mouse.position().toPoint()).isValid()) {
            if (BoundControl* control = currentCellControl(); control && mouse.button() == Qt::RightButton)
                control->raise("RightClick");
            return true;
        }
        return Control::filter(part, event);
    }
    default: return Control::filter(part, event);
    }
}

} // namespace kelo
