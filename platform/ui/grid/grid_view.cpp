/*
 * Sets up a table view over the rows of a RowWindow, with selection, editing and the vertical
 * scroll bar switched off, and draws a frame around the current row on top of the painted cells.
 */
#include "platform/ui/grid/grid_view.h"

#include "platform/ui/grid/grid.h"
#include "platform/ui/grid/row_window.h"

#include <QHeaderView>
#include <QPainter>

namespace kelo::ui {

GridView::GridView(Grid& grid, RowWindow& rows) : grid_(grid), rows_(rows) {
    setModel(&rows);
    setFocusPolicy(Qt::NoFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(true);
}

void GridView::paintEvent(QPaintEvent* event) {
    // The cells come first, so that the frame lies over them.
    QTableView::paintEvent(event);
    const int width = grid_.highlightRowLineWidth;
    if (width <= 0 || rows_.currentRow() < 0 || !grid_.isCurrentRowHighlighted())
        return;
    const int top = rowViewportPosition(rows_.currentRow());
    QPainter painter(viewport());
    painter.setPen(QPen(grid_.highlightColor(QPalette::Highlight).darker(), width));
    // The inset keeps a thick pen inside the row: at width 3, a 20 pixel row at 40 gives a
    // rectangle from 41 to 58, and its lines cover 40 to 59.
    painter.drawRect(QRect(0, top, viewport()->width() - 1, rowHeight(rows_.currentRow()) - 1)
                         .adjusted(width / 2, width / 2, -width / 2, -width / 2));
}

} // namespace kelo::ui
