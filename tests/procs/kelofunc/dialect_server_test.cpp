/*
 * Prepares a statement with RemoveChr13 and then removelyndatabase, as the session's connection
 * settings direct, and runs the result on a real PostgreSQL database to read one value back.
 */
#include "procs/kelofunc/dialect.h"

#include "platform/remote/connection.h"
#include "platform/script/script.h"
#include "tests/support/postgres.h"
#include "tests/support/session_test.h"

namespace kelo {
namespace {

class DialectOnPostgres : public test::SessionTest {
protected:
    DialectOnPostgres() : server(test::freshPostgresDatabase()) {
        // Both settings must be in place before a statement is prepared, because the rewrite takes
        // its dialect from them.
        execScript("appset()\noappset.nconectiontype = 2");
        sessionObject()->set("cconnectionstring", server.connectionString());
    }

    /// The first column of the first row that the server gives for the prepared statement.
    QString firstValue(const QString& statement) {
        const remote::Outcome outcome = server.execute(removelyndatabase(RemoveChr13(statement)));
        const QByteArray record = outcome.rows->record(1);
        return outcome.rows->value(record.data(), 0).text();
    }

    remote::Connection server;
};

TEST_F(DialectOnPostgres, TheServerRunsThePreparedStatementWithItsLiteralsWhole) {
    server.execute("create table robprom (opis varchar(20))");
    server.execute("insert into robprom values ('čađa')");
    // Outside the literals the line breaks, the tab and "merka!" must go, while 'a;b||' and
    // 'merka!x;' must reach the server unchanged.
    EXPECT_EQ(firstValue("select 'a;b||' || r.opis || ';' as v\r\n"
                         "\tfrom merka!robprom r\r\n"
                         "where r.opis <> 'merka!x;'"),
              "a;b||čađa;");
}

} // namespace
} // namespace kelo
