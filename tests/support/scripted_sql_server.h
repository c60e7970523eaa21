#pragma once

#include "platform/remote/connection.h"

// No SQL Server can be had here: a scripted one takes its place. It keeps `##tmprecordid` and hands out
// identity values as the real one does, answers every SELECT with the columns of its one table, and records
// every statement with its bound values.

namespace kelo::test {

class ScriptedSqlServer final : public remote::Server {
public:
    remote::Dialect dialect() const override { return remote::Dialect::SqlServer; }
    const QString& connectionString() const override { return connectionString_; }

    using Server::execute;
    remote::Outcome execute(const QString& statement, const Arguments& bound,
                            const remote::FetchOptions& options) override;
    /// `columns`, whatever the table.
    tables::Fields columnsOf(const QString&) override { return columns; }
    void begin() override { sent << "<begin>"; }
    void commit() override { sent << "<commit>"; }
    void rollback() override { sent << "<rollback>"; }
    bool inTransaction() const override { return false; }

    /// robpromID I, sifra C(10).
    tables::Fields columns;
    QStringList sent;
    std::vector<Arguments> boundValues;
    QHash<QString, int> workTable;
    int identity = 40;

    ScriptedSqlServer();

private:
    QString connectionString_ = "Driver=SQL Server;Server=scripted;";
};

/// The insert command of a row with `sifra` alone, and the lines that keep its identity under the GUID.
QString sqlServerInsertBatch(const QString& guid);

} // namespace kelo::test
