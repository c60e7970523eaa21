#pragma once

#include "platform/expr/expression.h"
#include "platform/sql/sql_errors.h"
#include "platform/sql/sqlite_values.h"
#include "platform/sql/syntax.h"
#include "platform/tables/table.h"

// A statement of the dialect as SQLite runs it, over the virtual tables of the tables that it names.

namespace kelo::sql {

/// A column of a result, as far as it is known before the rows.
struct ResultColumn {
    tables::Field field;
    Kind kind;                 ///< nothing when only the values tell
    bool exactDecimals = true; ///< false when the values tell the decimals of a number
};

/// A value that goes into the statement as a parameter of SQLite.
struct Binding {
    enum class From { Literal, Variable, Bound };
    From from = From::Literal;
    Value value;           ///< of a literal
    Expression expression; ///< of a variable: what reads it
    int position = 0;      ///< of a bare `?`: which of the bound values
};

struct Translation {
    QString sql;
    std::vector<ResultColumn> columns;
    std::vector<Binding> bindings;
    /// A table that it reads, by its name in the statement and its virtual table.
    struct TableUse {
        QString database;
        QString name;
        bool buffered = false;
        QString virtualTable;
    };
    std::vector<TableUse> uses;
    /// The tables, open while it runs; a translation that is kept for later holds none.
    std::vector<tables::TablePtr> held;
    /// The table that a change writes to.
    tables::TablePtr target;
    /// The kinds of the variables when it was translated; another kind makes another translation.
    std::vector<Value::Type> variableTypes;
};

/// The value of a binding as the statement runs.
Value valueOf(const Binding& binding, const Arguments& bound);

/// Translates a SELECT; its tables are held.
Translation translateSelect(const Select& select, const Arguments& bound);

/// The SELECT that finds the rows of an UPDATE (record number, then the new values) or a DELETE; `target`
/// is the table.
Translation translateChange(const Source& table, const std::vector<Expr>& values,
                            const std::optional<Expr>& where, const Arguments& bound);

/// The SELECT of the values of an INSERT, without a FROM.
Translation translateValues(const std::vector<Expr>& values, const Arguments& bound);

/// The table that a name in FROM or after INSERT INTO, UPDATE and DELETE FROM means. With `buffered`, the
/// rows of a cursor with buffered changes are those of its buffer, in a table in memory.
tables::TablePtr findTable(const QString& database, const QString& name, bool buffered = false);

} // namespace kelo::sql
