/*
 * Opens the result table of a SELECT under the alias, even with no rows, and returns its row
 * count.
 */
#include "platform/cursors/work_areas.h"
#include "platform/sql/local_sql.h"

namespace kelo::sql {

int selectInto(const QString& alias, const QString& statement, const Arguments& bound) {
    const tables::TablePtr rows = select(statement, bound);
    const int count = rows->recordCount();
    cursors::WorkAreas::current().open(rows, Name(alias));
    return count;
}

} // namespace kelo::sql
