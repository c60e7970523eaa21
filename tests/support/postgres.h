#pragma once

#include <QString>
#include <QTemporaryDir>

namespace kelo::test {

/// The ODBC connection string of the PostgreSQL cluster that the test run started. A program run by itself
/// starts one of its own, which it stops when it ends. A cluster that cannot be had fails the test.
QString postgresConnectionString();

/// The same, naming a fresh database of its own, so that tests that run at once do not meet. Another
/// cluster's connection string may be given.
QString freshPostgresDatabase(const QString& server = {});

/// A PostgreSQL cluster of one's own, made and started at once, and removed at the end.
class PostgresCluster {
public:
    PostgresCluster();
    ~PostgresCluster();
    PostgresCluster(const PostgresCluster&) = delete;
    PostgresCluster& operator=(const PostgresCluster&) = delete;

    QString connectionString() const;
    /// Stops the server at once, as a crash would: what it had not committed is gone.
    void halt();
    /// Starts it again on the same port.
    void resume();

private:
    QTemporaryDir folder_;
    QString script_;
    QString state_;
};

/// A cluster of this program's own, made on first use, which its tests may stop and start again without
/// disturbing the test run's other programs.
PostgresCluster& stoppablePostgres();

/// What psql, a client we did not write, prints for a query on the database of the connection string, as
/// UTF-8: rows on lines, columns separated by "|". A failing query fails the test.
QString psql(const QString& connectionString, const QString& query);

} // namespace kelo::test
