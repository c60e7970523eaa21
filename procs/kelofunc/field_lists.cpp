#include "procs/kelofunc/field_lists.h"

#include "platform/core/text.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/registration.h"

namespace kelo {

QString qualifiedFieldList(const QString& fieldList, const QString& prefix, const QString& alias,
                           const QString& delimiter) {
    const QString separator = delimiter.isEmpty() ? QString(",") : delimiter;
    QStringList items = fieldList.split(separator, Qt::SkipEmptyParts);
    const QString qualifier = prefix + upper(trimmed(alias)) + ".";
    for (QString& item : items)
        item.prepend(qualifier);
    return items.join(separator);
}

QString ValueTOstr(const QString& fieldList, const Value& prefix, const Value& alias,
                   const Value& delimiter) {
    cursors::WorkAreas& areas = cursors::WorkAreas::current();
    const cursors::SelectedArea kept(areas.selected());
    if (alias.isText())
        areas.select(Name(trimmed(alias.text())));
    const cursors::CursorPtr selected = areas.cursorIn(areas.selected());
    return qualifiedFieldList(fieldList, prefix.isText() ? prefix.text() : QString(),
                              selected ? selected->alias().key() : QString(),
                              delimiter.isText() ? delimiter.text() : QString(","));
}

/// Each field of a list qualified by an alias of a work area, joined by a delimiter.
KELO_PROCEDURE(ValueTOstr);

} // namespace kelo
