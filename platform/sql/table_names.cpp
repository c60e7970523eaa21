#include "platform/core/paths.h"
#include "platform/core/text.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/session.h"
#include "platform/sql/translation.h"

// What the name of a table in a statement means: an open alias, else a table of the current database, else
// one of another open database, else a free table on the search path.

namespace kelo::sql {
namespace {

/// The rows of a cursor as its buffer shows them: those of its table, changed, deleted and appended.
tables::TablePtr bufferedRows(cursors::Cursor& cursor) {
    tables::Table& table = *cursor.table();
    const tables::RecordLayout& layout = table.layout();
    tables::TablePtr rows = tables::Table::inMemory(layout.fields());
    const auto valuesOf = [](const std::vector<Value>& values) {
        tables::FieldValues fields;
        for (size_t i = 0; i < values.size(); ++i)
            fields.push_back({static_cast<int>(i), values[i]});
        return fields;
    };
    {
        const tables::ReadScope scope(table);
        const int count = table.recordCount();
        for (tables::RecordNumber record = 1; record <= count; ++record) {
            const QByteArray bytes = table.record(record);
            if (!layout.hasMemos()) {
                rows->appendRecord(bytes.constData());
                continue;
            }
            std::vector<Value> values;
            for (int field = 0; field < layout.fieldCount(); ++field)
                values.push_back(table.value(bytes.constData(), field));
            rows->append(valuesOf(values), tables::RecordLayout::isDeleted(bytes.constData()));
        }
    }
    for (const cursors::RowChange& change : cursor.changes()) {
        if (change.record > 0)
            rows->update(change.record, valuesOf(change.values), change.deleted);
        else if (!change.deleted)
            rows->append(valuesOf(change.values));
    }
    return rows;
}

} // namespace

tables::TablePtr findTable(const QString& database, const QString& name, bool buffered) {
    cursors::WorkAreas& areas = cursors::WorkAreas::current();
    if (!database.isEmpty()) {
        const tables::ContainerPtr container = areas.findDatabase(Name(database));
        if (!container)
            throw Error(errors::notFound, QString("Baza %1 nije otvorena.").arg(database));
        return container->openTable(name);
    }
    if (const cursors::CursorPtr cursor = areas.find(Name(name)))
        return buffered && cursor->hasChanges() ? bufferedRows(*cursor) : cursor->table();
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
