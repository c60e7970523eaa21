/*
 * Gives tests a PostgreSQL server by way of a script that starts, halts, resumes and stops a
 * cluster, and of the client programs createdb and psql. Each script command gets the path of a
 * state file, from which the connection string is read anew at each request. A cluster named by
 * KELO_POSTGRES_STATE is preferred; without one, the first request starts a cluster that lasts
 * until the program ends.
 */
#include "tests/support/postgres.h"

#include "platform/remote/connection.h"
#include "tests/support/session_test.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>

#include <cstdlib>

namespace kelo::test {
namespace {

QString script() {
    return sourcePath("tests/support/postgres_cluster");
}

QString readState(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "No PostgreSQL cluster: " << path.toStdString();
        return {};
    }
    return QString::fromUtf8(file.readAll()).trimmed();
}

} // namespace

// folder_ is declared before state_, so the folder exists when the path in it is formed.
PostgresCluster::PostgresCluster() : script_(script()), state_(folder_.filePath("postgres.state")) {
    runProgram(script_, {"start", state_});
}

// The cluster of a program run by itself goes when the program ends, after the application object, so it
// keeps what it needs for its stop.
PostgresCluster::~PostgresCluster() {
    // The members go after this body, so the state file is still there for the script.
    QProcess::execute(script_, {"stop", state_});
}

QString PostgresCluster::connectionString() const {
    return readState(state_);
}

void PostgresCluster::halt() {
    runProgram(script_, {"halt", state_});
}

void PostgresCluster::resume() {
    runProgram(script_, {"resume", state_});
}

QString postgresConnectionString() {
    const QString shared = qEnvironmentVariable("KELO_POSTGRES_STATE");
    if (!shared.isEmpty())
        return readState(shared);
    // Reached only when no shared cluster is named, so a shared run starts none here.
    static const PostgresCluster own;
    return own.connectionString();
}

PostgresCluster& stoppablePostgres() {
    static PostgresCluster cluster;
    return cluster;
}

QString freshPostgresDatabase(const QString& given) {
    const QString server = given.isEmpty() ? postgresConnectionString() : given;
    // Id128 gives 32 hex digits without braces or dashes; with the "t" the name has 21 characters
    // and never begins with a digit.
    const QString name = "t" + QUuid::createUuid().toString(QUuid::Id128).left(20);
    // createdb speaks to the cluster as the client that the connection string names.
    auto item = [&](const QString& key) {
        for (const QString& part : server.split(';')) {
            // Everything after the first "=" counts, so "Pwd=a=b" gives "a=b". A key that is
            // missing gives an empty string.
            if (part.section('=', 0, 0).compare(key, Qt::CaseInsensitive) == 0)
                return part.section('=', 1);
        }
        return QString();
    };
    QProcess createdb;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("PGPASSWORD", item("Pwd"));
    createdb.setProcessEnvironment(environment);
    // template0 accepts an encoding other than that of the cluster's default template.
    createdb.start("/usr/bin/createdb", {"-h", item("Server"), "-p", item("Port"), "-U", item("Uid"), "-E",
                                         "UTF8", "-T", "template0", name});
    if (!createdb.waitForFinished(60'000) || createdb.exitCode() != 0)
        ADD_FAILURE() << "createdb failed: " << createdb.readAllStandardError().toStdString();
    QString connection = server;
    // The server's string must contain "Database=postgres" in this very spelling; otherwise it
    // comes back unchanged.
    connection.replace("Database=postgres", "Database=" + name);
    return connection;
}

QString psql(const QString& connectionString, const QString& query) {
    auto item = [&](const QString& name) { return remote::connectionItem(connectionString, name); };
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("PGPASSWORD", item("Pwd"));
    environment.insert("PGCLIENTENCODING", "UTF8");
    process.setProcessEnvironment(environment);
    // -X skips the user's psqlrc; -A and -t leave bare values, without padding, headings or row
    // counts.
    process.start("/usr/bin/psql",
                  QStringList{"-h", item("Server"), "-p", item("Port"), "-U", item("Uid"), "-d",
                              item("Database"), "-X", "-A", "-t", "-v", "ON_ERROR_STOP=1", "-c", query});
    if (!process.waitForFinished(60'000) || process.exitCode() != 0)
        ADD_FAILURE() << "psql failed: " << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

} // namespace kelo::test
