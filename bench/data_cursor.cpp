// The data cursor against what it stands on: saving changed rows to PostgreSQL against a bare prepared
// update loop over the same driver, and a one-row local query against the same SELECT given straight to the
// local engine.

#include "bench/harness.h"
#include "kelo_class/acursoradapter/datacursor.h"
#include "platform/cursors/work_areas.h"
#include "platform/remote/connections.h"
#include "platform/remote/odbc.h"
#include "platform/remote/remote_cursor.h"
#include "platform/sql/local_sql.h"
#include "platform/tables/table.h"
#include "platform/tables/transaction.h"
#include "procs/kelofunc/data_access.h"
#include "procs/kelofunc/session_object.h"
#include "tests/support/postgres.h"
#include "tests/support/session_test.h"

namespace kelo {
namespace {

using cursors::WorkAreas;
using remote::check;
using remote::Handle;

// This must match the 10,000 in generate_series below: the bare loop runs its keys from 1 to this
// number, and the final count is compared with it.
constexpr int savedRows = 10'000;

class DataCursorSave : public test::SessionTest {
protected:
    // Two connections to one fresh database are set up: one registered with the platform, for the
    // data cursor and the remote cursor, and one plain ODBC connection for the bare loop.
    DataCursorSave() : connectionString(test::freshPostgresDatabase()) {
        handle = remote::Connections::current().add(std::make_shared<remote::Connection>(connectionString));
        // Row 1001, for example, gets the article 'A1001' and the quantity 1001 % 1000 * 1.125 =
        // 1.125. The primary key is added after the rows are in.
        remote::Connections::current().get(handle).execute(
            "create table robprom as select n as robpromID, ('A' || n)::varchar(13) as artikl,"
            " (n % 1000 * 1.125)::numeric(12,3) as kolicina from generate_series(1, 10000) n;"
            " alter table robprom add primary key (robpromID)");
        appset();
        // Type 2 goes with the PostgreSQL source set on the next lines; the local query test below
        // sets 1.
        sessionObject()->set("nconectiontype", 2);
        sessionObject()->set("cdatasource", handle);
        sessionObject()->set("cconnectionstring", connectionString);
        // ODBC wants the version set on the environment before a connection handle is allocated
        // from it.
        SQLSetEnvAttr(environment.get(), SQL_ATTR_ODBC_VERSION, SQLPOINTER(SQL_OV_ODBC3), 0);
        bareConnection = Handle(SQL_HANDLE_DBC, environment.get());
        // The driver call takes a pointer to non-const characters, hence a local copy of the text.
        QByteArray text = connectionString.toLatin1();
        check(SQLDriverConnect(bareConnection.get(), nullptr, reinterpret_cast<SQLCHAR*>(text.data()),
                               SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT),
              bareConnection, "connect");
    }

    /// Every row's quantity changed in the buffer, then written with force.
    void saveThroughDataCursor(int turn) {
        const ObjectPtr cursor =
            crecursorRW("select * from robprom order by robpromID", "robpromID", "robprom", "c1");
        const cursors::CursorPtr rows = WorkAreas::current().get("c1");
        // The field number is looked up once, outside the loop over the rows.
        const int quantity = rows->field("kolicina");
        // The three writers never store the same quantity: in turn 1 they write 2, 102 and 3, in
        // turn 2 they write 4, 104 and 5. Every row therefore differs from what the table holds
        // and really has to be written.
        for (rows->goTop(); !rows->isPastLast(); rows->skip())
            rows->setValue(quantity, Decimal(turn * 2));
        // Only the update is timed; fetching the rows and changing them in the buffer stay
        // outside.
        const double taken = bench::seconds([&] { rows->update(true, true); }, 1);
        oursSeconds = std::min(oursSeconds, taken);
        cursor->release();
    }

    /// The same through the platform's remote cursor alone, to show what the data cursor adds.
    void saveThroughRemoteCursor(int turn) {
        auto cursor = create<remote::RemoteCursor>();
        cursor->dataSourceType = "ODBC";
        cursor->dataSource = handle;
        cursor->alias = "c2";
        cursor->selectCommand = "select * from robprom order by robpromID";
        cursor->tables = "robprom";
        cursor->keyFieldList = "robpromID";
        // Each pair names a field of the cursor and then the table and column it is written to.
        cursor->updateNameList =
            "robpromID robprom.robpromID,artikl robprom.artikl,kolicina robprom.kolicina";
        cursor->updatableFieldList = "robpromID,artikl,kolicina";
        // The fill comes after the properties above, since they say what to fetch, from where and
        // under which alias.
        cursor->CursorFill();
        const cursors::CursorPtr rows = WorkAreas::current().get("c2");
        // Fields count from 0 in the order of the select, so 2 is kolicina.
        for (rows->goTop(); !rows->isPastLast(); rows->skip())
            rows->setValue(2, Decimal(turn * 2 + 100));
        remoteSeconds = std::min(remoteSeconds, bench::seconds([&] { rows->update(true, true); }, 1));
        cursor->release();
    }

    /// The same updates, prepared once and executed for every row in one transaction.
    void bareUpdateLoop(int turn) {
        // With autocommit on, each UPDATE would be a transaction of its own. Switched off, the
        // whole loop ends in the one commit made by SQLEndTran.
        SQLSetConnectAttr(bareConnection.get(), SQL_ATTR_AUTOCOMMIT, SQLPOINTER(SQL_AUTOCOMMIT_OFF), 0);
        Handle update(SQL_HANDLE_STMT, bareConnection.get());
        QByteArray sql = "UPDATE robprom SET kolicina = ? WHERE robpromID = ?";
        check(SQLPrepare(update.get(), reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS), update, "prepare");
        char amount[32];
        SQLINTEGER key = 0;
        // SQL_NTS as the length tells the driver to read the amount up to its terminating zero, so
        // the text may change its length between executions.
        SQLLEN amountLength = SQL_NTS;
        SQLLEN keyLength = 0;
        // Binding stores the addresses of the variables, and their values are read at each
        // SQLExecute. The variables must therefore outlive the loop, and no new binding is needed
        // for a row.
        SQLBindParameter(update.get(), 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_NUMERIC, 12, 3, amount, 32,
                         &amountLength);
        SQLBindParameter(update.get(), 2, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &key, 0,
                         &keyLength);
        const double taken = bench::seconds(
            [&] {
                // The loop counter is itself the bound key parameter, so counting up selects the
                // next row to update.
                for (key = 1; key <= savedRows; ++key) {
                    std::snprintf(amount, sizeof amount, "%d", turn * 2 + 1);
                    check(SQLExecute(update.get()), update, "execute");
                }
                // The commit lies within the timed work, so its cost counts towards the bare side.
                SQLEndTran(SQL_HANDLE_DBC, bareConnection.get(), SQL_COMMIT);
            },
            1);
        bareSeconds = std::min(bareSeconds, taken);
    }

    QString connectionString;
    int handle = 0;
    // Members are destroyed in reverse order, so the bare connection goes before the environment
    // it was allocated from, as ODBC requires.
    Handle environment{SQL_HANDLE_ENV, SQL_NULL_HANDLE};
    Handle bareConnection;
    // The times start at the largest double so that the first turn always replaces them; after
    // that the smallest is kept.
    double oursSeconds = std::numeric_limits<double>::max();
    double bareSeconds = std::numeric_limits<double>::max();
    double remoteSeconds = std::numeric_limits<double>::max();
};

TEST_F(DataCursorSave, TenThousandChangedRowsToPostgres) {
    // Taken in turns, so that a busy moment of the machine falls on both alike.
    for (int turn = 1; turn <= 5; ++turn) {
        saveThroughDataCursor(turn);
        saveThroughRemoteCursor(turn);
        bareUpdateLoop(turn);
    }
    // The bare loop writes last in each turn, and in turn 5 it writes 5 * 2 + 1 = 11, so every row
    // must hold 11 at the end.
    EXPECT_EQ(test::psql(connectionString, "select count(*) from robprom where kolicina = 11"),
              QString::number(savedRows));
    bench::report("data cursor: save 10,000 changed rows to PostgreSQL", oursSeconds, bareSeconds, 1.5);
    bench::report("  of which the platform's remote cursor alone", remoteSeconds, bareSeconds, 0);
}

// This test needs no PostgreSQL, so it does without the fixture and makes its own sandbox and
// session, the sandbox first so that it outlives the session.
TEST(DataCursorQuery, OneRowLocalQuery) {
    const test::Sandbox sandbox;
    const Session session;
    const tables::TablePtr goods = tables::Table::create(
        "robprom", {{.name = "robpromID", .type = tables::FieldType::Integer},
                    {.name = "artikl", .width = 13},
                    {.name = "kolicina", .type = tables::FieldType::Numeric, .width = 12, .decimals = 3}});
    goods->createTag({.name = "robpromid", .key = "robpromID", .candidate = true});
    {
        tables::Transaction transaction;
        // The quantity is given in thousandths: row 5000 holds 5.000.
        for (int row = 1; row <= 10'000; ++row)
            goods->append({{0, row}, {1, "A" + QString::number(row)}, {2, Decimal::fromUnits(row, 3)}});
        transaction.commit();
    }
    appset();
    sessionObject()->set("nconectiontype", 1);
    constexpr int queries = 2'000;
    const QString statement = "select * from robprom where robpromID = 5000";
    int ours = 0;
    int bare = 0;
    const auto [oursSeconds, bareSeconds] = bench::secondsInTurns(
        [&] {
            // Each call's result is added up. The check below expects 1 from each, so 5 runs of
            // 2,000 queries come to 10,000 on either side.
            for (int query = 0; query < queries; ++query)
                ours += crecursor(statement, "r1", false);
        },
        [&] {
            for (int query = 0; query < queries; ++query)
                bare += sql::select(statement)->recordCount();
        },
        5);
    EXPECT_EQ(ours, 5 * queries);
    EXPECT_EQ(bare, 5 * queries);
    // Dividing by the number of queries reports the time of a single query and leaves the ratio as
    // it was.
    bench::report("data cursor: one-row local crecursor", oursSeconds / queries, bareSeconds / queries, 2.0);
}

} // namespace
} // namespace kelo
