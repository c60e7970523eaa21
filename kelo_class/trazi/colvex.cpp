#include "kelo_class/trazi/colvex.h"

#include "kelo_class/acursoradapter/datacursor.h"
#include "platform/core/format.h"
#include "platform/core/paths.h"
#include "platform/core/text.h"
#include "platform/core/workstation.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/registration.h"
#include "platform/expr/session.h"
#include "platform/tables/index.h"
#include "platform/ui/form.h"
#include "platform/ui/shortcut_menu.h"

namespace kelo::trazi {
namespace {

using cursors::WorkAreas;

const QString ascendingTag = "Up";
const QString descendingTag = "Down";

Object& require(Object* column) {
    if (!column)
        throw Error(errors::notAnObject, "Stupac nije objekt.");
    return *column;
}

/// The column's parent.
Object& gridOf(Object& column) {
    if (!column.owner())
        throw Error(errors::notAnObject, QString("Stupac %1 nije u gridu.").arg(column.name()));
    return *column.owner();
}

Object& currentControlOf(Object& column) {
    Object* control = column.member(column.get("CurrentControl").textOrEmpty());
    if (!control)
        throw Error(errors::unknownMember, QString("Stupac %1 nema kontrolu.").arg(column.name()));
    return *control;
}

/// The names from the form's child down to the object, run together.
QString pathBelowForm(const Object& object) {
    QString path;
    for (const Object* step = &object; step && !dynamic_cast<const Form*>(step); step = step->owner())
        path.prepend(step->name());
    return path;
}

std::vector<Object*> columnsOf(Object& grid) {
    std::vector<Object*> columns;
    for (const ObjectPtr& member : grid.members())
        if (member->hasProperty("ControlSource") && member->hasProperty("CurrentControl"))
            columns.push_back(member.get());
    return columns;
}

Object* headerOf(Object& column) {
    for (const ObjectPtr& member : column.members())
        if (member->hasProperty("Picture") && member->hasProperty("Caption"))
            return member.get();
    return nullptr;
}

void showPicture(Object& column, const QString& picture) {
    if (Object* header = headerOf(column))
        header->set("Picture", picture);
}

void clearPictures(Object& grid) {
    for (Object* column : columnsOf(grid))
        showPicture(*column, {});
}

/// Empty and "Down" turn to "Up"; "Up" turns to "Down".
bool nextIsAscending(const Object& column) {
    return column.tag != ascendingTag;
}

void markSorted(Object& column, bool ascending) {
    clearPictures(gridOf(column));
    column.tag = ascending ? ascendingTag : descendingTag;
    showPicture(column, ascending ? "up.bmp" : "down.bmp");
}

void showFirstRow(Object& grid, cursors::Cursor& cursor) {
    cursor.goTop();
    grid.call("Refresh");
}

/// The grid lets go of its cursor while the data cursor fills it again, and takes it back also after a
/// failure.
void refillParked(Object& grid, datacursor& data) {
    grid.call("save_grid_status");
    try {
        data.requeryca(true);
    } catch (...) {
        grid.call("restore_grid_status");
        throw;
    }
    grid.call("restore_grid_status");
}

} // namespace

ColumnSort::ColumnSort() {
    setClassName("colvex");
}

void ColumnSort::colvex(Object* oColumn) {
    Object& column = require(oColumn);
    Object& control = currentControlOf(column);
    const QString file = "TMPIDX_" + pathBelowForm(control) + "ControlSource" + uniqueName() + ".idx";
    QString expression = trimmed(column.get("ControlSource").textOrEmpty());
    if (expression.isEmpty())
        expression = trimmed(control.get("ControlSource").textOrEmpty());
    const bool ascending = nextIsAscending(column);

    // The index comes first: an expression that gives no key leaves the order and the pictures as they were.
    const cursors::CursorPtr cursor = WorkAreas::current().get();
    const tables::IndexPtr index =
        cursor->table()->createIndexFile(file, {.key = expression, .descending = !ascending});
    cursor->setOrder(index->name(), !ascending);
    markSorted(column, ascending);
    showFirstRow(gridOf(column), *cursor);
}

void ColumnSort::colvexsql(Object* oColumn) {
    Object& column = require(oColumn);
    Object& grid = gridOf(column);
    const QString source = trimmed(currentControlOf(column).get("ControlSource").textOrEmpty());
    const qsizetype point = source.indexOf(u'.');
    datacursor* data = point > 0 ? datacursor::owning(source.left(point)) : nullptr;
    if (!data) {
        const cursors::SelectedArea area(grid.get("RecordSource").textOrEmpty());
        colvex(oColumn);
        return;
    }
    const QString field = source.mid(point + 1);
    const bool ascending = nextIsAscending(column);
    markSorted(column, ascending);
    data->setOrderBy(ascending ? field : field + " DESC");
    refillParked(grid, *data);
    showFirstRow(grid, *WorkAreas::current().get(data->get("Alias").textOrEmpty()));
}

void ColumnSort::delidx() {
    const QDir folder = QDir::current();
    for (const QFileInfo& entry : folder.entryInfoList({"TMPIDX_*.idx"}, QDir::Files))
        tables::removeIndexFileUnlessOpen(entry.absoluteFilePath());
}

void ColumnSort::settooltip(Object* oColumn, int nX, int nY) {
    Object& column = require(oColumn);
    Object& grid = gridOf(column);
    grid.call("SetFocus");
    grid.call("ActivateCellAt", nX, nY);
    const QString value = displayText(currentControlOf(column).get("Value"), settings());
    if (ctooltip != value) {
        ctooltip = grid.get("ToolTipText").textOrEmpty();
        grid.set("ToolTipText", trimmed(value));
    }
}

void ColumnSort::showmenu(const Value& oGrid) {
    if (!oGrid.isObject())
        return;
    Object& grid = *oGrid.object();
    grid.call("Refresh");
    const bool filtered = !WorkAreas::current().get()->filter().isEmpty();
    std::vector<MenuItem> items{{.caption = "All", .checked = !filtered},
                                {.caption = "Costum", .checked = filtered},
                                MenuItem::separator()};
    for (Object* column : columnsOf(grid)) {
        Object* header = headerOf(*column);
        const bool visible = column->get("Visible").isTrue();
        items.push_back({.caption = header ? header->get("Caption").textOrEmpty() : column->name(),
                         .action = [column, visible] { column->set("Visible", !visible); },
                         .checked = visible});
    }
    showShortcutMenu(items);
}

void ColumnSort::Destroy() {
    if (isdelidx)
        delidx();
}

KELO_CLASS_AS("colvex", ColumnSort);

} // namespace kelo::trazi
