/*
 * Keeps three things in step: the rows in the row window, the cursor's pointer and the vertical
 * scroll bar. `Refresh` reads the rows again and `follow` goes after a moved pointer; both note
 * the pointer in `followed_`, then renew the cell controls, place the current one and set the bar.
 * Scrolling changes the window alone, so the current row may go out of view while its control
 * keeps the focus. Sideways scrolling works on the horizontal bar of the unlocked view.
 */
#include "platform/core/scoped.h"
#include "platform/expr/error_handling.h"
#include "platform/ui/controls/bound_control.h"
#include "platform/ui/form.h"
#include "platform/ui/grid/grid.h"
#include "platform/ui/grid/grid_view.h"
#include "platform/ui/grid/row_window.h"

#include <QScrollBar>
#include <QTableView>
#include <QTimer>

// Which rows the grid shows, and where they stand.

namespace kelo {

using tables::RecordNumber;

// The rows in view

void Grid::fitCapacity() {
    const int height = view_->viewport()->height();
    const int rowHeight = std::max(rowHeight_, 1);
    // Rounded up to include a row that is cut off below, while the full rows are rounded down. A
    // height of 200 with rows of 19 gives 218 / 19 = 11 rows to read and 200 / 19 = 10 seen whole.
    const int capacity = std::max(1, (height + rowHeight - 1) / rowHeight);
    const int fullRows = std::max(1, height / rowHeight);
    // Arranging and resizing often end here with nothing changed; the rows are then not read
    // again.
    if (capacity == rows_->capacity() && fullRows == rows_->fullRows())
        return;
    rows_->setCapacity(capacity, fullRows);
    // Keeps the current row on its line, or on the top line if it was out of view. Before the grid
    // is initialized no rows are read.
    if (const cursors::CursorPtr bound = shownCursor(); bound && isInitialized())
        rows_->place(*bound, std::max(rows_->currentRow(), 0));
    showCurrentCell();
    updateScrollBar();
}

void Grid::Refresh() {
    const cursors::CursorPtr bound = shownCursor();
    if (!bound) {
        rows_->clear();
    } else {
        // 0 stands for a pointer past the last row. The paint handler and `cellEntered` compare
        // with the same expression; if they differed, each paint would ask for another `follow`.
        followed_ = bound->isPastLast() ? 0 : bound->recordNumber();
        rows_->refresh(*bound);
    }
    if (bound)
        refreshCells();
    // Also without a cursor, so that the cell controls are hidden.
    showCurrentCell();
    updateScrollBar();
}

void Grid::follow() {
    // The steps below can cause paints and focus changes that lead back here.
    if (following_)
        return;
    const Scoped busy(following_, true);
    const cursors::CursorPtr bound = shownCursor();
    if (!bound)
        return rows_->clear();
    followed_ = bound->isPastLast() ? 0 : bound->recordNumber();
    rows_->follow(*bound);
    refreshCells();
    showCurrentCell();
    updateScrollBar();
}

void Grid::cellEntered() {
    const cursors::CursorPtr bound = cursor();
    // The pointer may have moved while the focus was elsewhere; the grid catches up before
    // AfterRowColChange runs.
    if (bound && (bound != shown_.lock() || (bound->isPastLast() ? 0 : bound->recordNumber()) != followed_))
        follow();
    if (!changingCell_)
        raise("AfterRowColChange", {activeColumn_});
}

void Grid::cellLeft() {
    if (!changingCell_)
        raise("BeforeRowColChange", {activeColumn_});
}

void Grid::refreshCells() {
    // The controls of all columns are renewed, so a column entered later does not start from an
    // old row.
    for (Column* column : columns()) {
        if (BoundControl* control = column->currentControl(); control && control->isInitialized())
            control->Refresh();
    }
}

// Goes through the bound controls of all columns, since a column can hold several and the one
// shown before must disappear. One control at most stays visible: the active column's current one,
// if its row is in view.
void Grid::showCurrentCell() {
    const std::vector<Column*> all = columns();
    for (int number = 1; number <= std::ssize(all); ++number) {
        for (BoundControl* control : membersOf<BoundControl>(*all[number - 1])) {
            QWidget* editor = control->widget();
            const bool isCurrent = number == activeColumn_ && control == all[number - 1]->currentControl();
            QTableView& view = viewOf(number);
            // A control lives in the viewport of the view that shows its column, which changes
            // when columns are locked. `setParent` hides the widget, and `show` below brings the
            // current one back.
            if (editor->parentWidget() != view.viewport())
                editor->setParent(view.viewport());
            const QModelIndex cell = rows_->index(rows_->currentRow(), number - 1);
            // The index is invalid when the current row is scrolled out of view.
            if (!isCurrent || !cell.isValid() || !all[number - 1]->isVisible()) {
                // Qt passes the focus on when a focused widget is hidden, which would count as
                // leaving the cell. Moved away instead, it still gets the keys, and `setGeometry`
                // fetches it back.
                if (isCurrent && editor->hasFocus())
                    editor->move(-10000, -10000); // out of sight, and still holding the focus
                else
                    editor->hide();
                continue;
            }
            editor->setGeometry(view.visualRect(cell));
            editor->show();
        }
    }
    view_->viewport()->update();
    lockedView_->viewport()->update();
}

void Grid::updateScrollBar() {
    const cursors::CursorPtr bound = shownCursor();
    const std::vector<RecordNumber>& shown = rows_->records();
    if (!bound || shown.empty()) {
        scrollBar_->setRange(0, 0);
        return;
    }
    // Without an order the record numbers tell where the rows stand; in an order only the ends are known.
    constexpr int steps = 1000;
    // At least 1, as it is divided by below.
    const int count = std::max(bound->recordCount(), 1);
    scrollBar_->setRange(0, steps);
    // The page's share of the 1000 steps: 10 full rows of 200 records make 50.
    scrollBar_->setPageStep(std::max(1, steps * rows_->fullRows() / count));
    const bool atTop = bound->visibleNext(shown.front(), false) == 0;
    // A last row that is cut off does not count as the end. With 10 full rows and 11 shown, there
    // is still something to scroll to.
    const bool atBottom =
        std::ssize(shown) <= rows_->fullRows() && bound->visibleNext(shown.back(), true) == 0;
    // All rows are seen, so the bar gets an empty range.
    if (atTop && atBottom) {
        scrollBar_->setRange(0, 0);
        return;
    }
    // The middle stands for an unknown place. Without an order, record 50 of 200 gives 50 * 1000 /
    // 200 = 250, multiplied in 64 bits because large record numbers would overflow an int.
    int position = steps / 2;
    if (atTop)
        position = 0;
    else if (atBottom)
        position = steps;
    else if (bound->order().isEmpty() && shown.front() > 0)
        position = static_cast<int>(static_cast<qint64>(shown.front()) * steps / count);
    const QSignalBlocker quiet(scrollBar_);
    scrollBar_->setValue(position);
}

void Grid::scrollBarMoved(int action) {
    const cursors::CursorPtr bound = shownCursor();
    if (!bound)
        return;
    const int page = std::max(rows_->fullRows() - 1, 1);
    int direction = 0;
    // Steps get the numbers of `DoScroll`; -1 marks the actions that give a position instead.
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub: direction = 0; break;
    case QAbstractSlider::SliderSingleStepAdd: direction = 1; break;
    case QAbstractSlider::SliderPageStepSub: direction = 2; break;
    case QAbstractSlider::SliderPageStepAdd: direction = 3; break;
    case QAbstractSlider::SliderToMinimum:
    case QAbstractSlider::SliderToMaximum:
    case QAbstractSlider::SliderMove: direction = -1; break;
    default: return;
    }
    if (direction >= 0) {
        DoScroll(direction);
        raise("Scrolled", {direction});
        return;
    }
    // Only record numbers tell where a row stands in the middle; an order is shown from its ends.
    const int position = action == QAbstractSlider::SliderToMinimum   ? scrollBar_->minimum()
                         : action == QAbstractSlider::SliderToMaximum ? scrollBar_->maximum()
                                                                      : scrollBar_->sliderPosition();
    // Qt sends this signal when the slider position is new but the value still old, so comparing
    // the two gives the direction.
    const bool down = position > scrollBar_->value();
    if (position <= scrollBar_->minimum()) {
        rows_->showTop(*bound);
    } else if (position >= scrollBar_->maximum()) {
        rows_->showBottom(*bound);
    } else if (bound->order().isEmpty()) {
        // The reverse of the sum in `updateScrollBar`: position 250 of 1000 with 200 records gives
        // 50, and the view starts at the next visible row after it. If none follows, the end is
        // shown.
        const qint64 record = qint64{bound->recordCount()} * position / std::max(scrollBar_->maximum(), 1);
        const RecordNumber from = bound->visibleNext(static_cast<RecordNumber>(record), true);
        from == 0 ? rows_->showBottom(*bound) : rows_->showFrom(*bound, from);
    } else {
        // In an order a place in the middle cannot be computed, so each move of the slider scrolls
        // by one page.
        rows_->scroll(*bound, down ? page : -page);
    }
    showCurrentCell();
    // Qt sets the bar's value itself once this signal returns; the correction has to come after
    // that.
    QTimer::singleShot(0, this, [this] { updateScrollBar(); });
    raise("Scrolled", {down ? 3 : 2});
}

// Raises no Scrolled event itself; `scrollBarMoved` does so after calling it. A direction outside
// 0 to 7 scrolls nothing.
void Grid::DoScroll(int direction) {
    if (direction >= 4 && direction <= 7)
        return scrollSideways(direction);
    const cursors::CursorPtr bound = shownCursor();
    if (!bound)
        return;
    const int page = std::max(rows_->fullRows() - 1, 1);
    // Indexed by direction: with 10 full rows the steps are -1, 1, -9 and 9.
    const int rows[] = {-1, 1, -page, page};
    if (direction >= 0 && direction < 4)
        rows_->scroll(*bound, rows[direction]);
    showCurrentCell();
    updateScrollBar();
}

/// By whole columns, or by the width of the view.
void Grid::scrollSideways(int direction) {
    QScrollBar& bar = *view_->horizontalScrollBar();
    const bool right = direction == 5 || direction == 7;
    if (direction >= 6) {
        bar.setValue(bar.value() + (right ? 1 : -1) * view_->viewport()->width());
        return;
    }
    const std::vector<Column*> all = columns();
    // Starts beside the leftmost column, passes over hidden ones and stops at the locked ones.
    for (int number = leftColumn() + (right ? 1 : -1); number > lockColumns_ && number <= std::ssize(all);
         number += right ? 1 : -1) {
        // The column's position is relative to the view's left edge, so adding it to the bar's
        // value brings the column there: 120 on the bar and a column at 80 give 200.
        if (all[number - 1]->isVisible())
            return bar.setValue(bar.value() + view_->columnViewportPosition(number - 1));
    }
}

int Grid::leftColumn() const {
    // Locked columns are hidden in this view, so they are not found here.
    const int column = view_->columnAt(0);
    return column < 0 ? 0 : column + 1;
}

// Where the row stands

int Grid::activeRow() {
    const cursors::CursorPtr bound = shownCursor();
    if (!bound || bound->isPastLast())
        return 0;
    const RecordNumber current = bound->recordNumber();
    // Counts along the cursor's own order: with records 4, 9 and 2 in that order and the pointer
    // on 2, the result is 3.
    int row = 1;
    for (RecordNumber record = bound->visibleNext(0, true); record != 0 && record != current;
         record = bound->visibleNext(record, true))
        ++row;
    return row;
}

int Grid::relativeRow() const {
    // A current row out of view is -1 in the row window and so becomes 0.
    return rows_->currentRow() + 1;
}

int Grid::visibleRows() const {
    return rows_->fullRows();
}

bool Grid::isCurrentRowHighlighted() const {
    if (highlightStyle_ == 2)
        return true;
    if (highlightStyle_ == 0)
        return false;
    const BoundControl* control = currentCellControl();
    Form* holder = const_cast<Grid*>(this)->form();
    // For the remaining styles the grid has the focus when the form's active control is the
    // current cell's control, as the grid takes none itself.
    return control && holder && holder->activeControl() == control;
}

} // namespace kelo
