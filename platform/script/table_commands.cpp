#include "platform/core/paths.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/session.h"
#include "platform/script/field_definition.h"
#include "platform/tables/container.h"

// Making databases, tables and cursors:
//
//     CREATE DATABASE merka
//     CREATE TABLE robprom (robpromID I AUTOINC, sifrasklad C(3), ulaz N(12,3), opis M NULL)
//     CREATE CURSOR curconf (upgscriptsrcpath C(200), copyonly L)

namespace kelo::script {
namespace {

/// In the current database when there is one, else a free table; it is then open in the selected area.
Action parseCreateTable(Tokens& tokens) {
    return [definition = TableDefinition::parse(tokens)] {
        cursors::WorkAreas& areas = cursors::WorkAreas::current();
        const QString name = definition.name.evaluate();
        areas.close(areas.selected());
        const tables::ContainerPtr database = areas.currentDatabase();
        {
            const tables::TablePtr made = database ? database->createTable(name, definition.fieldList())
                                                   : tables::Table::create(name, definition.fieldList());
            definition.addKeys(*made);
        }
        areas.use(database ? database->name() + "!" + name : name, {});
    };
}

/// A table in memory, open in the selected area under the alias.
Action parseCreateCursor(Tokens& tokens) {
    return [definition = TableDefinition::parse(tokens)] {
        const tables::TablePtr table = tables::Table::inMemory(definition.fieldList());
        definition.addKeys(*table);
        cursors::WorkAreas& areas = cursors::WorkAreas::current();
        areas.open(table, definition.name.evaluate(), areas.selected());
    };
}

Action parseCreateDatabase(Tokens& tokens) {
    return [name = NameOperand::parse(tokens)] {
        const QString path = withDefaultExtension(name.evaluate(), "dbc");
        tables::Container::create(path);
        cursors::WorkAreas::current().openDatabase(path);
    };
}

} // namespace

/// Creates a table, in the current database when one is open.
KELO_COMMAND("CREATE TABLE", parseCreateTable);
/// Creates a temporary cursor with the given fields.
KELO_COMMAND("CREATE CURSOR", parseCreateCursor);
/// Creates a database container and makes it current.
KELO_COMMAND("CREATE DATABASE", parseCreateDatabase);

} // namespace kelo::script
