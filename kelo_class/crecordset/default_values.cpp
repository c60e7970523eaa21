/*
 * Reads and writes go to the same row, so an expression can use fields of the row being filled.
 */
#include "kelo_class/crecordset/default_values.h"

#include "platform/core/text.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/expression.h"

namespace kelo {

void applyDefaultValues(const QString& defaults) {
    const cursors::CursorPtr rows = cursors::cursorOf();
    for (const QString& entry : defaults.split(u';', Qt::SkipEmptyParts)) {
        const QStringList parts = entry.split(u'=');
        // Skips an entry such as "kolicina", which has no "=", or "=1", which names no field.
        if (parts.size() < 2 || trimmed(parts[0]).isEmpty())
            continue;
        const Value value = Expression(parts[1]).evaluate(rows.get());
        rows->setValue(rows->field(trimmed(parts[0])), value);
    }
}

} // namespace kelo
