#pragma once

#include "tests/procs/support/suite_tables.h"

namespace kelo::test {

/// The books that a VAT return reads, empty, in the local database `pdv` or on a fresh PostgreSQL database:
/// the incoming and outgoing invoice books `ura` and `ira`, the partners `korvel`, the units `jutrfil`, the
/// ledger postings `prometna`, and the return's own tables `pdv_zag` and `pdv_sta`.
class VatBooks : public SuiteTables {
public:
    explicit VatBooks(BackEnd backEnd);
};

} // namespace kelo::test
