/*
 * Runs a fixture's queries through the shared psql helper and names a SQLite database file inside
 * the sandbox.
 */
#include "tests/platform/remote/remote_support.h"

namespace kelo::remote::test {

QString PostgresTest::psql(const QString& query) const {
    return kelo::test::psql(connectionString, query);
}

QString sqliteConnectionString(const kelo::test::Sandbox& sandbox) {
    return "Driver=SQLite3;Database=" + sandbox.path("other.db") + ";";
}

} // namespace kelo::remote::test
