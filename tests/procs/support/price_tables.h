#pragma once

#include "tests/procs/support/rule_tables.h"

namespace kelo::test {

/// The goods tables that prices are read from, empty: goods-movement lines `robprom`, warehouses
/// `skladist`, products `proizvod`, price lists `cjen_sta`, product groups `grupa`, customer contracts
/// `jn_ugozag` with their items `c_kupac`, and reservations `predzag` with their lines `predsta`.
void createPriceTables(RuleTables& data);

} // namespace kelo::test
