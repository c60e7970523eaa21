#include "platform/cursors/work_areas.h"
#include "platform/sql/local_sql.h"
#include "platform/tables/container.h"
#include "platform/ui/data_grid/data_grid.h"

#include <QScopeGuard>

namespace kelo::data_grid {

void DataGrid::requery(const QString& database, const QString& statement) {
    cursors::WorkAreas& areas = cursors::WorkAreas::current();
    const tables::ContainerPtr earlier = areas.currentDatabase();
    const auto putBack = qScopeGuard([&] { areas.setDatabase(earlier ? earlier->name() : QString()); });
    if (!database.trimmed().isEmpty()) {
        if (areas.findDatabase(database.trimmed()))
            areas.setDatabase(database.trimmed());
        else
            areas.openDatabase(database.trimmed());
    }
    setRows(sql::select(statement));
}

} // namespace kelo::data_grid
