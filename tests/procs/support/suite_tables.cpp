#include "tests/procs/support/suite_tables.h"

#include "platform/cursors/work_areas.h"
#include "platform/remote/connections.h"
#include "platform/tables/container.h"
#include "procs/kelofunc/session_object.h"
#include "tests/support/postgres.h"

namespace kelo::test {
namespace {

using tables::FieldType;

tables::Field localField(const Column& column) {
    switch (column.kind) {
    case ColumnKind::Key: return {.name = column.name, .type = FieldType::Integer, .autoIncrement = true};
    case ColumnKind::Text: return {.name = column.name, .width = column.width};
    case ColumnKind::Memo: return {.name = column.name, .type = FieldType::Memo};
    case ColumnKind::Amount:
        return {.name = column.name, .type = FieldType::Numeric, .width = 14, .decimals = 2};
    case ColumnKind::Count: return {.name = column.name, .type = FieldType::Numeric, .width = 5};
    case ColumnKind::Rate:
        return {.name = column.name, .type = FieldType::Numeric, .width = 16, .decimals = 6};
    case ColumnKind::Date: return {.name = column.name, .type = FieldType::Date, .nullable = true};
    case ColumnKind::Stamp: return {.name = column.name, .type = FieldType::DateTime, .nullable = true};
    }
    return {};
}

QString serverColumn(const QString& table, const Column& column) {
    const QString name = column.name;
    switch (column.kind) {
    case ColumnKind::Key:
        return QString("%1 integer primary key default nextval('sq_%2_%1')").arg(name, table);
    case ColumnKind::Text: return QString("%1 char(%2)").arg(name).arg(column.width);
    case ColumnKind::Memo: return name + " text";
    case ColumnKind::Amount: return name + " numeric(14,2)";
    case ColumnKind::Count: return name + " numeric(5,0)";
    case ColumnKind::Rate: return name + " numeric(16,6)";
    case ColumnKind::Date: return name + " date";
    case ColumnKind::Stamp: return name + " timestamp";
    }
    return {};
}

QString serverTables(const std::vector<TableDefinition>& tables) {
    QStringList statements;
    for (const TableDefinition& table : tables) {
        QStringList columns;
        for (const Column& column : table.columns) {
            if (column.kind == ColumnKind::Key)
                statements << QString("create sequence sq_%1_%2").arg(table.name, column.name);
            columns << serverColumn(table.name, column);
        }
        statements << QString("create table %1 (%2)").arg(table.name, columns.join(", "));
    }
    return statements.join("; ");
}

} // namespace

std::vector<Column> withAudit(std::vector<Column> columns) {
    columns.push_back({"korisnik", ColumnKind::Text, 40});
    columns.push_back({"tip_upd", ColumnKind::Text, 1});
    columns.push_back({"datum_upd", ColumnKind::Stamp});
    return columns;
}

tables::Fields localFields(const TableDefinition& table) {
    tables::Fields fields;
    for (const Column& column : table.columns)
        fields.push_back(localField(column));
    return fields;
}

SuiteTables::SuiteTables(BackEnd backEnd, const QString& database, const std::vector<TableDefinition>& tables)
    : backEnd_(backEnd) {
    appset();
    Object& settings = *sessionObject();
    if (backEnd == BackEnd::Local) {
        const tables::ContainerPtr container = tables::Container::create(database);
        for (const TableDefinition& table : tables)
            localTables_[table.name] = container->createTable(table.name, localFields(table));
        cursors::WorkAreas::current().openDatabase(database);
        settings.set("nconectiontype", 1);
        settings.set("cdatasource", database);
        return;
    }
    const QString connectionString = freshPostgresDatabase();
    connection_ = remote::Connections::current().add(std::make_shared<remote::Connection>(connectionString));
    remote::Connections::current().get(connection_).execute(serverTables(tables));
    settings.set("nconectiontype", 2);
    settings.set("cdatasource", connection_);
    settings.set("cconnectionstring", connectionString);
}

void SuiteTables::add(const QString& table, const Row& row) {
    if (backEnd_ == BackEnd::Postgres) {
        QStringList names;
        Arguments values;
        for (const auto& [name, value] : row) {
            names << name;
            values.push_back(value);
        }
        const QStringList markers(names.size(), "?");
        remote::Connections::current()
            .get(connection_)
            .execute(
                QString("insert into %1 (%2) values (%3)").arg(table, names.join(", "), markers.join(", ")),
                values);
        return;
    }
    const tables::TablePtr& rows = localTables_.at(table);
    tables::FieldValues fields;
    for (const auto& [name, value] : row)
        fields.push_back({rows->layout().find(name), value});
    rows->append(fields);
}

} // namespace kelo::test
