#include "platform/core/paths.h"
#include "platform/expr/session.h"
#include "platform/sql/translation.h"
#include "platform/tables/container.h"

// What the name of a table in a statement means.

namespace kelo::sql {
namespace {

tables::ContainerPtr openDatabase(const QString& name) {
    const auto path = findFile(name + ".dbc", settings().searchPath);
    if (!path)
        throw Error(errors::notFound, QString("Baza %1 nije otvorena.").arg(name));
    return tables::Container::open(*path);
}

} // namespace

tables::TablePtr findTable(const QString& database, const QString& name) {
    if (!database.isEmpty())
        return openDatabase(database)->openTable(name);
    const QString file = name.contains('.') ? name : name + ".dbf";
    const auto path = findFile(file, settings().searchPath);
    if (!path)
        throw Error(errors::notFound, QString("Datoteka %1 ne postoji.").arg(name));
    return tables::Table::open(*path);
}

} // namespace kelo::sql
