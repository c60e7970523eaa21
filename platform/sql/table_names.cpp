#include "platform/core/paths.h"
#include "platform/core/text.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/session.h"
#include "platform/sql/translation.h"

// What the name of a table in a statement means: an open alias, else a table of the current database, else
// one of another open database, else a free table on the search path.

namespace kelo::sql {

tables::TablePtr findTable(const QString& database, const QString& name) {
    cursors::WorkAreas& areas = cursors::WorkAreas::current();
    if (!database.isEmpty()) {
        const tables::ContainerPtr container = areas.findDatabase(Name(database));
        if (!container)
            throw Error(errors::notFound, QString("Baza %1 nije otvorena.").arg(database));
        return container->openTable(name);
    }
    if (tables::TablePtr table = areas.tableOf(Name(name)))
        return table;
    if (const tables::ContainerPtr& current = areas.currentDatabase(); current && current->hasTable(name))
        return current->openTable(name);
    for (const tables::ContainerPtr& other : areas.databases())
        if (other->hasTable(name))
            return other->openTable(name);
    const QString file = name.contains('.') ? name : name + ".dbf";
    const auto path = findFile(file, settings().searchPath);
    if (!path)
        throw Error(errors::notFound, QString("Datoteka %1 ne postoji.").arg(name));
    return tables::Table::open(*path);
}

} // namespace kelo::sql
