/*
 * Runs a SELECT and copies its result into a new two-dimensional array, which is assigned to the
 * variable when it is complete, so an error on the way leaves the variable as it was.
 */
#include "platform/core/array.h"
#include "platform/expr/session.h"
#include "platform/sql/local_sql.h"
#include "platform/tables/table.h"

namespace kelo::sql {

int selectIntoArray(const QString& name, const QString& statement, const Arguments& bound) {
    const tables::TablePtr rows = select(statement, bound);
    const int count = rows->recordCount();
    // No rows leave the variable as it was: an array cannot have none.
    if (count == 0)
        return 0;
    const int columns = rows->layout().fieldCount();
    const ArrayPtr array = Array::make(count, columns);
    // Records count from 1 and fields from 0, while both array indexes count from 1: field 2 of
    // record 1 goes to (1, 3).
    for (tables::RecordNumber row = 1; row <= count; ++row) {
        const QByteArray record = rows->record(row);
        for (int column = 0; column < columns; ++column)
            array->at(row, column + 1) = rows->value(record.constData(), column);
    }
    variables().assign(Name(name), array);
    return count;
}

} // namespace kelo::sql
