#pragma once

#include <QString>

namespace kelo::test {

/// The ODBC connection string of the PostgreSQL cluster that the test run started. A program run by itself
/// starts one of its own, which it stops when it ends. A cluster that cannot be had fails the test.
QString postgresConnectionString();

/// The same, naming a fresh database of its own, so that tests that run at once do not meet.
QString freshPostgresDatabase();

/// What psql, a client we did not write, prints for a query on the database of the connection string, as
/// UTF-8: rows on lines, columns separated by "|". A failing query fails the test.
QString psql(const QString& connectionString, const QString& query);

} // namespace kelo::test
