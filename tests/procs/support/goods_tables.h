#pragma once

#include "platform/core/value.h"
#include "tests/procs/support/suite_tables.h"

#include <map>

namespace kelo::test {

/// The suite's goods tables, empty, on the local engine (database `merka`) or on a fresh PostgreSQL
/// database, with `oappset` pointing at them: goods-movement lines `robprom`, current stock `gstanje`, the
/// register `rsetup`, warehouses `skladist`, products `proizvod` and price lists `cjen_sta`, and the open
/// table `sektor` with the business year. Tests, benchmarks and the example add the rows that they need.
class GoodsTables : public SuiteTables {
public:
    explicit GoodsTables(BackEnd backEnd, const QString& businessYear = "2026");

    using Row = std::map<QString, Value>;

    void addWarehouse(const QString& code, int retail, const QString& priceKind = "Prodajna",
                      int priceSource = 0);
    void addRegister(const Row& row);
    void addProduct(const QString& barcode, const char* taxRate);
    /// A goods-movement line; the fields left out are blank.
    void addLine(const Row& row);
    /// Many lines at once, in one transaction.
    void addLines(const std::vector<Row>& rows);
    void addCurrentStock(const Row& row);

    /// The rows of a query through `crecursor`, each field by its lower-case name.
    std::vector<Row> rows(const QString& statement);

private:
    void addNamed(const QString& table, const std::vector<Row>& rows);
};

} // namespace kelo::test
