#pragma once

#include "platform/sql/translation.h"

#include <functional>

// Running a translated statement, for the statements that read and those that change.

namespace kelo::sql {

using Row = std::vector<Value>;

/// The values of the statement's parameters as it runs.
std::vector<Value> bindingValues(const Translation& translation, const Arguments& bound);
/// The rows of a translated statement; `leading` columns of record numbers come before its own.
std::vector<Row> run(const Translation& translation, const std::vector<Value>& values, int leading = 0);
/// Steps through the rows of a translated statement, handing the statement to `visit` on each.
void eachRow(const Translation& translation, const std::vector<Value>& values,
             const std::function<void(sqlite3_stmt*)>& visit);

/// A result in a table in memory, its columns as wide as its values need.
tables::TablePtr resultTable(const Translation& translation, const std::vector<Row>& rows);
/// The rows of a translated statement straight into a table in memory of these fields, one for each
/// column; error 1230 for another number of fields.
tables::TablePtr resultTable(const Translation& translation, const std::vector<Value>& values,
                             const tables::Fields& fields);
/// A column's field as its values show it.
tables::Field fieldOf(const ResultColumn& column, const std::vector<Row>& rows, size_t index);

int insert(const Insert& statement, const Arguments& bound);
int update(const Update& statement, const Arguments& bound);
int remove(const Delete& statement, const Arguments& bound);

/// The SELECT that finds the rows of an UPDATE, and the positions of the fields that it assigns.
Translation translateUpdate(const Update& statement, const Arguments& bound);
std::vector<int> assignedFields(const Update& statement, const tables::Table& table);
/// Writes the rows that `find` gives (the record number, then the values of `fields`), all or none, with
/// the table locked while it finds them; how many they are.
int writeUpdate(tables::Table& table, const std::vector<int>& fields,
                const std::function<std::vector<Row>()>& find);
/// Writes the rows that a translated UPDATE or DELETE finds, all or none; how many they are.
int applyUpdate(const Translation& translation, const std::vector<int>& fields,
                const std::vector<Value>& values);
int applyDelete(const Translation& translation, const std::vector<Value>& values);

/// Whether the values of the parameters are of the kinds that the statement was translated for.
bool sameKinds(const Translation& translation, const std::vector<Value>& values);

} // namespace kelo::sql
