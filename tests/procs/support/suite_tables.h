#pragma once

#include "platform/tables/table.h"
#include "tests/procs/support/customs_tables.h"

#include <gtest/gtest.h>
#include <map>
#include <utility>
#include <vector>

namespace kelo::test {

/// The name of a test that runs on either back end.
inline std::string backEndName(const testing::TestParamInfo<BackEnd>& info) {
    return info.param == BackEnd::Local ? "Local" : "Postgres";
}

/// How a column of a suite table is stored on either back end.
enum class ColumnKind { Key, Text, Memo, Amount, Count, Rate, Date, Stamp };

struct Column {
    const char* name;
    ColumnKind kind;
    int width = 0; ///< of a text
};

struct TableDefinition {
    const char* name;
    std::vector<Column> columns;
};

/// The columns with the row audit fields `korisnik`, `tip_upd` and `datum_upd` after them.
std::vector<Column> withAudit(std::vector<Column> columns);

/// Empty suite tables of one definition for both back ends: in a local database of that name, or on a fresh
/// PostgreSQL database, with `oappset` pointing at them. A key column is the table's name + "ID": local
/// auto-increment, on the server filled from the sequence `sq_<table>_<key>`.
class SuiteTables {
public:
    SuiteTables(BackEnd backEnd, const QString& database, const std::vector<TableDefinition>& tables);

    using Row = std::vector<std::pair<QString, Value>>;
    void add(const QString& table, const Row& row);

    BackEnd backEnd() const { return backEnd_; }

private:
    BackEnd backEnd_;
    std::map<QString, tables::TablePtr> localTables_;
    int connection_ = 0;
};

/// The fields of a local table of the definition, for a screen's cursor in memory.
tables::Fields localFields(const TableDefinition& table);

} // namespace kelo::test
