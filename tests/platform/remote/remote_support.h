#pragma once

#include "platform/remote/connection.h"
#include "tests/support/postgres.h"
#include "tests/support/session_test.h"

namespace kelo::remote::test {

/// A session with a database of its own on the test cluster, or on the cluster of the connection string.
class PostgresTest : public kelo::test::SessionTest {
protected:
    explicit PostgresTest(const QString& server = {})
        : connectionString(kelo::test::freshPostgresDatabase(server)) {}

    /// What psql, a client we did not write, prints for a query, as UTF-8; rows on lines, columns by "|".
    QString psql(const QString& query) const;
    /// The value of an item of the connection string.
    QString item(const QString& name) const { return connectionItem(connectionString, name); }

    QString connectionString;
};

/// A database of the SQLite ODBC driver in the sandbox: "any other driver".
QString sqliteConnectionString(const kelo::test::Sandbox& sandbox);

} // namespace kelo::remote::test
