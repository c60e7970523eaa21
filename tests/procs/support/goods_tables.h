#pragma once

#include "platform/core/value.h"
#include "platform/tables/table.h"
#include "tests/procs/support/customs_tables.h"

#include <map>

namespace kelo::test {

/// The suite's goods tables, empty, on the local engine (database `merka`) or on a fresh PostgreSQL
/// database, with `oappset` pointing at them: goods-movement lines `robprom`, current stock `gstanje`, the
/// register `rsetup`, warehouses `skladist` and products `proizvod`, and the open table `sektor` with the
/// business year. Tests, benchmarks and the example add the rows that they need.
class GoodsTables {
public:
    explicit GoodsTables(BackEnd backEnd, const QString& businessYear = "2026");

    using Row = std::map<QString, Value>;

    void addWarehouse(const QString& code, int retail, const QString& priceKind = "Prodajna",
                      int priceSource = 0);
    void addRegister(const Row& row);
    void addProduct(const QString& barcode, const char* taxRate);
    /// A goods-movement line; the fields left out are blank.
    void addLine(const Row& row);
    /// Many lines at once, in one transaction on a server.
    void addLines(const std::vector<Row>& rows);
    void addCurrentStock(const Row& row);

    /// The rows of a query through `crecursor`, each field by its lower-case name.
    std::vector<Row> rows(const QString& statement);

    BackEnd backEnd() const { return backEnd_; }
    /// On PostgreSQL, the database's connection string; else empty.
    const QString& connectionString() const { return connectionString_; }

private:
    void add(const QString& table, const std::vector<Row>& rows);

    BackEnd backEnd_;
    std::map<QString, tables::TablePtr> localTables_;
    int connection_ = 0;
    QString connectionString_;
};

} // namespace kelo::test
