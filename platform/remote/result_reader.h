#pragma once

#include "platform/remote/column_types.h"
#include "platform/remote/odbc.h"
#include "platform/tables/table.h"

// Reads the rows of an executed statement into a table in memory, a block of rows at a time.

namespace kelo::remote {

/// The columns of the statement's current result; empty when it has none.
std::vector<ColumnDescription> describeColumns(const Handle& statement);

struct ReadOptions {
    /// How many rows one fetch brings.
    int blockRows = 500;
    /// The driver can give long values of any row of a block (`SQL_GD_BLOCK`).
    bool longValuesInBlocks = false;
};

/// Fetches every row of the current result into `table`, whose fields stand for the columns in order.
/// The driver converts each column to the type of its field.
void readRows(const Handle& statement, tables::Table& table, const ReadOptions& options);

} // namespace kelo::remote
