/*
 * Runs the tariff queries and reads their results by alias and field name. `readRows` fills an
 * alias, `findExactRow` then moves that cursor's pointer, and `textOf` and `fieldOf` read whatever
 * row it was left on.
 */
#include "procs/q5PublicFunc/tariff_tables.h"

#include "platform/core/text.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/registry.h"

namespace kelo::tariffs {

void readRows(const QString& statement, const QString& alias) {
    callProcedure("crecursor", statement, alias);
}

bool findExactRow(const QString& alias, const QString& field, const QString& key, bool afterCurrent) {
    const cursors::CursorPtr rows = cursors::cursorOf(alias);
    const int column = rows->field(field);
    if (afterCurrent)
        rows->skip();
    else
        rows->goTop();
    // A hit returns at once, which keeps the pointer on the row; a failed search leaves it past
    // the last row.
    for (; !rows->isPastLast(); rows->skip())
        if (equalsExactly(rows->value(column).text(), key))
            return true;
    return false;
}

Value fieldOf(const QString& alias, const QString& field) {
    const cursors::CursorPtr rows = cursors::cursorOf(alias);
    return rows->value(rows->field(field));
}

bool hasField(const QString& alias, const QString& field) {
    return cursors::cursorOf(alias)->findField(field) >= 0;
}

QString textOf(const QString& alias, const QString& field) {
    // Tested before the field is looked up, since there is no current row to read.
    if (cursors::cursorOf(alias)->isPastLast())
        return {};
    const Value value = fieldOf(alias, field);
    return value.isText() ? value.text() : QString();
}

} // namespace kelo::tariffs
