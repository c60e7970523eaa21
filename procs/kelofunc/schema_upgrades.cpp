#include "procs/kelofunc/schema_upgrades.h"

#include "platform/core/error.h"
#include "platform/core/text.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/registration.h"
#include "platform/expr/session.h"
#include "platform/tables/record_reader.h"
#include "platform/tables/transaction.h"
#include "platform/ui/wait.h"

#include <QScopeGuard>

namespace kelo {
namespace {

using namespace tables;
using cursors::WorkAreas;

const ContainerPtr& currentDatabase() {
    const ContainerPtr& database = WorkAreas::current().currentDatabase();
    if (!database)
        throw Error(errors::notFound, "Nijedna baza podataka nije otvorena.");
    return database;
}

bool hasField(Container& database, const QString& table, const QString& field) {
    if (!database.hasTable(table))
        return false;
    const QStringList fields = database.fieldNames(table);
    return std::ranges::any_of(fields, [&](const QString& name) { return sameName(name, trimmed(field)); });
}

/// Closes the session's cursors on the table, so that it can be taken exclusively.
void closeCursorsOn(Container& database, const QString& table) {
    const QString path = database.tablePath(table);
    WorkAreas& areas = WorkAreas::current();
    for (const cursors::CursorPtr& cursor : areas.cursors())
        if (cursor->table()->path() == path)
            areas.close(cursor->alias());
}

/// Opens the table exclusively for a change of its structure; the change closes it again.
TablePtr openForChange(Container& database, const QString& table) {
    closeCursorsOn(database, table);
    return database.openTable(table, Access::Exclusive);
}

void addField(Table& table, Field field) {
    std::vector<AlteredField> fields = table.unalteredFields();
    fields.push_back({std::move(field)});
    table.alter(fields);
}

/// Changes the table's one logical field `field` into a numeric one, placed last.
void logicalToNumber(Table& table, int field) {
    const QString name = table.layout().field(field).name;
    std::vector<AlteredField> fields = table.unalteredFields();
    fields[field].field.name = name + "66";
    fields.push_back({{.name = name, .type = FieldType::Numeric, .width = 1}});
    Transaction transaction;
    table.alter(fields);
    const int number = table.layout().fieldCount() - 1;
    const bool skipsDeleted = settings().hideDeleted;
    for (RecordNumber row = 1; row <= table.recordCount(); ++row) {
        const QByteArray record = table.record(row);
        const bool visible = !skipsDeleted || !RecordLayout::isDeleted(record.constData());
        const Value old = table.value(record.constData(), field);
        table.update(row, {{number, visible && old.isTrue() ? 1 : 0}});
    }
    fields = table.unalteredFields();
    fields.erase(fields.begin() + field);
    table.alter(fields);
    transaction.commit();
}

} // namespace

void addguid(const QString& table, const QString& field) {
    const ContainerPtr& database = currentDatabase();
    if (hasField(*database, table, field))
        return;
    const TablePtr changed = openForChange(*database, table);
    addField(*changed, {.name = trimmed(field), .width = 38, .defaultValue = "GetGUID()"});
}

void addautoinc(const QString& table, const QString& field, bool candidate) {
    const Value* enabled = variables().find(Name("suport_auto_inc"));
    if (!enabled || !enabled->isLogical() || !enabled->logical())
        return;
    const ContainerPtr& database = currentDatabase();
    if (hasField(*database, table, field))
        return;
    const TablePtr changed = openForChange(*database, table);
    const QString name = trimmed(field);
    // Each row takes the counter's next value in record order, deleted rows included: its record number.
    Transaction transaction;
    addField(*changed, {.name = name, .type = FieldType::Integer, .autoIncrement = true});
    if (candidate)
        changed->createTag({.name = name.left(10), .key = name, .candidate = true});
    transaction.commit();
}

void logictonum(const QString& table, const QString& fieldList) {
    const auto clear = qScopeGuard(clearWait);
    const ContainerPtr& database = currentDatabase();
    // One change for the whole list, so that no field is left behind.
    Transaction transaction;
    for (const QString& item : fieldList.split(u';', Qt::SkipEmptyParts)) {
        const QString field = trimmed(item);
        showWait(table + "." + field + " ...");
        if (!hasField(*database, table, field)) {
            showWait(table + "." + field + " Ne postoji ! ");
            continue;
        }
        const TablePtr changed = openForChange(*database, table);
        const int place = changed->layout().find(Name(field));
        if (changed->layout().field(place).type == FieldType::Logical)
            logicalToNumber(*changed, place);
    }
    transaction.commit();
}

KELO_PROCEDURE(addguid);
KELO_PROCEDURE(addautoinc);
KELO_PROCEDURE(logictonum);

} // namespace kelo
