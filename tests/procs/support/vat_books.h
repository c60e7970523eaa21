#pragma once

#include "platform/tables/table.h"
#include "tests/procs/support/customs_tables.h"

#include <map>
#include <utility>
#include <vector>

namespace kelo::test {

/// The books that a VAT return reads, empty, on the local engine (the database `pdv`) or on a fresh
/// PostgreSQL database, with `oappset` pointing at them: the incoming and outgoing invoice books `ura` and
/// `ira`, the partners `korvel`, the units `jutrfil`, the ledger postings `prometna`, and the return's own
/// tables `pdv_zag` and `pdv_sta`, each keyed by its name + "ID". Tests add the rows that they need.
class VatBooks {
public:
    explicit VatBooks(BackEnd backEnd);

    using Row = std::vector<std::pair<QString, Value>>;
    void add(const QString& table, const Row& row);

    BackEnd backEnd() const { return backEnd_; }
    const QString& connectionString() const { return connectionString_; }

private:
    BackEnd backEnd_;
    std::map<QString, tables::TablePtr> localTables_;
    QString connectionString_;
    int connection_ = 0;
};

} // namespace kelo::test
