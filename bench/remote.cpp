// Fetching from PostgreSQL into a result, against a bare block-fetch loop over the same ODBC driver.

#include "bench/harness.h"
#include "platform/cursors/work_areas.h"
#include "platform/remote/column_types.h"
#include "platform/remote/connections.h"
#include "platform/remote/odbc.h"
#include "platform/remote/remote_cursor.h"
#include "procs/kelofunc/data_access.h"
#include "procs/kelofunc/session_object.h"
#include "tests/support/postgres.h"
#include "tests/support/session_test.h"

namespace kelo::remote {
namespace {

// Must agree with the generate_series call in the constructor, which writes the number out.
constexpr int rowCount = 200'000;
constexpr SQLULEN blockRows = 1000;

// Two connections to one database: `handle` names ours in Connections, and `bareConnection` is a
// plain ODBC handle for the baseline. The table is created through the first and read through
// both.
class RemoteFetch : public test::SessionTest {
protected:
    RemoteFetch() : connectionString(test::freshPostgresDatabase()) {
        handle = Connections::current().add(std::make_shared<Connection>(connectionString));
        // The driver manager wants the ODBC version on the environment before a connection is
        // allocated from it, so this cannot move below the next line.
        SQLSetEnvAttr(environment.get(), SQL_ATTR_ODBC_VERSION, SQLPOINTER(SQL_OV_ODBC3), 0);
        bareConnection = Handle(SQL_HANDLE_DBC, environment.get());
        // The options are appended without a separator, so the connection string has to end with a
        // semicolon.
        QByteArray text = (connectionString + "BoolsAsChar=0;CommLog=0;Debug=0;").toLatin1();
        check(SQLDriverConnect(bareConnection.get(), nullptr, reinterpret_cast<SQLCHAR*>(text.data()),
                               SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT),
              bareConnection, "connect");
        // The same bytes on the wire as ours: the suite's code page.
        Handle setting(SQL_HANDLE_STMT, bareConnection.get());
        SQLExecDirect(
            setting.get(),
            const_cast<SQLCHAR*>(reinterpret_cast<const SQLCHAR*>("SET client_encoding TO 'WIN1250'")),
            SQL_NTS);
        // The values follow from n: row 9974 has the article '0000000000001', and the quantities
        // run from 0 to 999 * 1.125 = 1123.875. The remainder by 366 keeps the dates within the
        // leap year 2024.
        Connections::current().get(handle).execute(
            "create table robprom as select n as robpromID, lpad((n % 9973)::text, 13, '0')::varchar(13) as "
            "artikl,"
            " ('Artikl broj ' || n)::varchar(40) as naziv, (n % 1000 * 1.125)::numeric(12,3) as kolicina,"
            " date '2024-01-01' + n % 366 as datdok from generate_series(1, 200000) n");
    }

    /// What a query procedure does: learn the columns, fill with the schema, let the result go.
    int fillResult() {
        auto cursor = create<RemoteCursor>();
        cursor->dataSourceType = "ODBC";
        cursor->dataSource = handle;
        cursor->alias = "rezultat";
        cursor->selectCommand = statement;
        cursor->CursorFill(false, true);
        // The schema is taken from the layout of the result that the first fill opened under the
        // alias, so the second fill cannot come before it.
        cursor->cursorSchema = schemaText(cursors::WorkAreas::current().get("rezultat")->layout().fields());
        cursor->CursorFill(true);
        cursor->CursorDetach();
        // Counted in the work area after the detach, so this also shows that the result is still
        // open there.
        return cursors::WorkAreas::current().get("rezultat")->recordCount();
    }

    /// The same rows through the ODBC API alone: bound arrays, block fetches, nothing kept.
    int bareLoop() {
        Handle query(SQL_HANDLE_STMT, bareConnection.get());
        SQLULEN fetched = 0;
        // Each fetch brings up to 1000 rows and writes their number to `fetched`, so the table
        // takes 200 fetches. Both the variable and the arrays below must stay in place until the
        // last one.
        SQLSetStmtAttr(query.get(), SQL_ATTR_ROW_ARRAY_SIZE, SQLPOINTER(blockRows), 0);
        SQLSetStmtAttr(query.get(), SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0);
        std::vector<SQLINTEGER> keys(blockRows);
        // Each text column has room for its width and a closing zero: 13 + 1 for the article, 40 +
        // 1 for the name. The amounts are fetched as text too.
        std::vector<char> articles(blockRows * 14), names(blockRows * 41), amounts(blockRows * 64);
        std::vector<SQL_DATE_STRUCT> dates(blockRows);
        // One array serves all five columns, a block each: the indicators of column 3 start at 2 *
        // 1000.
        std::vector<SQLLEN> indicators(blockRows * 5);
        QByteArray sql = statement.toLatin1();
        check(SQLExecDirect(query.get(), reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS), query, "execute");
        SQLBindCol(query.get(), 1, SQL_C_SLONG, keys.data(), 4, &indicators[0]);
        SQLBindCol(query.get(), 2, SQL_C_CHAR, articles.data(), 14, &indicators[blockRows]);
        SQLBindCol(query.get(), 3, SQL_C_CHAR, names.data(), 41, &indicators[2 * blockRows]);
        SQLBindCol(query.get(), 4, SQL_C_CHAR, amounts.data(), 64, &indicators[3 * blockRows]);
        SQLBindCol(query.get(), 5, SQL_C_TYPE_DATE, dates.data(), sizeof(SQL_DATE_STRUCT),
                   &indicators[4 * blockRows]);
        int rows = 0;
        // The fetch after the last block returns SQL_NO_DATA, which does not count as success and
        // ends the loop. An error ends it as well; the tests notice that by the row count.
        while (SQL_SUCCEEDED(SQLFetchScroll(query.get(), SQL_FETCH_NEXT, 0)))
            rows += static_cast<int>(fetched);
        return rows;
    }

    QString connectionString;
    int handle = 0;
    // Declared before the connection, so that it is there first and is destroyed last.
    Handle environment{SQL_HANDLE_ENV, SQL_NULL_HANDLE};
    Handle bareConnection;
    // The bare loop binds its columns by position, so a change in their order or types must be
    // made there too.
    const QString statement = "select robpromID, artikl, naziv, kolicina, datdok from robprom";
};

TEST_F(RemoteFetch, TwoHundredThousandRowsFromPostgres) {
    int ours = 0;
    int bare = 0;
    const auto [oursSeconds, bareSeconds] =
        bench::secondsInTurns([&] { ours = fillResult(); }, [&] { bare = bareLoop(); }, 7);
    // The times compare only if both sides have read every row.
    EXPECT_EQ(ours, rowCount);
    EXPECT_EQ(bare, rowCount);
    bench::report("remote: fetch 200,000 rows from PostgreSQL into a result", oursSeconds, bareSeconds, 1.3);
}

TEST_F(RemoteFetch, TwoHundredThousandRowsThroughTheQueryProcedure) {
    appset();
    sessionObject()->set("nconectiontype", 2);
    // The same handle that fillResult gives its cursor as the data source, so both tests of ours
    // read over the same connection.
    sessionObject()->set("cdatasource", handle);
    sessionObject()->set("cconnectionstring", connectionString);
    int ours = 0;
    int bare = 0;
    const auto [oursSeconds, bareSeconds] = bench::secondsInTurns(
        [&] { ours = crecursor(statement, "rezultat", false); }, [&] { bare = bareLoop(); }, 7);
    EXPECT_EQ(ours, rowCount);
    EXPECT_EQ(bare, rowCount);
    bench::report("crecursor: 200,000 rows from PostgreSQL", oursSeconds, bareSeconds, 1.3);
}

} // namespace
} // namespace kelo::remote
