/*
 * Runs a translated statement on the session's connection: bindingValues() works out the current
 * values, eachRow() binds them and steps, and run() turns each step into a row of values. The
 * values must stand in the order of translation.bindings throughout.
 */
#include "platform/sql/execution.h"

#include "platform/sql/connection.h"

namespace kelo::sql {

using tables::FieldType;

std::vector<Value> bindingValues(const Translation& translation, const Arguments& bound) {
    std::vector<Value> values;
    for (const Binding& binding : translation.bindings)
        values.push_back(valueOf(binding, bound));
    return values;
}

bool sameKinds(const Translation& translation, const std::vector<Value>& values) {
    // Literals have no entry in variableTypes, so its position is counted apart: for the bindings
    // Literal, Variable, Bound the types 0 and 1 belong to the values 1 and 2.
    size_t variable = 0;
    for (size_t i = 0; i < translation.bindings.size(); ++i) {
        if (translation.bindings[i].from == Binding::From::Literal)
            continue;
        if (variable >= translation.variableTypes.size() ||
            translation.variableTypes[variable++] != values[i].type())
            return false;
    }
    return true;
}

void eachRow(const Translation& translation, const std::vector<Value>& values,
             const std::function<void(sqlite3_stmt*)>& visit) {
    Connection& sqlite = connection();
    // This must live through the loop: its destructor resets or finalizes the statement, also when
    // visit throws.
    const Connection::Prepared prepared = sqlite.prepare(translation.sql);
    sqlite3_stmt* statement = prepared.get();
    // SQLite numbers parameters from 1, so values[0] fills ?1.
    for (size_t i = 0; i < values.size(); ++i)
        bindValue(statement, static_cast<int>(i) + 1, values[i]);
    for (;;) {
        const int result = sqlite3_step(statement);
        if (result == SQLITE_DONE)
            return;
        if (result != SQLITE_ROW)
            sqlite.fail();
        visit(statement);
    }
}

std::vector<Row> run(const Translation& translation, const std::vector<Value>& values, int leading) {
    std::vector<Row> rows;
    const int count = static_cast<int>(translation.columns.size());
    eachRow(translation, values, [&](sqlite3_stmt* statement) {
        Row row;
        row.reserve(static_cast<size_t>(count + leading));
        for (int i = 0; i < leading; ++i)
            row.push_back(columnValue(statement, i, FieldType::Integer));
        // With leading 1, SQLite's column 0 is the record number and its column 1 is read with the
        // kind of columns[0].
        for (int i = 0; i < count; ++i)
            row.push_back(
                columnValue(statement, i + leading, translation.columns[static_cast<size_t>(i)].kind));
        rows.push_back(std::move(row));
    });
    return rows;
}

} // namespace kelo::sql
