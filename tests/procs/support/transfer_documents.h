#pragma once

#include "tests/procs/support/suite_tables.h"

namespace kelo::test {

/// The goods tables that a transfer reads, in the local database `merka` or on a fresh PostgreSQL
/// database: the products `proizvod` (with its tax rate `porez` and tariff code `tarifa`). Beside them, as
/// the transfer-document screen keeps them, the buffered cursors `vzaglavlj` (the header, one row),
/// `vrobprom0` (the issue lines) and `vrobprom` (the receipt lines) with the fields of a goods-movement line,
/// and the company's cursor `sektor` of the business year 2024.
class TransferDocuments : public SuiteTables {
public:
    explicit TransferDocuments(BackEnd backEnd);
};

} // namespace kelo::test
