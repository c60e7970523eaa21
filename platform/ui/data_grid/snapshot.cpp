#include "platform/ui/data_grid/snapshot.h"

#include <QScopeGuard>

namespace kelo::data_grid {

tables::TablePtr snapshotOf(cursors::Cursor& cursor) {
    tables::Fields fields = cursor.layout().fields();
    for (tables::Field& field : fields) {
        field.autoIncrement = false;
        field.defaultValue.clear();
    }
    tables::TablePtr copy = tables::Table::inMemory(fields);
    const bool wasPastLast = cursor.isPastLast();
    const tables::RecordNumber was = wasPastLast ? 0 : cursor.recordNumber();
    const auto putBack = qScopeGuard([&] {
        if (!wasPastLast) {
            cursor.go(was);
            return;
        }
        cursor.goBottom();
        if (!cursor.isPastLast())
            cursor.skip();
    });
    // Rows as they are on file travel as bytes, which is many times quicker than through their values. That
    // needs the same record layout, and no memos, which refer to the file that holds them.
    const tables::RecordLayout& from = cursor.layout();
    const bool asBytes =
        !cursor.hasChanges() && !from.hasMemos() && from.recordSize() == copy->layout().recordSize() &&
        from.format() == copy->layout().format() && &from.codePage() == &copy->layout().codePage();
    const int fieldCount = cursor.fieldCount();
    for (cursor.goTop(); !cursor.isPastLast(); cursor.skip()) {
        if (asBytes) {
            QByteArray record = cursor.table()->record(cursor.recordNumber());
            tables::RecordLayout::setDeleted(record.data(), false);
            copy->appendRecord(record.constData());
            continue;
        }
        tables::FieldValues values;
        values.reserve(fieldCount);
        for (int field = 0; field < fieldCount; ++field)
            values.push_back({field, cursor.value(field)});
        copy->append(values);
    }
    return copy;
}

} // namespace kelo::data_grid
