#pragma once

#include "platform/core/value.h"
#include "platform/tables/field.h"

#include <functional>

namespace kelo::cursors {
class Cursor;
}

// The statements of the business rules, run on the back end that `oappset` names: queries through
// `crecursor` and changes through an updatable result of `crecursorRW`, so that a statement that cannot run
// ends the application as every data access does. They are written in the local engine's dialect with bare
// `?` markers for their values, which go in as parameters; only names that the program has checked go into
// their text. Changes that must be saved together or keep other workstations waiting run in one transaction.

namespace kelo::suite {

/// The rows of a query, by column name (in any case).
class Rows {
public:
    Rows(tables::Fields columns, std::vector<Arguments> rows);
    /// The columns as the back end describes them.
    const tables::Fields& columns() const { return columns_; }
    const Arguments& row(size_t row) const { return rows_.at(row); }
    size_t size() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }
    /// An error names a column that the query lacks.
    const Value& at(size_t row, const QString& column) const;

private:
    tables::Fields columns_;
    std::vector<Arguments> rows_;
};

/// Whether `oappset` names a server connection rather than the local database.
bool onServer();

Rows selectRows(const QString& statement, const Arguments& bound = {});

/// An UPDATE of rows that no key names (the payroll tables have none); returns the number of rows changed.
qint64 changeRows(const QString& statement, const Arguments& bound = {});

/// Opens the rows of a SELECT of the table (with its key field) as an updatable result, hands the result
/// to `edit` with the pointer on the first row, and saves what it changed, with force.
void updateRows(const QString& statement, const Arguments& bound, const QString& table,
                const std::function<void(cursors::Cursor& rows)>& edit);

/// Runs the work as one transaction of the back end: all of it is saved, or, when it throws, none.
void asOneTransaction(const std::function<void()>& work);

/// Within a transaction: keeps other writers off the rows of the table that the condition selects until the
/// transaction ends (on the local engine off the whole table). Call it before reading what a write depends
/// on.
void lockRows(const QString& table, const QString& condition, const Arguments& bound);

/// The name, when it is a plain identifier that can go into a statement; else a clear error that names
/// what it was meant to be.
QString checkedName(const QString& name, const QString& what);

/// The same for a table, which may be prefixed with its database and "!".
QString checkedTable(const QString& name, const QString& what);

/// The key field of a table: its name (without the database) + "ID".
QString keyFieldOf(const QString& table);

} // namespace kelo::suite
