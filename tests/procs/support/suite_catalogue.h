#pragma once

#include "platform/tables/field.h"

#include <QStringList>

#include <vector>

// The suite's tables as the tests, the benchmarks and the example make them: each defined once, here, and
// made alike on the local engine and on PostgreSQL.

namespace kelo::test {

enum class BackEnd { Local, Postgres };

/// How a column is stored on either back end.
enum class ColumnKind {
    Key,          ///< the table's name + "ID": local auto-increment, on a server from `sq_<table>_<key>`
    Text,         ///< of `width`
    Memo,         ///< unlimited text
    Number,       ///< of `width` and `decimals`
    Amount,       ///< 14 digits, 2 decimals
    Count,        ///< 5 digits, none after the point
    Rate,         ///< 16 digits, 6 decimals
    Date,         ///< empty when not given
    NullableDate, ///< null when not given
    Stamp,        ///< a date and time, null when not given
    Logical,
};

struct Column {
    const char* name;
    ColumnKind kind;
    int width = 0;
    int decimals = 0;
};

struct TableDefinition {
    const char* name;
    std::vector<Column> columns;
    /// Local tags, each on the field of its name; the key is the primary tag besides.
    std::vector<const char*> tags = {};
};

/// The table of that name; a name that the suite has no table of fails the test.
const TableDefinition& suiteTable(const QString& name);
/// The tables of those names, in that order.
std::vector<TableDefinition> suiteTables(const QStringList& names);

/// The fields of a local table of the definition.
tables::Fields localFields(const TableDefinition& table);
/// The statements that make the table on PostgreSQL, its sequence first.
QStringList serverStatements(const TableDefinition& table);

} // namespace kelo::test
