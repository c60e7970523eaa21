#pragma once

#include "platform/tables/table.h"
#include "tests/procs/support/suite_catalogue.h"

#include <gtest/gtest.h>
#include <map>
#include <utility>
#include <vector>

namespace kelo::tables {
class Container;
}

namespace kelo::test {

/// The name of a test that runs on either back end.
inline std::string backEndName(const testing::TestParamInfo<BackEnd>& info) {
    return info.param == BackEnd::Local ? "Local" : "Postgres";
}

/// Makes the table in the local database, with its key as the primary tag, as in the suite's databases, and
/// its other tags.
tables::TablePtr createLocalTable(tables::Container& database, const TableDefinition& table);

/// Empty suite tables in a local database of that name, or on a fresh PostgreSQL database, with `oappset`
/// pointing at them.
class SuiteTables {
public:
    SuiteTables(BackEnd backEnd, const QString& database, const std::vector<TableDefinition>& tables);

    using Row = std::vector<std::pair<QString, Value>>;
    void add(const QString& table, const Row& row);
    /// Many rows at once, in one transaction.
    void addRows(const QString& table, const std::vector<Row>& rows);
    /// Changes the row of that key, which is the row added as that number. A server writes the changed row
    /// anew, after the others, so that a query without an order reads it last there.
    void change(const QString& table, int key, const Row& values);

    BackEnd backEnd() const { return backEnd_; }
    /// On PostgreSQL, the database's connection string; else empty.
    const QString& connectionString() const { return connectionString_; }

private:
    BackEnd backEnd_;
    std::map<QString, tables::TablePtr> localTables_;
    int connection_ = 0;
    QString connectionString_;
};

} // namespace kelo::test
