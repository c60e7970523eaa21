/*
 * Copies the rows a cursor shows into a newly created table. The new fields are derived from the
 * cursor's layout, then the rows are appended inside one transaction, committed after the last of
 * them.
 */
#include "platform/cursors/export/writers.h"

#include "platform/tables/transaction.h"

namespace kelo::cursors {

int writeTable(Cursor& cursor, const QString& path, tables::TableFormat format) {
    tables::Fields fields;
    for (const tables::Field& field : cursor.layout().fields())
        fields.push_back({.name = field.name,
                          .type = field.type,
                          .width = field.width,
                          .decimals = field.decimals,
                          .nullable = field.nullable && format == tables::TableFormat::Native,
                          .binary = field.binary});
    const tables::TablePtr copy = tables::Table::create(path, fields, format);
    int rows = 0;
    tables::Transaction transaction;
    for (cursor.goTop(); !cursor.isPastLast(); cursor.skip(), ++rows) {
        tables::FieldValues values;
        for (int field = 0; field < cursor.fieldCount(); ++field) {
            const Value value = cursor.value(field);
            // The new table's field decides, not the cursor's: in the older layout a null number
            // goes in as its type's empty value.
            values.push_back({field, value.isNull() && !copy->layout().field(field).nullable
                                         ? Value::emptyOf(copy->layout().field(field).valueType())
                                         : value});
        }
        // The row's deletion mark goes along with its values.
        copy->append(values, cursor.isDeleted());
    }
    transaction.commit();
    return rows;
}

} // namespace kelo::cursors
