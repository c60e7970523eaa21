/*
 * Runs statements through Connection against a real PostgreSQL server, and once through SQLite as
 * the example of another driver. Many tests write through the connection and read back with psql,
 * a separate session, so that an error made the same way in both directions cannot hide and only
 * committed data is seen. The others look at the returned rows and their layout, at prepared
 * statements and transactions, and at error messages, which must keep the server's reason but not
 * the values or passwords involved.
 */
#include "platform/core/text.h"
#include "tests/platform/remote/remote_support.h"

namespace kelo::remote {
namespace {

using tables::FieldType;

class ConnectionTest : public test::PostgresTest {};

// 32 characters but 48 bytes in UTF-8, so it fits varchar(40) only where widths are counted in
// characters, not in bytes.
const QString croatian = "Čćžšđ ČĆŽŠĐ „navodnici“ – crtica";

TEST_F(ConnectionTest, ValuesSurviveTheRoundTripAndTheServerStoresThemAsWritten) {
    Connection connection(connectionString);
    EXPECT_EQ(connection.dialect(), Dialect::PostgreSql);
    connection.execute(
        "create table roba (robaID serial primary key, naziv varchar(40), cijena numeric(12,2),"
        " kolicina numeric(14,3), datum date, vrijeme timestamp, opis text, aktivan boolean,"
        " komada integer)");
    // 26 characters repeated 2000 times, 52,000 in all.
    const QString memo = QString("Redak s kvačicama: šđčćž.\n").repeated(2000); // longer than one read
    // The statement finds these variables by the names after its question marks, so they have to
    // be alive when it runs.
    Private naziv("pcNaziv", croatian);
    Private cijena("pnCijena", Value(1234.56_d));
    Private kolicina("pnKolicina", Value(-0.005_d));
    Private datum("pdDatum", QDate(2024, 3, 7));
    Private vrijeme("ptVrijeme", DateTime(QDate(2024, 3, 7), QTime(13, 45, 10)));
    Private opis("pcOpis", memo);
    // Mixes both kinds of parameter: named ones come from the variables, while the bare question
    // marks take the Arguments from left to right, true for aktivan and 42 for komada.
    const Outcome inserted = connection.execute(
        "insert into roba (naziv, cijena, kolicina, datum, vrijeme, opis, aktivan, komada) values "
        "(?pcNaziv, ?pnCijena, ?pnKolicina, ?pdDatum, ?ptVrijeme, ?pcOpis, ?, ?)",
        Arguments{true, 42});
    EXPECT_EQ(inserted.changed, 1);
    // The second row is all nulls apart from its key: six are bound, and kolicina and opis are
    // left out.
    connection.execute(
        "insert into roba (naziv, cijena, datum, vrijeme, aktivan, komada) values (?, ?, ?, ?, ?, ?)",
        Arguments(6, Value::null()));

    // psql reads what the server holds, in UTF-8.
    EXPECT_EQ(
        psql("select naziv || '|' || cijena || '|' || kolicina || '|' || datum || '|' || vrijeme || '|' "
             "|| length(opis) || '|' || aktivan || '|' || komada from roba where robaID = 1"),
        croatian + "|1234.56|-0.005|2024-03-07|2024-03-07 13:45:10|" + QString::number(memo.size()) +
            "|true|42");

    const Outcome read = connection.execute("select * from roba order by robaID");
    const tables::RecordLayout& layout = read.rows->layout();
    // A numeric field is two wider than its precision, which leaves room for a sign and a decimal
    // point: numeric(12,2) gives 14 and numeric(14,3) gives 16.
    const std::vector<std::pair<FieldType, int>> types = {
        {FieldType::Integer, 4},  {FieldType::Character, 40}, {FieldType::Numeric, 14},
        {FieldType::Numeric, 16}, {FieldType::Date, 8},       {FieldType::DateTime, 8},
        {FieldType::Memo, 4},     {FieldType::Logical, 1},    {FieldType::Integer, 4}};
    // Has to stop the test on a mismatch, because the loop below indexes types by the layout's
    // field numbers.
    ASSERT_EQ(layout.fieldCount(), int(types.size()));
    for (int field = 0; field < layout.fieldCount(); ++field) {
        EXPECT_EQ(layout.field(field).type, types[field].first) << field;
        EXPECT_EQ(layout.field(field).width, types[field].second) << field;
    }
    EXPECT_EQ(layout.field(3).decimals, 3);
    ASSERT_EQ(read.rows->recordCount(), 2);
    // Records are numbered from 1, fields from 0.
    const QByteArray first = read.rows->record(1);
    auto value = [&](const QByteArray& record, int field) {
        return read.rows->value(record.constData(), field);
    };
    // A character field comes back padded to its width of 40, so the blanks are cut before
    // comparing.
    EXPECT_EQ(trimmedRight(value(first, 1).text()), croatian);
    EXPECT_EQ(value(first, 2), Value(1234.56_d));
    EXPECT_EQ(value(first, 3), Value(-0.005_d));
    EXPECT_EQ(value(first, 4), Value(QDate(2024, 3, 7)));
    EXPECT_EQ(value(first, 5), Value(DateTime(QDate(2024, 3, 7), QTime(13, 45, 10))));
    EXPECT_EQ(value(first, 6), Value(memo));
    EXPECT_EQ(value(first, 7), Value(true));
    EXPECT_EQ(value(first, 8), Value(42));
    const QByteArray second = read.rows->record(2);
    for (int field = 2; field < layout.fieldCount(); ++field)
        EXPECT_TRUE(value(second, field).isNull()) << field;
}

TEST_F(ConnectionTest, FetchesInBlocksAndLearnsColumnsWithoutRows) {
    Connection connection(connectionString);
    connection.execute(
        "create table brojevi as select n, 'red ' || n as tekst from generate_series(1, 2345) n");
    // Sorting by n makes each record's number equal to its value, so a block that is lost, doubled
    // or misplaced shows up at record 1001 or 2345.
    const Outcome all = connection.execute("select n, tekst from brojevi order by n");
    ASSERT_EQ(all.rows->recordCount(), 2345);
    EXPECT_EQ(all.rows->value(all.rows->record(2345).constData(), 0), Value(2345));
    EXPECT_EQ(all.rows->value(all.rows->record(1001).constData(), 1).text().trimmed(), "red 1001");

    // Numbers and dates in the forms that go straight into the record, and those that do not.
    const Outcome edges = connection.execute(
        "select x::numeric(8,3) as n, d from (values (-1.25, date '0001-01-01'), (0, date '9999-12-31'), "
        "(-0.001, null), (12345.678, date '2024-02-29')) v(x, d)");
    const std::vector<std::pair<Value, Value>> expected = {{-1.25_d, QDate(1, 1, 1)},
                                                           {0, QDate(9999, 12, 31)},
                                                           {-0.001_d, Value::null()},
                                                           {12345.678_d, QDate(2024, 2, 29)}};
    ASSERT_EQ(edges.rows->recordCount(), 4);
    for (int row = 0; row < 4; ++row) {
        const QByteArray record = edges.rows->record(row + 1);
        EXPECT_EQ(edges.rows->value(record.constData(), 0), expected[row].first) << row;
        EXPECT_EQ(edges.rows->value(record.constData(), 1), expected[row].second) << row;
    }

    // With noData no rows arrive, yet the layout must still describe both columns.
    const Outcome empty = connection.execute("select n, tekst from brojevi", FetchOptions{.noData = true});
    EXPECT_EQ(empty.rows->recordCount(), 0);
    EXPECT_EQ(empty.rows->layout().fieldCount(), 2);

    // A schema names the fields: here a date-time column arrives as a date.
    connection.execute("create table vremena (t timestamp)");
    connection.execute("insert into vremena values ('2024-03-07 23:59:59')");
    // One second before midnight shows that the time is dropped: rounding would give 8 March.
    const Outcome dated =
        connection.execute("select t from vremena",
                           FetchOptions{.schema = tables::Fields{{.name = "t", .type = FieldType::Date}}});
    EXPECT_EQ(dated.rows->value(dated.rows->record(1).constData(), 0), Value(QDate(2024, 3, 7)));
}

TEST_F(ConnectionTest, ParametersAreBoundAndRowLimitsWorkAtEveryLevel) {
    Connection connection(connectionString);
    connection.execute("create table t (id integer, naziv varchar(60))");
    // Pasted into the statement as text, the quote would end the literal and the rest would drop
    // the table. Bound as a parameter, it is stored like any other string.
    const QString hostile = "x'); drop table t; --";
    Private naziv("pcNaziv", hostile);
    for (int id = 1; id <= 5; ++id)
        connection.execute("insert into t values (?, ?pcNaziv)", Arguments{id});
    // In the SQL literal the quote is doubled, so this matches the stored text exactly.
    EXPECT_EQ(psql("select count(*) from t where naziv = 'x''); drop table t; --'"), "5");

    // PostgreSQL has no "top", so each one must become a limit on its own level, and the closing
    // semicolon must not get in the way. The inner query picks 5, 4 and 3, and the outer one sorts
    // them and keeps 3 and 4. Without the inner limit the result would be 1 and 2.
    const Outcome limited = connection.execute(
        "select top 2 id from t where id in (select top 3 id from t order by id desc) order by id;");
    ASSERT_EQ(limited.rows->recordCount(), 2);
    EXPECT_EQ(limited.rows->value(limited.rows->record(1).constData(), 0), Value(3));
    EXPECT_EQ(limited.rows->value(limited.rows->record(2).constData(), 0), Value(4));
}

TEST_F(ConnectionTest, ARepeatedCommandIsPreparedOnceAndRunsWithEachRunsValues) {
    Connection connection(connectionString);
    connection.execute("create table stanje (id integer primary key, kolicina numeric(12,3), opis text)");
    connection.execute("insert into stanje select n, 0, 'x' from generate_series(1, 6) n");
    const QString update = "update stanje set kolicina = ?, opis = ? where id = ?";
    // Has to ask through the same connection, because pg_prepared_statements lists only the
    // current session's statements. The pattern is anchored at the start, so this query does not
    // count itself.
    const auto preparedOnServer = [&] {
        const Outcome listed = connection.execute(
            "select count(*) from pg_prepared_statements where statement ilike 'update stanje%'");
        return listed.rows->value(listed.rows->record(1).constData(), 0);
    };
    // Whole numbers, fractions and nulls are bound as different types: each set gets its own preparation.
    const std::vector<Arguments> runs = {{Value(5), "pet", 1},
                                         {Value(7), "sedam", 2},
                                         {Value(1.375_d), Value::null(), 3},
                                         {Value::null(), "ništa", 4},
                                         {Value(-2.5_d), "minus", 5}};
    for (const Arguments& run : runs)
        EXPECT_EQ(connection.execute(update, run).changed, 1);
    EXPECT_EQ(preparedOnServer(), Value(1)) << "the second run prepared the text, later runs reused it";
    {
        // Destroyed without commit(), so the change is undone. The next block runs the same text
        // on the same row, which shows that the statement stays usable after a rollback.
        Transaction rolledBack(connection);
        EXPECT_EQ(connection.execute(update, Arguments{Value(99), "vraćeno", 6}).changed, 1);
    }
    {
        Transaction transaction(connection);
        EXPECT_EQ(connection.execute(update, Arguments{Value(8), "osam", 6}).changed, 1);
        // No row has id 99. An update that matches nothing must report 0 changed rows and not an
        // error.
        EXPECT_EQ(connection.execute(update, Arguments{Value(9), "nema", 99}).changed, 0);
        transaction.commit();
    }
    // coalesce is needed because joining a null to text gives null, and string_agg would then
    // silently skip the row.
    EXPECT_EQ(
        psql("select string_agg(id || '=' || coalesce(kolicina::text, '-') || ':' || coalesce(opis, '-'),"
             " ',' order by id) from stanje"),
        "1=5.000:pet,2=7.000:sedam,3=1.375:-,4=-:ništa,5=-2.500:minus,6=8.000:osam");
    // A failing run leaves no broken statement behind.
    const Error refused = kelo::test::errorOf([&] { connection.execute(update, Arguments{"x", "y", 1}); });
    EXPECT_EQ(refused.number, errors::odbc);
    EXPECT_EQ(connection.execute(update, Arguments{Value(3), "tri", 1}).changed, 1);
    EXPECT_EQ(psql("select kolicina || opis from stanje where id = 1"), "3.000tri");
    // A whole number written with decimals reaches an integer column on the prepared runs too.
    const QString insert = "insert into stanje (id, kolicina) values (?, 0)";
    // Three keys, so that the text is repeated and reaches the prepared path; the last has one
    // decimal instead of two.
    for (const Value& key : {Value(77124.00_d), Value(77125.00_d), Value(77126.0_d)})
        EXPECT_EQ(connection.execute(insert, Arguments{key}).changed, 1);
    EXPECT_EQ(psql("select string_agg(id::text, ',' order by id) from stanje where id > 77000"),
              "77124,77125,77126");
}

TEST_F(ConnectionTest, TheKeyColumnsQueryRunsWithItsSubSelectLimitAndTheTableBound) {
    Connection connection(connectionString);
    // Three constraints arise here, but only two are of type UNIQUE, as the primary key has a type
    // of its own. Sorted by name, the one declared last comes first, because "partnerid" sorts
    // before "poslovnica".
    connection.execute(
        "create table partner (partnerID serial primary key, oib char(11), poslovnica char(3), "
        "unique (poslovnica, oib), unique (partnerID, oib))");
    Private table("pcTablica", "partner");
    // The same variable stands at two levels of the query, so its value has to be bound in both
    // places, and "top 1" must limit the sub-select alone.
    const Outcome columns = connection.execute(
        "select INFORMATION_SCHEMA.KEY_COLUMN_USAGE.* from INFORMATION_SCHEMA.KEY_COLUMN_USAGE where "
        "constraint_name= (select top 1 INFORMATION_SCHEMA.TABLE_CONSTRAINTS.constraint_name from "
        "INFORMATION_SCHEMA.TABLE_CONSTRAINTS where table_name=?pcTablica and constraint_type='UNIQUE' order "
        "by "
        "constraint_name) and table_name=?pcTablica order by ordinal_position");
    // The select takes every column of the view, so the wanted one is found by name and not by
    // position.
    const int name = columns.rows->layout().find("column_name");
    ASSERT_GE(name, 0);
    QStringList names;
    for (int row = 1; row <= columns.rows->recordCount(); ++row)
        names << columns.rows->value(columns.rows->record(row).constData(), name).text().trimmed();
    // The first of the two unique constraints by name: partner_partnerid_oib_key.
    EXPECT_EQ(names, QStringList({"partnerid", "oib"}));
}

TEST_F(ConnectionTest, FailuresCarryTheDriversMessageButNoSecret) {
    Connection connection(connectionString);
    Private tajna("pcTajna", "Lozinka-Č-123");
    const Error syntax = kelo::test::errorOf([&] { connection.execute("selec ?pcTajna"); });
    EXPECT_EQ(syntax.number, errors::odbc);
    // 42601 is the SQLSTATE for a syntax error; it has to survive in the message.
    EXPECT_TRUE(syntax.message.contains("42601")) << syntax.message.toStdString();

    connection.execute("create table n (i integer)");
    // PostgreSQL quotes the text it could not convert in its error, so the bound value has to be
    // taken out of the message.
    const Error badValue =
        kelo::test::errorOf([&] { connection.execute("insert into n values (cast(?pcTajna as integer))"); });
    EXPECT_EQ(badValue.number, errors::odbc);
    EXPECT_FALSE(badValue.message.contains("Lozinka")) << badValue.message.toStdString();

    const Error unknown = kelo::test::errorOf([&] { connection.execute("select ?nepoznata"); });
    // A missing variable is reported with its own error number, unlike the failures that come from
    // the driver.
    EXPECT_EQ(unknown.number, errors::unknownVariable);

    // A connection that the server drops fails with the driver's message, and so does every later statement.
    psql("select pg_terminate_backend(pid) from pg_stat_activity where datname = current_database() and pid "
         "<> "
         "pg_backend_pid()");
    // The first attempt discovers the lost connection, the second starts from one already known to
    // be broken. Both must fail in the same way.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const Error dropped = kelo::test::errorOf([&] { connection.execute("select 1"); });
        EXPECT_EQ(dropped.number, errors::odbc);
        EXPECT_FALSE(dropped.message.isEmpty());
    }

    // The driver manager refuses this before any server is contacted, so the password has to be
    // kept out of the message on this path too.
    const Error noDriver =
        kelo::test::errorOf([&] { Connection refused("Driver={Nema Takvog};Pwd=x1y2z3;"); });
    EXPECT_EQ(noDriver.number, errors::odbc);
    EXPECT_TRUE(noDriver.message.contains("Driver Manager")) << noDriver.message.toStdString();
    EXPECT_FALSE(noDriver.message.contains("x1y2z3"));

    QString wrong = connectionString;
    // Only the password changes, so the attempt reaches the server and is refused there.
    wrong.replace("Pwd=" + item("Pwd"), "Pwd=Kriva-Lozinka-77");
    const Error login = kelo::test::errorOf([&] { Connection refused(wrong); });
    EXPECT_EQ(login.number, errors::odbc);
    EXPECT_FALSE(login.message.contains("Kriva-Lozinka-77")) << login.message.toStdString();
    EXPECT_TRUE(login.message.contains("password authentication failed")) << login.message.toStdString();
}

TEST_F(ConnectionTest, AKeyThatIsTakenKeepsTheServersReasonButNotTheBoundValues) {
    Connection connection(connectionString);
    // The server echoes a row's values in the forms of the column's type, quoted where they need it.
    connection.execute("create table k (u integer unique, c numeric(12) unique, t varchar(30) unique,"
                       " r real unique, d date unique, m timestamp unique)");
    // One column with a value to insert twice, and the texts by which the server might reveal it.
    struct Case {
        QString column;
        Value value;
        QStringList printed; // the forms that must not appear
    };
    const std::vector<Case> cases = {
        {"u", Value(77123), {"77123"}},
        {"c", Value(77124.00_d), {"77124"}}, // a whole number with decimals, as amounts are held
        {"t", Value("Šifra, \"tajna\" (7)"), {"Šifra", "tajna"}},
        {"r", Value(4321.50_d), {"4321.5"}},
        {"d", Value(QDate(2031, 11, 23)), {"2031-11-23"}},
        {"m", Value(DateTime(QDate(2031, 11, 24), QTime(8, 5, 9))), {"2031-11-24", "08:05:09"}},
    };
    for (const Case& one : cases) {
        // The column name has to be part of the text, as a parameter can stand only for a value.
        // The columns not named stay null, and PostgreSQL lets nulls repeat in a unique column, so
        // the cases do not disturb each other.
        const QString insert = QString("insert into k (%1) values (?)").arg(one.column);
        connection.execute(insert, Arguments{one.value});
        const Error taken = kelo::test::errorOf([&] { connection.execute(insert, Arguments{one.value}); });
        SCOPED_TRACE(one.column.toStdString());
        EXPECT_EQ(taken.number, errors::odbc);
        // 23505 is the SQLSTATE for a unique violation.
        EXPECT_TRUE(taken.message.contains("23505")) << taken.message.toStdString();
        EXPECT_TRUE(taken.message.contains("duplicate key value violates unique constraint"))
            << taken.message.toStdString();
        // The constraint's name, such as k_u_key, must stay: it tells the reader which column was
        // refused.
        EXPECT_TRUE(taken.message.contains("k_" + one.column + "_key")) << taken.message.toStdString();
        for (const QString& form : one.printed)
            EXPECT_FALSE(taken.message.contains(form)) << taken.message.toStdString();
    }
}

TEST_F(ConnectionTest, TransactionsCommitOrRollBackAsAWhole) {
    Connection connection(connectionString);
    connection.execute("create table t (i integer)");
    {
        // Leaves its block without commit(), so both inserts must vanish together.
        Transaction transaction(connection);
        connection.execute("insert into t values (1)");
        connection.execute("insert into t values (2)");
    }
    EXPECT_EQ(psql("select count(*) from t"), "0");
    {
        Transaction transaction(connection);
        connection.execute("insert into t values (3)");
        transaction.commit();
    }
    // Only 3 is there: the rows rolled back earlier did not return with this commit.
    EXPECT_EQ(psql("select string_agg(i::text, ',') from t"), "3");
    EXPECT_FALSE(connection.inTransaction());
}

TEST_F(ConnectionTest, ReadsATablesColumnsInTableOrder) {
    Connection connection(connectionString);
    connection.execute("create table artikl (artiklID serial, sifra char(13), naziv varchar(80), cijena "
                       "numeric(12,2), datum_upd timestamp)");
    const tables::Fields fields = connection.columnsOf("artikl");
    ASSERT_EQ(fields.size(), 5u);
    // Lowered before comparing, so the test does not depend on the case in which the name is
    // reported.
    EXPECT_EQ(fields[0].name.toLower(), "artiklid");
    // serial is an integer column with a default, so it is reported as a plain Integer.
    EXPECT_EQ(fields[0].type, FieldType::Integer);
    EXPECT_EQ(fields[1].type, FieldType::Character);
    EXPECT_EQ(fields[1].width, 13);
    EXPECT_EQ(fields[3].type, FieldType::Numeric);
    EXPECT_EQ(fields[3].decimals, 2);
    EXPECT_EQ(fields[4].type, FieldType::DateTime);
}

TEST(OtherDriverTest, RoundTripsThroughAnyOtherDriver) {
    // Locals are destroyed in reverse order, so the connection closes before the session and the
    // sandbox go.
    const kelo::test::Sandbox sandbox;
    const Session session;
    Connection connection(test::sqliteConnectionString(sandbox));
    EXPECT_EQ(connection.dialect(), Dialect::Other);
    connection.execute("create table t (naziv varchar(40), iznos numeric(12,2), datum date)");
    connection.execute("insert into t values (?, ?, ?)", Arguments{croatian, 12.50_d, QDate(2024, 12, 31)});
    connection.execute("insert into t values (null, null, null)");
    const Outcome read = connection.execute("select naziv, iznos, datum from t");
    ASSERT_EQ(read.rows->recordCount(), 2);
    const QByteArray first = read.rows->record(1);
    EXPECT_EQ(trimmedRight(read.rows->value(first.constData(), 0).text()), croatian);
    EXPECT_EQ(read.rows->value(first.constData(), 1), Value(12.5_d));
    EXPECT_EQ(read.rows->value(first.constData(), 2), Value(QDate(2024, 12, 31)));
    EXPECT_TRUE(read.rows->value(read.rows->record(2).constData(), 0).isNull());
}

TEST(DialectTest, TheDriverItemNamesTheServer) {
    // The comparison takes the whole driver name: the ANSI driver counts as PostgreSql, while the
    // Unicode one falls under Other.
    EXPECT_EQ(dialectOfDriver(u"{PostgreSQL ANSI}"), Dialect::PostgreSql);
    EXPECT_EQ(dialectOfDriver(u"{PostgreSQL Unicode}"), Dialect::Other);
    EXPECT_EQ(dialectOfDriver(u"SQL Server Native Client 11.0"), Dialect::SqlServer);
    EXPECT_EQ(dialectOfDriver(u"{SQL Server}"), Dialect::Other); // kept: in braces it counts as another
    // The item's name is matched without regard to case or to the blanks around it. The value
    // loses its outer blanks but keeps the inner one, so " a b " gives "a b".
    EXPECT_EQ(connectionItem(u"DRIVER={SQL Server};Server=x;pwd = a b ;", u"Pwd"), "a b");
}

} // namespace
} // namespace kelo::remote
