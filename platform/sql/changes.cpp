/*
 * Runs INSERT, UPDATE and DELETE in two steps: SQLite gives the complete list of rows, then the
 * table engine writes it. Where rows come from SQLite, a transaction is opened first, the writing
 * stands in writeAllOrNothing and commit comes last, so an exception on the way leaves the change
 * uncommitted. UPDATE and DELETE also lock the target before they search it, and their rows start
 * with a record number.
 */
#include "platform/cursors/work_areas.h"
#include "platform/sql/execution.h"
#include "platform/tables/transaction.h"

// INSERT, UPDATE and DELETE: SQLite finds the rows and works out the values, and the table engine writes
// them, all or none, so that indexes, memos, the journal and transactions hold.

namespace kelo::sql {
namespace {

/// The field positions that an INSERT fills.
std::vector<int> insertedFields(const tables::Table& table, const QStringList& columns, size_t count) {
    std::vector<int> fields;
    if (columns.isEmpty()) {
        // Without a column list the values fill the fields from the first on. The loop stops at
        // the last field, so a table of 3 fields given 4 values yields 3 positions and fails the
        // count check below, while 2 values leave the third field without a given value.
        for (int i = 0; i < static_cast<int>(count) && i < table.layout().fieldCount(); ++i)
            fields.push_back(i);
    }
    for (const QString& column : columns) {
        const int field = table.layout().find(Name(column));
        if (field < 0)
            throw Error(errors::unknownColumn, QString("SQL: stupac %1 nije pronađen.").arg(column));
        fields.push_back(field);
    }
    if (fields.size() != count)
        throw Error(errors::valueCountMismatch, "SQL: broj vrijednosti ne odgovara broju stupaca.");
    return fields;
}

void lockTarget(tables::Table& table) {
    // A table without a path lives in memory and has no file to lock.
    if (!table.path().isEmpty())
        table.lockForWriting();
}

/// As after APPEND, a cursor open on the table under its name stands on the row that came last.
void standOnLastRow(const Insert& statement, tables::Table& table) {
    if (!statement.table.database.isEmpty())
        return;
    const cursors::CursorPtr cursor = cursors::WorkAreas::current().find(Name(statement.table.table));
    // The name may belong to a cursor on another table, so the objects are compared before it is
    // moved.
    if (cursor && cursor->table().get() == &table)
        cursor->go(table.recordCount());
}

} // namespace

int insert(const Insert& statement, const Arguments& bound) {
    const tables::TablePtr table = findTable(statement.table.database, statement.table.table);
    if (statement.values.empty() && !statement.query) {
        table->append();
        standOnLastRow(statement, *table);
        return 1;
    }
    const Translation translation =
        statement.query ? translateSelect(*statement.query, bound) : translateValues(statement.values, bound);
    const std::vector<int> fields = insertedFields(*table, statement.columns, translation.columns.size());
    tables::Transaction transaction;
    // All rows are read before the first append, so an INSERT that selects from its own target
    // does not meet the records it adds.
    const std::vector<Row> rows = run(translation, bindingValues(translation, bound));
    table->writeAllOrNothing([&] {
        for (const Row& row : rows) {
            tables::FieldValues values;
            for (size_t i = 0; i < row.size(); ++i)
                values.push_back({fields[i], row[i]});
            table->append(values);
        }
    });
    transaction.commit();
    if (!rows.empty())
        standOnLastRow(statement, *table);
    return static_cast<int>(rows.size());
}

std::vector<int> assignedFields(const Update& statement, const tables::Table& table) {
    std::vector<int> fields;
    for (const auto& [field, value] : statement.assignments) {
        fields.push_back(table.layout().find(Name(field)));
        if (fields.back() < 0)
            throw Error(errors::unknownColumn, QString("SQL: stupac %1 nije pronađen.").arg(field));
    }
    return fields;
}

Translation translateUpdate(const Update& statement, const Arguments& bound) {
    std::vector<Expr> values;
    for (const auto& [field, value] : statement.assignments)
        values.push_back(value);
    // The values become columns of the SELECT in the order of the assignments, the order that
    // assignedFields() keeps too; the two must agree.
    return translateChange(statement.table, values, statement.where, bound);
}

int writeUpdate(tables::Table& table, const std::vector<int>& fields,
                const std::function<std::vector<Row>()>& find) {
    tables::Transaction transaction;
    lockTarget(table);
    // The search runs under the lock, so the record numbers and the values worked out from the old
    // fields still hold when they are written.
    const std::vector<Row> rows = find();
    table.writeAllOrNothing([&] {
        for (const Row& row : rows) {
            tables::FieldValues changes;
            // Row position 0 is the record number, so the values sit one place on: with fields {4,
            // 2} the row {17, A, 5} puts A into field 4 and 5 into field 2 of record 17.
            for (size_t i = 0; i < fields.size(); ++i)
                changes.push_back({fields[i], row[i + 1]});
            table.update(row[0].toInt(), changes);
        }
    });
    transaction.commit();
    return static_cast<int>(rows.size());
}

int applyUpdate(const Translation& translation, const std::vector<int>& fields,
                const std::vector<Value>& values) {
    return writeUpdate(*translation.target, fields, [&] { return run(translation, values, 1); });
}

int applyDelete(const Translation& translation, const std::vector<Value>& values) {
    tables::Transaction transaction;
    lockTarget(*translation.target);
    const std::vector<Row> rows = run(translation, values, 1);
    translation.target->writeAllOrNothing([&] {
        for (const Row& row : rows)
            translation.target->setDeleted(row[0].toInt(), true);
    });
    transaction.commit();
    return static_cast<int>(rows.size());
}

int update(const Update& statement, const Arguments& bound) {
    const Translation translation = translateUpdate(statement, bound);
    return applyUpdate(translation, assignedFields(statement, *translation.target),
                       bindingValues(translation, bound));
}

int remove(const Delete& statement, const Arguments& bound) {
    // No values are asked for, so a found row holds just its record number.
    const Translation translation = translateChange(statement.table, {}, statement.where, bound);
    return applyDelete(translation, bindingValues(translation, bound));
}

} // namespace kelo::sql
