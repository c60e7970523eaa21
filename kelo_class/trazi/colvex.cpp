/*
 * Sorts a grid by one of its columns, either through a temporary index file or through the ORDER
 * BY of a data cursor, and also serves the grid's tooltip and column menu. Both sorts read the
 * next direction from the column's Tag, mark the column and end on the first row. colvexsql hands
 * over to colvex when no data cursor stands behind the column. The list made_ links one sort to
 * the next, so that the index it replaces can be closed; Destroy clears the files away.
 */
#include "kelo_class/trazi/colvex.h"

#include "kelo_class/acursoradapter/datacursor.h"
#include "kelo_class/trazi/parked_refill.h"
#include "platform/core/format.h"
#include "platform/core/text.h"
#include "platform/core/workstation.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/registration.h"
#include "platform/expr/session.h"
#include "platform/tables/index.h"
#include "platform/tables/table.h"
#include "platform/ui/controls/bound_control.h"
#include "platform/ui/form.h"
#include "platform/ui/grid/grid.h"
#include "platform/ui/shortcut_menu.h"

namespace kelo::trazi {
namespace {

using cursors::WorkAreas;

// Kept in the column's Tag between sorts and compared exactly, so both words must stay as
// nextIsAscending and markSorted use them.
const QString ascendingTag = "Up";
const QString descendingTag = "Down";

// A null object fails the cast and throws as well. Callers rely on the grid being there and
// dereference it without a test.
Column& require(Object* object) {
    auto* column = qobject_cast<Column*>(object);
    if (!column)
        throw Error(errors::notAnObject, "Argument nije stupac grida.");
    if (!column->grid())
        throw Error(errors::notAnObject, QString("Stupac %1 nije u gridu.").arg(column->name()));
    return *column;
}

BoundControl& currentControlOf(Column& column) {
    BoundControl* control = column.currentControl();
    if (!control)
        throw Error(errors::unknownMember,
                    QString("Stupac %1 nema kontrolu %2.").arg(column.name(), column.currentControlName()));
    return *control;
}

/// The names from the form's child down to the object, run together.
QString pathBelowForm(const Object& object) {
    QString path;
    // The walk goes upwards, so each name is put in front: a control txt in column col1 of grid
    // grd gives grdcol1txt. The form's own name is left out.
    for (const Object* step = &object; step && !dynamic_cast<const Form*>(step); step = step->owner())
        path.prepend(step->name());
    return path;
}

void showPicture(Column& column, const QString& picture) {
    if (Header* header = column.header())
        header->setPicture(picture);
}

void clearPictures(Grid& grid) {
    for (Column* column : grid.columns())
        showPicture(*column, {});
}

/// Empty and "Down" turn to "Up"; "Up" turns to "Down".
bool nextIsAscending(const Column& column) {
    return column.tag != ascendingTag;
}

void markSorted(Column& column, bool ascending) {
    // Clearing covers this column too, so it must come before the new picture is set. The tags of
    // the other columns are left alone.
    clearPictures(*column.grid());
    column.tag = ascending ? ascendingTag : descendingTag;
    showPicture(column, ascending ? "up.bmp" : "down.bmp");
}

void showFirstRow(Grid& grid, cursors::Cursor& cursor) {
    // The pointer moves first, so that the refresh draws the grid from the new top row.
    cursor.goTop();
    grid.Refresh();
}

} // namespace

ColumnSort::ColumnSort() {
    // The C++ class has another name than the registered one, because a class cannot have an
    // ordinary method with its own name, and this one has a method colvex.
    setClassName("colvex");
}

void ColumnSort::colvex(Object* oColumn) {
    Column& column = require(oColumn);
    BoundControl& control = currentControlOf(column);
    // The prefix and the extension must fit the pattern in delidx, or the files would never be
    // deleted.
    const QString file = "TMPIDX_" + pathBelowForm(control) + "ControlSource" + uniqueName() + ".idx";
    QString expression = trimmed(column.controlSource());
    if (expression.isEmpty())
        expression = trimmed(control.controlSource());
    const bool ascending = nextIsAscending(column);

    // The grid's own cursor, whichever area is selected: the user sorts what the grid shows.
    const cursors::CursorPtr cursor =
        column.grid()->cursor() ? column.grid()->cursor() : WorkAreas::current().get();
    // The index comes first: an expression that gives no key leaves the order and the pictures as they were.
    const tables::IndexPtr index =
        cursor->table()->createIndexFile(file, {.key = expression, .descending = !ascending});
    // The cursor has to change to the new index before replaceMadeIndex runs. Otherwise it would
    // itself count as a cursor still walking in the old order, and the old index would stay open.
    cursor->setOrder(index->name(), !ascending);
    replaceMadeIndex(cursor->table(), index);
    markSorted(column, ascending);
    showFirstRow(*column.grid(), *cursor);
}

void ColumnSort::replaceMadeIndex(const tables::TablePtr& table, const tables::IndexPtr& index) {
    // The entries hold weak pointers, so they keep neither tables nor indexes alive; those of
    // tables that are gone are dropped here. What remains is at most one entry per table.
    std::erase_if(made_, [](const MadeIndex& made) { return made.table.expired(); });
    const auto earlier =
        std::ranges::find_if(made_, [&](const MadeIndex& made) { return made.table.lock() == table; });
    if (earlier == made_.end()) {
        made_.push_back({table, index});
        return;
    }
    // Fetched before the entry is overwritten; null when the index has already gone.
    const tables::IndexPtr old = earlier->index.lock();
    earlier->index = index;
    if (!old || old == index)
        return;
    // A further cursor on the table may still walk in that order.
    for (const cursors::CursorPtr& cursor : WorkAreas::current().cursors())
        if (cursor->table() == table && sameName(cursor->order(), old->name()))
            return;
    table->closeIndexFile(old);
}

void ColumnSort::colvexsql(Object* oColumn) {
    Column& column = require(oColumn);
    Grid& grid = *column.grid();
    const QString source = trimmed(currentControlOf(column).controlSource());
    // KUPCI.NAZIV splits at 5 into the alias KUPCI and the field NAZIV. A source with no dot, or
    // with one in first place, has no alias.
    const qsizetype point = source.indexOf(u'.');
    datacursor* data = point > 0 ? datacursor::owning(source.left(point)) : nullptr;
    if (!data) {
        // Nothing has been marked yet, so the direction is turned only once, in colvex.
        colvex(oColumn);
        return;
    }
    const QString field = source.mid(point + 1);
    // Must be read before markSorted, which overwrites the Tag. A first sort by NAZIV orders by
    // NAZIV, the second by NAZIV DESC.
    const bool ascending = nextIsAscending(column);
    markSorted(column, ascending);
    data->setOrderBy(ascending ? field : field + " DESC");
    whileParked(grid, [data] { data->requeryca(true); });
    // The cursor is looked up by its alias only now, so it is the one that stands there after the
    // refill.
    showFirstRow(grid, *WorkAreas::current().get(data->alias));
}

void ColumnSort::delidx() {
    const QDir folder = QDir::current();
    // Goes by file name and not by made_, so files of other sort objects in the folder are covered
    // too.
    for (const QFileInfo& entry : folder.entryInfoList({"TMPIDX_*.idx"}, QDir::Files))
        tables::removeIndexFileUnlessOpen(entry.absoluteFilePath());
}

void ColumnSort::settooltip(Object* oColumn, int nX, int nY) {
    Column& column = require(oColumn);
    Grid& grid = *column.grid();
    grid.SetFocus();
    const QTableView& view = grid.viewOf(column.columnOrder());
    const Form* form = grid.form();
    // nX and nY are relative to the form's surface, while rowAt wants coordinates of the view's
    // viewport. mapFrom needs an ancestor of the viewport; without a form the grid's own widget
    // serves.
    const QPoint point = view.viewport()->mapFrom(form ? form->surface() : grid.widget(), QPoint(nX, nY));
    // rowAt counts from 0 and gives -1 beside the rows, while ActivateCell counts from 1: the top
    // row is 0 here and 1 there. The cell is activated before the control's value is read below.
    if (const int row = view.rowAt(point.y()); row >= 0)
        grid.ActivateCell(row + 1, column.columnOrder());
    const QString value = displayText(currentControlOf(column).value(), settings());
    if (ctooltip != value) {
        ctooltip = grid.toolTip();
        grid.setToolTip(trimmed(value));
    }
}

void ColumnSort::showmenu(const Value& oGrid) {
    auto* grid = oGrid.isObject() ? qobject_cast<Grid*>(oGrid.object().get()) : nullptr;
    // Anything that is not a grid is passed over silently, unlike in the methods that go through
    // require.
    if (!grid)
        return;
    grid->Refresh();
    const cursors::CursorPtr selected = WorkAreas::current().cursorIn(WorkAreas::current().selected());
    const bool filtered = selected && !selected->filter().isEmpty();
    std::vector<MenuItem> items{{.caption = "All", .checked = !filtered},
                                {.caption = "Costum", .checked = filtered},
                                MenuItem::separator()};
    for (Column* column : grid->columns()) {
        const bool visible = column->isVisible();
        // The state is copied into the action, which sets the opposite of what the tick showed
        // when the menu was built.
        items.push_back({.caption = column->header() ? column->header()->caption() : column->name(),
                         .action = [column, visible] { column->setVisible(!visible); },
                         .checked = visible});
    }
    showShortcutMenu(items);
}

void ColumnSort::Destroy() {
    // With isdelidx set to false the index files outlive the object.
    if (isdelidx)
        delidx();
}

KELO_CLASS_AS("colvex", ColumnSort);

} // namespace kelo::trazi
