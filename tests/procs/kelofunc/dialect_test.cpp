/*
 * Checks how a connection picks a SQL dialect, how a statement is rewritten for it, and how
 * database prefixes are removed. The plain tests pass settings and dialects straight to the
 * functions. The session tests go through scripts instead, where appset() makes the oappset object
 * whose properties steer the rewrite, the date literals and, with the variable nsqllog, the log.
 * The last test covers the lookup of single items in a connection string.
 */
#include "procs/kelofunc/connection_string.h"
#include "procs/kelofunc/dialect.h"

#include "platform/core/files.h"
#include "platform/expr/expression.h"
#include "platform/script/script.h"
#include "tests/support/session_test.h"

namespace kelo {
namespace {

// Connection kind 2 is the one for which the driver text decides the dialect; kinds 1 and 3 give
// Local whatever the driver.
ConnectionSettings odbc(const QString& connectionString) {
    return {2, connectionString};
}

TEST(Dialect, TheConnectionChoosesTheRewrite) {
    // The kind must be a number: the text "1" counts as not configured. Kind 2 with an empty
    // connection string also falls back to Local.
    const struct {
        std::optional<ConnectionSettings> connection;
        SqlDialect dialect;
    } cases[] = {
        {std::nullopt, SqlDialect::Local},
        {ConnectionSettings{"1", "DRIVER=SQL Server;"}, SqlDialect::Local}, // not configured
        {ConnectionSettings{1, "DRIVER=SQL Server;"}, SqlDialect::Local},
        {ConnectionSettings{3, "DRIVER=SQL Server;"}, SqlDialect::Local},
        {odbc(""), SqlDialect::Local},
        {odbc("DRIVER={PostgreSQL ANSI};SERVER=127.0.0.1;UID=kelo;PWD=tajna"), SqlDialect::PostgreSql},
        {odbc("driver={postgresql ansi};"), SqlDialect::PostgreSql},
        {odbc("DRIVER={PostgreSQL ANSI}"), SqlDialect::PostgreSql}, // no ";" after the driver
        {odbc("DRIVER={PostgreSQL Unicode};"), SqlDialect::OtherOdbc},
        {odbc("DRIVER=SQL Server Native Client 11.0;SERVER=x"), SqlDialect::SqlServer},
        {odbc("DRIVER={SQL Server};SERVER=x"), SqlDialect::OtherOdbc},
        {odbc("DRIVER=SQLite3;Database=a.db"), SqlDialect::OtherOdbc},
        {odbc("SERVER=x;DRIVER=SQL Server;"), SqlDialect::OtherOdbc}, // the driver item must come first
    };
    for (const auto& [connection, dialect] : cases)
        EXPECT_EQ(sqlDialect(connection), dialect)
            << (connection ? connection->connectionString.toStdString() : "no oappset");
}

TEST(Dialect, RewritesForEachBackEndAndLeavesLiteralsAlone) {
    // Holds each trigger in several spellings, with and without a blank before the bracket, and
    // repeats some of them inside a literal where they must survive.
    const QString statement =
        "select a||b, NVL(x,0), nvl (y,1), substr (c,1,2), SUBSTRING(d,1), substring(e,2)\r\n"
        "from t;\twhere f = 'x;y||z NVL(' || g";
    // Each line break character, tab and semicolon outside a literal becomes one blank, so "\r\n"
    // and ";\t" each leave two. Only SqlServer takes NVL and substr in any case and drops the
    // blank before the bracket. OtherOdbc changes just the capital SUBSTRING( to SUBSTR(, and
    // PostgreSql alone keeps "||".
    const struct {
        SqlDialect dialect;
        QString rewritten;
    } cases[] = {
        {SqlDialect::SqlServer, "select a+b, ISNULL(x,0), ISNULL(y,1), SUBSTRING(c,1,2), SUBSTRING(d,1), "
                                "substring(e,2)  from t  where "
                                "f = 'x;y||z NVL(' + g"},
        {SqlDialect::PostgreSql,
         "select a||b, NVL(x,0), nvl (y,1), substr (c,1,2), SUBSTRING(d,1), substring(e,2)  from t  where "
         "f = 'x;y||z NVL(' || g"},
        {SqlDialect::OtherOdbc,
         "select a+b, NVL(x,0), nvl (y,1), substr (c,1,2), SUBSTR(d,1), substring(e,2)  from t  where "
         "f = 'x;y||z NVL(' + g"},
        {SqlDialect::Local,
         "select a+b, NVL(x,0), nvl (y,1), substr (c,1,2), SUBSTRING(d,1), substring(e,2)  from t  where "
         "f = 'x;y||z NVL(' + g"},
    };
    for (const auto& [dialect, rewritten] : cases)
        EXPECT_EQ(rewrittenForBackEnd(statement, dialect), rewritten) << static_cast<int>(dialect);

    // The literal has 303 characters between its quotes, including a semicolon and a line break.
    // All of them stay, and only the semicolon after the closing quote turns into a blank.
    const QString longLiteral = "'" + QString(300, QChar(0xB8)) + ";\r\n'";
    EXPECT_EQ(rewrittenForBackEnd("x = " + longLiteral + ";", SqlDialect::SqlServer),
              "x = " + longLiteral + " ");
    EXPECT_EQ(rewrittenForBackEnd(u"it's;a||b", SqlDialect::Local), "it's a+b"); // an unpaired quote
}

TEST(Dialect, RemovesTheDatabasePrefixes) {
    // Most prefixes are replaced by a blank, so "from korvel!tar2002" ends up with two blanks.
    // "vrelo!" and "fundo!" are matched together with the blank before them, which leaves one
    // blank, and after a bare comma they stay.
    const struct {
        QString statement;
        QString prepared;
    } cases[] = {
        {"select * from korvel!tar2002", "select * from  tar2002"},
        {"SELECT * FROM KORVEL!TAR2002 JOIN Merka!robprom", "SELECT * FROM  TAR2002 JOIN  robprom"},
        {"from vrelodata!a, tamuna!b, mebo!c, tulo!d, bolka!e, dovra!f", "from  a,  b,  c,  d,  e,  f"},
        {"from x, vrelo!a, fundo!b", "from x, a, b"},
        {"from x,fundo!b,vrelo!a", "from x,fundo!b,vrelo!a"},
        {"where a = 'korvel!x' and b = merka!t.b", "where a = 'korvel!x' and b =  t.b"},
    };
    for (const auto& [statement, prepared] : cases)
        EXPECT_EQ(withoutDatabasePrefixes(statement), prepared) << statement.toStdString();
}

class DialectInSession : public test::SessionTest {};

TEST_F(DialectInSession, AppsetMakesTheSessionObjectWithItsDefaults) {
    // The result joins type C, the text "1", the folder, an empty ckorisnik and type C again, so
    // both n-properties start as text.
    EXPECT_EQ(execScript("appset()\nRETURN TYPE('oappset.nconectiontype') + oappset.nconectiontype + "
                         "oappset.cuser_temp_dir + oappset.ckorisnik + TYPE('oappset.nadmin')"),
              Value("C1C:\\KELO_TMP"
                    "C"));
    execScript("oappset.nconectiontype = 2\noappset.cdatasource = 7\noappset.ckorisnik = 'ANA'");
    // The sum 2 + 7 = 9 shows that the properties now hold numbers. The next appset() puts the
    // defaults back, "1" and an empty user.
    EXPECT_EQ(evaluate("oappset.nconectiontype + oappset.cdatasource"), Value(9));
    execScript("appset()");
    EXPECT_EQ(evaluate("oappset.nconectiontype + oappset.ckorisnik"), Value("1"));
}

TEST_F(DialectInSession, ScriptsReachTheRewriteThroughTheSessionObject) {
    // No oappset exists yet, so the Local rewrite applies.
    EXPECT_EQ(evaluate("RemoveChr13('a||b;')"), Value("a+b "));
    execScript("appset()\noappset.nconectiontype = 2\n"
               "oappset.cconnectionstring = 'DRIVER=SQL Server;SERVER=s;UID=u;PWD=p'");
    EXPECT_EQ(evaluate("RemoveChr13('nvl(a,b)||c')"), Value("ISNULL(a,b)+c"));
    execScript("oappset.cconnectionstring = 'Driver={PostgreSQL ANSI};Server=s'");
    EXPECT_EQ(evaluate("RemoveChr13('a||b' + CHR(13))"), Value("a||b "));
}

// With no oappset or with kind 1 the date is written in braces, with kind 2 in quotes, and month
// and day get no leading zeros. An empty date becomes zeros in the first form and 1753-1-1 in the
// second. Any script that calls adtoc must set a numeric kind after appset(), since the default
// text "1" cannot be compared with a number and raises operandMismatch.
TEST_F(DialectInSession, TheDateLiteralFollowsTheConnectionKind) {
    const auto literal = [](const char* date) { return evaluate(QString("adtoc(%1)").arg(date)); };
    EXPECT_EQ(literal("{^2024-03-07}"), Value("{^2024-3-7}"));
    execScript("appset()");
    EXPECT_EQ(test::errorOf([&] { literal("{^2024-03-07}"); }).number, errors::operandMismatch);
    execScript("oappset.nconectiontype = 1");
    EXPECT_EQ(literal("{^2024-03-07}"), Value("{^2024-3-7}"));
    EXPECT_EQ(literal("{}"), Value("{^0-0-0}"));
    execScript("oappset.nconectiontype = 2");
    EXPECT_EQ(literal("{^2024-03-07}"), Value("'2024-3-7'"));
    EXPECT_EQ(literal("{^1999-12-31}"), Value("'1999-12-31'"));
    EXPECT_EQ(literal("{}"), Value("'1753-1-1'"));
    execScript("oappset.nconectiontype = 3");
    EXPECT_EQ(literal("{^2024-03-07}"), Value(false));
}

TEST_F(DialectInSession, TheSqlLogHoldsEachPreparedStatementWhileItIsOn) {
    const QString log = "c:\\SqlLog.txt";
    EXPECT_EQ(evaluate("removelyndatabase('select * from korvel!a')"), Value("select * from  a"));
    // The text '1' does not switch the log on; only the number 1 does, as the next script shows.
    execScript("PUBLIC nsqllog\nnsqllog = '1'\nremovelyndatabase('x')");
    EXPECT_FALSE(fileExists(log));

    execScript("nsqllog = 1\n"
               "removelyndatabase('select * from merka!robprom where opis = ''čađa''')\n"
               "removelyndatabase('select 2')\n"
               "nsqllog = 0\n"
               "removelyndatabase('select 3')");
    // Each record is the statement after its prefixes are removed, then a carriage return and a
    // semicolon. The literal is split after \xE8 and \xF0 because the following "a" would
    // otherwise be read as another hex digit.
    EXPECT_EQ(test::bytesReadByPython(log), "select * from  robprom where opis = '\xE8"
                                            "a\xF0"
                                            "a'\r;select 2\r;");
}

TEST(ConnectionString, AnItemIsFoundByItsNameInAnyCase) {
    // Blanks around names and values are dropped, and empty items between semicolons are passed
    // over. A missing item and one without "=" both give an empty text.
    const struct {
        QString connectionString;
        QString name;
        QString value;
    } cases[] = {
        {"DRIVER={SQL Server};SERVER=srv;DATABASE=kelo", "driver", "{SQL Server}"},
        {"Driver = {PostgreSQL ANSI} ; Server=srv", "DRIVER", "{PostgreSQL ANSI}"},
        {"DRIVER=x;;SERVER= srv ;", "server", "srv"},
        {"UID=a;uid=b", "uid", "b"},         // the last one counts
        {"DR=short;", "driver", "short"},    // a leading part of the wanted name matches
        {"DRIVERS=long;", "driver", ""},     // a longer name does not
        {"DRIVER=x;TRUSTED", "trusted", ""}, // an item without "="
        {"", "driver", ""},
    };
    for (const auto& [connectionString, name, value] : cases)
        EXPECT_EQ(GetConnStringParam(connectionString, name), value) << connectionString.toStdString();
}

} // namespace
} // namespace kelo
