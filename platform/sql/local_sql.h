#pragma once

#include "platform/tables/field.h"

#include <functional>
#include <memory>

// SQL on the local tables and cursors; docs/sql.md describes the dialect.
//
// `?name` and `?object.property` read variables as the running routine sees them. Each bare `?` takes the
// next of the `bound` values. No statement moves a record pointer or selects another work area, except that
// INTO CURSOR selects its result. INTO ARRAY fills a variable. Statements are translated once and remembered
// by their text.

namespace kelo::tables {
class Table;
}

namespace kelo::sql {

/// Runs a SELECT, INSERT, UPDATE or DELETE, all or nothing, and returns how many rows it selected or changed.
int execute(const QString& statement, const Arguments& bound = {});

/// The rows of a SELECT, in a table in memory that has no alias. An INTO clause is ignored.
std::shared_ptr<tables::Table> select(const QString& statement, const Arguments& bound = {});

/// The rows of a SELECT in a table in memory of these fields, one for each of its columns in order, each
/// value fitted to its field as a write fits it; error 1230 for another number of fields.
std::shared_ptr<tables::Table> select(const QString& statement, const tables::Fields& fields,
                                      const Arguments& bound = {});

/// Runs a SELECT and hands `visit` its rows one at a time as they come, without keeping them: for a long
/// result that is read once. Each value is as `select` would hold it in the field that `describe` gives.
void eachRow(const QString& statement, const std::function<void(const Arguments& row)>& visit,
             const Arguments& bound = {});

/// Runs a SELECT into a cursor that can be changed, in place of any that has this alias, and selects it.
/// Returns the number of rows.
int selectInto(const QString& alias, const QString& statement, const Arguments& bound = {});

/// Runs a SELECT into an array variable, one row of it for each row of the result and one column for each
/// column, in place of any variable of that name that the running routine sees (else a private of it).
/// Without rows the array is neither made nor changed. Returns the number of rows.
int selectIntoArray(const QString& name, const QString& statement, const Arguments& bound = {});

/// The columns of a SELECT, without reading a row. A computed column whose values turn out wider than its
/// expression let us expect is wider in the result than it is here.
tables::Fields describe(const QString& statement, const Arguments& bound = {});

/// An UPDATE or DELETE that runs many times with other bound values, as the writes of a cursor's buffered
/// rows do: translated once, it holds the tables that it names open, and translates again only when a value
/// comes of another kind or a table's structure changes. Keep it no longer than those tables keep their
/// names; a name that comes to mean another table is not seen.
class PreparedChange {
public:
    /// Error 10 for a statement that is not an UPDATE or a DELETE.
    explicit PreparedChange(const QString& statement);
    ~PreparedChange();
    PreparedChange(const PreparedChange&) = delete;
    PreparedChange& operator=(const PreparedChange&) = delete;

    /// Runs it, all or nothing; how many rows it changed.
    int run(const Arguments& bound = {});

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace kelo::sql
