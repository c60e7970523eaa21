/*
 * Makes a database with the suite's tables on either back end, points the session's settings at
 * it, and then adds and changes rows. The constructor fills `localTables_` or `connection_`, and
 * the later methods work through the one that belongs to the back end. Rows are given by field
 * name, which becomes a column with a bound value on PostgreSQL and a field position locally.
 */
#include "tests/procs/support/suite_tables.h"

#include "platform/cursors/work_areas.h"
#include "platform/remote/connections.h"
#include "platform/tables/container.h"
#include "platform/tables/transaction.h"
#include "procs/kelofunc/session_object.h"
#include "tests/support/postgres.h"

namespace kelo::test {
// The key gets a primary tag and each listed tag an index on the field of its name: `robprom` ends
// up with `robpromID` and `barkod`.
tables::TablePtr createLocalTable(tables::Container& database, const TableDefinition& table) {
    const tables::TablePtr made = database.createTable(table.name, localFields(table));
    for (const Column& column : table.columns)
        if (column.kind == ColumnKind::Key)
            made->createTag({.name = column.name, .key = column.name, .candidate = true, .primary = true});
    for (const char* tag : table.tags)
        made->createTag({.name = tag, .key = tag});
    return made;
}

SuiteTables::SuiteTables(BackEnd backEnd, const QString& database, const std::vector<TableDefinition>& tables)
    : backEnd_(backEnd) {
    appset();
    Object& settings = *sessionObject();
    if (backEnd == BackEnd::Local) {
        const tables::ContainerPtr container = tables::Container::create(database);
        for (const TableDefinition& table : tables)
            localTables_[table.name] = createLocalTable(*container, table);
        cursors::WorkAreas::current().openDatabase(database);
        settings.set("nconectiontype", 1);
        settings.set("cdatasource", database);
        return;
    }
    connectionString_ = freshPostgresDatabase();
    connection_ = remote::Connections::current().add(std::make_shared<remote::Connection>(connectionString_));
    QStringList statements;
    for (const TableDefinition& table : tables)
        statements << serverStatements(table);
    // Sent as one string, in which each sequence still stands before its table.
    remote::Connections::current().get(connection_).execute(statements.join("; "));
    settings.set("nconectiontype", 2);
    settings.set("cdatasource", connection_);
    settings.set("cconnectionstring", connectionString_);
}

void SuiteTables::add(const QString& table, const Row& row) {
    addRows(table, {row});
}

void SuiteTables::change(const QString& table, int key, const Row& values) {
    if (backEnd_ == BackEnd::Postgres) {
        QStringList assignments;
        Arguments bound;
        for (const auto& [name, value] : values) {
            assignments << name + " = ?";
            bound.push_back(value);
        }
        // Bound last, since the marker in the `where` follows those of the assignments.
        bound.push_back(key);
        remote::Connections::current()
            .get(connection_)
            .execute(QString("update %1 set %2 where %1ID = ?").arg(table, assignments.join(", ")), bound);
        return;
    }
    const tables::TablePtr& target = localTables_.at(table);
    tables::FieldValues fields;
    for (const auto& [name, value] : values)
        fields.push_back({target->layout().find(Name(name)), value});
    tables::Transaction transaction;
    // The key serves as the record number: key 3 means the third record, which holds while keys
    // are numbered from 1 in the order of appending.
    target->update(key, fields);
    transaction.commit();
}

void SuiteTables::addRows(const QString& table, const std::vector<Row>& rows) {
    if (backEnd_ == BackEnd::Postgres) {
        remote::Server& server = remote::Connections::current().get(connection_);
        // A transaction that the caller has open is joined and left for the caller to commit;
        // otherwise the rows share one that begins and ends here.
        const bool own = !server.inTransaction();
        if (own)
            server.begin();
        for (const Row& row : rows) {
            QStringList names;
            Arguments values;
            for (const auto& [name, value] : row) {
                names << name;
                values.push_back(value);
            }
            // Names and values were gathered in step, so each marker meets its own column: two
            // fields give `values (?, ?)`.
            const QStringList markers(names.size(), "?");
            server.execute(
                QString("insert into %1 (%2) values (%3)").arg(table, names.join(", "), markers.join(", ")),
                values);
        }
        if (own)
            server.commit();
        return;
    }
    const tables::TablePtr& target = localTables_.at(table);
    tables::Transaction transaction;
    for (const Row& row : rows) {
        tables::FieldValues fields;
        for (const auto& [name, value] : row)
            fields.push_back({target->layout().find(Name(name)), value});
        target->append(fields);
    }
    // One commit for the whole batch, reached only when no append has thrown.
    transaction.commit();
}

} // namespace kelo::test
