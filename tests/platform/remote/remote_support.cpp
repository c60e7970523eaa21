#include "tests/platform/remote/remote_support.h"

#include <QProcess>

namespace kelo::remote::test {

QString PostgresTest::psql(const QString& query) const {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("PGPASSWORD", item("Pwd"));
    environment.insert("PGCLIENTENCODING", "UTF8");
    process.setProcessEnvironment(environment);
    process.start("/usr/bin/psql",
                  {"-h", item("Server"), "-p", item("Port"), "-U", item("Uid"), "-d", item("Database"), "-X",
                   "-A", "-t", "-v", "ON_ERROR_STOP=1", "-c", query});
    if (!process.waitForFinished(60'000) || process.exitCode() != 0)
        ADD_FAILURE() << "psql failed: " << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

QString sqliteConnectionString(const kelo::test::Sandbox& sandbox) {
    return "Driver=SQLite3;Database=" + sandbox.path("other.db") + ";";
}

} // namespace kelo::remote::test
