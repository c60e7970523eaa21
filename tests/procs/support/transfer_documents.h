#pragma once

#include "tests/procs/support/suite_tables.h"

#include <QDate>

namespace kelo::test {

/// The goods tables that a transfer reads, in the local database `merka` or on a fresh PostgreSQL
/// database: goods-movement lines `robprom`, warehouses `skladist`, products `proizvod` and price lists
/// `cjen_sta`. Beside them, as the transfer-document screen keeps them, the buffered cursors `vzaglavlj`
/// (the header, one row), `vrobprom0` (the issue lines) and `vrobprom` (the receipt lines) with the fields of
/// a goods-movement line, and the company's cursor `sektor` of the business year 2024.
///
/// The prices come from the suite's own `_cijene`, which is watched: `priceCalls` lists what it was asked,
/// as "warehouse[@date]:code". `_pstanje` belongs to an application of the suite and is stood in for: it
/// gives `stock`, and `stockCalls` lists its calls as "article|warehouse|date".
class TransferDocuments : public SuiteTables {
public:
    explicit TransferDocuments(BackEnd backEnd);

    /// A price-setting line of the article in the warehouse on the day: the average cost, the sales price
    /// and the price without tax that `_cijene` gives from then on.
    void addPrices(const QString& warehouse, const QString& article, QDate day, const Decimal& averageCost,
                   const Decimal& price, const Decimal& netPrice);

    Decimal stock = 100;
    QStringList stockCalls;
    QStringList priceCalls;

private:
    int nextDocument_ = 1;
};

} // namespace kelo::test
