#pragma once

#include <QString>

namespace kelo::test {

/// The ODBC connection string of the PostgreSQL cluster that the test run started. A program run by itself
/// starts one of its own, which it stops when it ends. A cluster that cannot be had fails the test.
QString postgresConnectionString();

/// The same, naming a fresh database of its own, so that tests that run at once do not meet.
QString freshPostgresDatabase();

} // namespace kelo::test
