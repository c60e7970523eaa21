#pragma once

#include "platform/tables/table.h"
#include "tests/procs/support/suite_catalogue.h"

#include <map>

namespace kelo::test {

/// Tables of the suite's goods database, made by the test on the local engine (in the database `merka`) or
/// on a fresh PostgreSQL database, with `oappset` pointing at them. Each table gets its key, the integer
/// field of its name + "ID", before the fields given.
class RuleTables {
public:
    explicit RuleTables(BackEnd backEnd);

    BackEnd backEnd() const { return backEnd_; }

    void create(const QString& table, tables::Fields fields);
    /// A table of the suite, as it is defined once for all; `add` gives values to the `filled` columns.
    void create(const QString& table, const QStringList& filled);
    /// A row with values for the fields after the key, in their order; the key is numbered from 1. A table
    /// whose fields hold its key already gets no other.
    void add(const QString& table, const Arguments& values);

    /// Gives a field of the row with that key a value. A server writes the changed row anew, after the
    /// others, so that a query without an order reads it last there.
    void change(const QString& table, const Value& key, const QString& field, const Value& value);

    /// A column of every row in the order of the key, trimmed and joined with "|", read past the procedures:
    /// by psql on PostgreSQL, from the table file on the local engine. (Add the rows of a table that was
    /// given its key in the order of its first field.)
    QString column(const QString& table, const QString& field);

    /// Points `oappset` of the session that runs now (another workstation's) at the same data.
    void connect() const;

private:
    BackEnd backEnd_;
    QString connectionString_;
    std::map<QString, tables::Fields> fields_;
    std::map<QString, bool> keyGiven_;
    std::map<QString, tables::TablePtr> localTables_;
};

/// Makes the program one of the suite's applications, by the internal name that the business rules read.
void runAs(const QString& application);

} // namespace kelo::test
