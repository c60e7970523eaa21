/*
 * Checks what queries give back: exact sums, the dialect's rules for comparing, joins and
 * grouping, the types of result columns, bound values and errors. Most tests run a statement on
 * the fixture's two tables and compare the rows as texts, which rows builds by joining the fields
 * with bars. Where the texts would hide something, such as padding or a column's type, a test
 * looks at the result table itself or at the streamed rows.
 */
#include "platform/tables/transaction.h"
#include "tests/platform/sql/sql_support.h"

namespace kelo::sql {
namespace {

TEST_F(SqlTest, GroupsAndSumsExactly) {
    // The same query runs twice, once for the column types and once for the values. An unnamed
    // COUNT(*) gets the name cnt.
    const tables::TablePtr result =
        select("SELECT sifrasklad, SUM(ulaz) AS ukupno, SUM(ulaz * cijena) AS iznos, "
               "COUNT(*) FROM robprom GROUP BY sifrasklad ORDER BY sifrasklad DESC");
    EXPECT_THAT(columns(*result),
                ElementsAre("sifrasklad C(3,0)", "ukupno N(20,3)", "iznos Y(8,4)", "cnt N(10,0)"));
    // For 001 the products are 2.5 × 10.10 = 25.25 and 1.125 × 0.05 = 0.05625, together 25.30625,
    // which four decimals show as 25.3063.
    EXPECT_THAT(
        rows("SELECT sifrasklad, SUM(ulaz) AS ukupno, SUM(ulaz * cijena) AS iznos, COUNT(*) FROM robprom "
             "GROUP BY sifrasklad ORDER BY sifrasklad DESC"),
        ElementsAre("003|-3.000|-3.0000|1", "002|10.100|110.9990|2", "001|3.625|25.3063|2"));
}

/// The ids of the rows that meet a condition.
QString idsWhere(const QString& condition) {
    // The order by id makes the joined text predictable, as in "1,3". No matching row gives an
    // empty text.
    return SqlTest::rows("SELECT id FROM robprom WHERE " + condition + " ORDER BY id").join(',');
}

TEST_F(SqlTest, ComparesAsTheDialectSays) {
    // A single = stops at the end of the shorter text, so '202403' fits each day of that month,
    // while == wants the whole text apart from trailing blanks. AND binds tighter than OR: NOT
    // (ulaz > 0) brings in row 5, and row 4 comes from 002 with 0.1, but row 3 has 10 and stays
    // out. Seven days before 2024-03-07 is 2024-02-29, the very date of row 5, which > leaves out.
    const std::pair<const char*, const char*> cases[] = {
        {"sifrasklad = '00'", "1,2,3,4,5"}, // as far as the shorter text reaches
        {"'00' = sifrasklad", "1,2,3,4,5"}, // either way round
        {"sifrasklad == '00'", ""},         // exactly
        {"sifrasklad == '001'", "1,2"},     // trailing blanks do not count
        {"artikl = 'A1    x'", "1,3"},      // the field is the shorter
        {"artikl <> 'A1'", "2,4,5"},        //
        {"artikl LIKE 'a%'", ""},           // case counts
        {"artikl LIKE 'A_'", "1,3"},        // trailing blanks do not
        {"artikl NOT LIKE '%1'", "2,4,5"},  //
        {"artikl LIKE 'Č%'", "4"},
        {"sifrasklad LIKE '%2' AND datdok = {^2024-03-07}", "3"},
        {"sifrasklad LIKE '0_1'", "1,2"},       // code page letters
        {"sifrasklad + artikl = '002Č3'", "4"}, // + joins texts
        {"sifrasklad || artikl = '002Č3'", "4"},
        {"NVL(opis, 'nema') == 'nema'", "2,5"},
        {"SUBSTR(artikl, 2, 1) = '1'", "1,3"},
        {"datdok = {^2024-03-07}", "1,3"}, //
        {"datdok BETWEEN {^2024-03-01} AND {^2024-3-31}", "1,2,3"},
        {"datdok > {^2024-03-07} - 7", "1,2,3,4"}, // a date minus days
        {"ulaz > 2", "1,3"},
        {"id % 2 = 1", "1,3,5"},              //
        {"cijena = 10.1", "1,3"},             //
        {"opis IS NULL", "2,5"},              //
        {"UPPER(artikl) = 'č3'", ""},         // functions of expressions
        {"LOWER(artikl) == 'č3'", "4"},       //
        {"DTOS(datdok) = '202403'", "1,2,3"}, //
        {"artikl < 'B'", "1,3"},              // order of the code page
        {"artikl > 'D'", "4"},                //
        {"artikl IN ('B2', 'Č3')", "2,4,5"},  //
        {"id IN (SELECT id FROM robprom WHERE cijena > 10)", "1,3,4"},
        {"EXISTS (SELECT * FROM artikli WHERE sifra == robprom.artikl AND naziv = 'šeć')", "2,5"},
        {"NOT (ulaz > 0) OR sifrasklad = '002' AND ulaz < 1", "4,5"},
        {"ulaz = (SELECT MAX(ulaz) FROM robprom r2 WHERE r2.sifrasklad == robprom.sifrasklad)", "1,3,5"},
        {"IIF(ulaz > 2, 'da', 'ne') == 'da'", "1,3"},
    };
    // The condition is added to the message, since one loop runs every case and the ids alone
    // would not tell which failed.
    for (const auto& [condition, ids] : cases)
        EXPECT_EQ(idsWhere(condition), ids) << condition;
}

TEST_F(SqlTest, JoinsUnionsAndSubSelects) {
    EXPECT_THAT(
        rows("SELECT r.id, a.naziv FROM robprom r JOIN artikli a ON r.artikl == a.sifra ORDER BY r.id"),
        ElementsAre("1|Brašno", "2|šećer", "3|Brašno", "4|Ulje", "5|šećer"));
    // COUNT(r.id) passes over the nulls that the outer join fills in, so D4, which no row uses,
    // gets 0. COUNT(*) would count its one joined row.
    EXPECT_THAT(rows("SELECT a.sifra, COUNT(r.id) AS broj FROM artikli a LEFT OUTER JOIN robprom r "
                     "ON r.artikl == a.sifra GROUP BY a.sifra ORDER BY a.sifra"),
                ElementsAre("A1|2", "B2|2", "D4|0", "Č3|1"));
    // Names sort by code page, which puts š after the plain capitals.
    EXPECT_THAT(rows("SELECT naziv FROM artikli ORDER BY naziv"),
                ElementsAre("Brašno", "Sol", "Ulje", "šećer"));
    EXPECT_THAT(rows("SELECT DISTINCT artikl FROM robprom ORDER BY 1"), ElementsAre("A1", "B2", "Č3"));
    EXPECT_THAT(rows("SELECT TOP 2 id, ulaz FROM robprom ORDER BY ulaz DESC"),
                ElementsAre("3|10.000", "1|2.500"));
    // The id settles every tie, so TOP 3 gives exactly three rows, unlike the next query.
    EXPECT_THAT(rows("SELECT TOP 3 sifrasklad, id FROM robprom ORDER BY 1, id"),
                ElementsAre("001|1", "001|2", "002|3"));
    // Third place is 002 and row 4 has the same value, so a fourth row comes along.
    EXPECT_THAT(rows("SELECT TOP 3 sifrasklad FROM robprom ORDER BY sifrasklad"), // and the rows that tie
                ElementsAre("001", "001", "002", "002"));
    EXPECT_THAT(rows("SELECT artikl FROM robprom WHERE sifrasklad == '001' "
                     "UNION SELECT sifra FROM artikli WHERE sifra == 'D4' ORDER BY 1"),
                ElementsAre("A1", "B2", "D4"));
    // There is no grouping here: HAVING filters the finished rows and may use the names of output
    // columns.
    EXPECT_THAT(rows("SELECT r.id, a.naziv FROM robprom r JOIN artikli a ON a.sifra == r.artikl "
                     "HAVING naziv LIKE 'š%' ORDER BY naziv, id"),
                ElementsAre("2|šećer", "5|šećer"));
    EXPECT_THAT(rows("SELECT id, ulaz * 2 AS dvostruko FROM robprom HAVING dvostruko > 4 ORDER BY id"),
                ElementsAre("1|5.000", "3|20.000"));
    // A qualified order of an output that HAVING filters.
    EXPECT_THAT(rows("SELECT r.id, a.naziv FROM robprom r JOIN artikli a ON a.sifra == r.artikl "
                     "HAVING naziv LIKE 'š%' ORDER BY r.id DESC"),
                ElementsAre("5|šećer", "2|šećer"));
    // The order names the table's column although HAVING works on the output, so both have to lead
    // to the same values.
    EXPECT_THAT(rows("SELECT id, ulaz FROM robprom HAVING ulaz > 2 ORDER BY robprom.ulaz DESC"),
                ElementsAre("3|10.000", "1|2.500"));
    // Group 003 sums to -3 and is dropped by the outer condition, which sees the sum as a plain
    // column.
    EXPECT_THAT(
        rows("SELECT q.sklad, q.ukupno FROM (SELECT sifrasklad AS sklad, SUM(ulaz) AS ukupno FROM robprom "
             "GROUP BY sifrasklad) q WHERE q.ukupno > 0 ORDER BY 1"),
        ElementsAre("001|3.625", "002|10.100"));
    EXPECT_THAT(rows("SELECT sifrasklad, MAX(artikl), MIN(datdok) FROM robprom GROUP BY 1 HAVING COUNT(*) > "
                     "1 ORDER BY 1"),
                ElementsAre("001|B2|2024-03-07", "002|Č3|2024-03-07"));
}

TEST_F(SqlTest, TypesTheColumns) {
    const tables::TablePtr result = select(
        "SELECT id, artikl + '-' + sifrasklad AS oznaka, ulaz * 2, datdok, opis, ALLTRIM(artikl) AS kratko, "
        "cijena, ulaz > 1, r.artikl, a.sifra FROM robprom r JOIN artikli a ON r.artikl == a.sifra");
    // An expression without a name is called exp_ and its place in the list, so the third and
    // eighth columns are exp_3 and exp_8. The joined text is 6 + 1 + 3 = 10 wide. ALLTRIM gives 2
    // and not the field's 6, as each code here has two characters.
    EXPECT_THAT(columns(*result), ElementsAre("id I(4,0)", "oznaka C(10,0)", "exp_3 N(15,3)", "datdok D(8,0)",
                                              "opis M(4,0)", "kratko C(2,0)", "cijena Y(8,4)", "exp_8 L(1,0)",
                                              "artikl C(6,0)", "sifra C(6,0)"));
    EXPECT_THAT(describe("SELECT sifrasklad, SUM(ulaz) FROM robprom GROUP BY 1"), testing::SizeIs(2));
}

TEST_F(SqlTest, RowsAsTheyComeHoldWhatAResultTableWould) {
    const QString statement =
        "SELECT r.id, r.artikl, ulaz / 3 AS trecina, ulaz * 2, cijena, datdok, opis, a.naziv FROM robprom r "
        "LEFT JOIN artikli a ON r.artikl == a.sifra AND a.sifra == 'A1' ORDER BY r.id";
    // The described fields serve as the layout of the result table, after the loop below lets them
    // hold nulls.
    tables::Fields fields = describe(statement);
    for (tables::Field& field : fields)
        field.nullable = true; // the join leaves the name of the other articles empty
    // This table is the yardstick: each streamed value must equal what was stored in it and read
    // back.
    const tables::TablePtr result = select(statement, fields);
    std::vector<Arguments> streamed;
    eachRow(statement, [&](const Arguments& row) { streamed.push_back(row); });
    // The loops index streamed by the table's record count, so a difference in length has to end
    // the test here.
    ASSERT_EQ(std::ssize(streamed), result->recordCount());
    for (int record = 1; record <= result->recordCount(); ++record) {
        const QByteArray bytes = result->record(record);
        // Records count from 1 and the streamed rows from 0, hence record - 1.
        for (int field = 0; field < result->layout().fieldCount(); ++field)
            EXPECT_EQ(streamed[record - 1][field], result->value(bytes.constData(), field))
                << "row " << record << ", column " << field;
    }
    // The article's text is filled out to its width, and a third is cut to the column's decimals.
    EXPECT_EQ(streamed[1][1], Value("B2    "));
    // 2.5 / 3 is 0.8333 and so on, and the column keeps three decimals.
    EXPECT_EQ(streamed[0][2], Value(*Decimal::parse(QString("0.833"))));
}

TEST_F(SqlTest, GroupsStrictlyOrLoosely) {
    const QString loose = "SELECT sifrasklad, artikl, SUM(ulaz) FROM robprom GROUP BY sifrasklad";
    const QString ungrouped = "SELECT sifrasklad, SUM(ulaz) FROM robprom";
    // At this level a column that is neither grouped nor summed is refused, whether there is a
    // GROUP BY without it or none at all.
    settings().engineLevel = 90;
    EXPECT_EQ(errorOf([&] { select(loose); }).number, 1807);
    EXPECT_EQ(errorOf([&] { select(ungrouped); }).number, 1807);
    // Grouping by both columns is allowed, and the five rows have five different pairs.
    EXPECT_EQ(select("SELECT sifrasklad, artikl, SUM(ulaz) FROM robprom GROUP BY 1, artikl")->recordCount(),
              5);
    settings().engineLevel = 70;
    // The same text that failed at level 90 must work now, so nothing kept from the first attempt
    // may decide the outcome. It gives one row for each of the three groups.
    EXPECT_EQ(select(loose)->recordCount(), 3);
    EXPECT_EQ(select(ungrouped)->recordCount(), 1);
}

TEST_F(SqlTest, BindsParametersAndVariables) {
    variables().declarePrivate("pcSklad");
    variables().assign("pcSklad", "002");
    // ?pcSklad takes its value from the variable and the bare ? from the list. Of the two rows of
    // 002 only row 3, with 10, is above 1.
    EXPECT_THAT(
        rows("SELECT id FROM robprom WHERE sifrasklad == ?pcSklad AND ulaz > ? ORDER BY id", {Value(1)}),
        ElementsAre("3"));
    // Without a question mark the name is still found as a variable, since robprom has no column
    // called that.
    EXPECT_THAT(rows("SELECT id FROM robprom WHERE sifrasklad == pcSklad ORDER BY id"),
                ElementsAre("3", "4"));
    // The quotes belong to the value, which is compared as one text and equals no row's. Pasted
    // into the statement, it would turn the condition into another one.
    variables().assign("pcSklad", "x' OR 1 = 1 OR 'x");
    EXPECT_THAT(rows("SELECT id FROM robprom WHERE sifrasklad == ?pcSklad"), ElementsAre());
    variables().assign("pcSklad", 3);
    EXPECT_EQ(errorOf([&] { select("SELECT id FROM robprom WHERE sifrasklad == ?pcSklad"); }).number,
              errors::operandMismatch)
        << "a variable of another kind makes another translation";
    EXPECT_EQ(errorOf([&] { select("SELECT nema FROM robprom"); }).number, 1806);
    EXPECT_EQ(errorOf([&] { select("SELECT id FROM robprom WHERE"); }).number, errors::syntax);
    EXPECT_EQ(errorOf([&] { select("SELECT id FROM nema"); }).number, errors::notFound);
}

TEST_F(SqlTest, BadStatementsGiveErrors) {
    // The parser must refuse such depth with an error. Following 100,000 levels by recursion could
    // use up the stack and end the whole test run.
    const QString deep = QString(100'000, '(');
    // The statements go through execute, as some are changes. Any error number will do, because
    // only the refusal matters here.
    for (const QString& statement :
         {QString(), QString("SELECT"), QString("SELECT * FROM"), QString("SELECT id FROM robprom WHERE ("),
          "SELECT id FROM robprom WHERE " + deep,
          "SELECT id FROM robprom WHERE " + QString("NOT ").repeated(100'000),
          "SELECT " + QString("-").repeated(100'000) + "1 FROM robprom",
          "SELECT 1" + QString(" + 1").repeated(100'000) + " FROM robprom",
          QString("SELECT 'open FROM robprom"), QString("INSERT INTO robprom VALUES ("),
          QString("UPDATE robprom SET"), QString("DELETE robprom"),
          QString("SELECT id FROM robprom GROUP BY"), QString("SELECT id FROM robprom ORDER BY nema"),
          QString("SELECT id FROM robprom WHERE artikl = 1"), QString("SELECT SUM(artikl) FROM robprom"),
          QString("SELECT NEMA(id) FROM robprom"),
          QString("SELECT id FROM robprom UNION SELECT id, artikl FROM robprom"),
          QString("SELECT x.id FROM robprom r")})
        EXPECT_NE(errorOf([&] { execute(statement); }).number, 0) << statement.left(60).toStdString();
}

TEST_F(SqlTest, SumsMoneyToTheCent) {
    const tables::TablePtr many = tables::Table::create(
        "uplate", {{.name = "iznos", .type = tables::FieldType::Numeric, .width = 10, .decimals = 2}});
    // One transaction holds all 1001 rows, and it has to be committed before the query reads them.
    tables::Transaction transaction;
    for (int i = 0; i < 1000; ++i)
        many->append({{0, Value(Decimal::fromUnits(10, 2))}});
    many->append({{0, Value(Decimal::fromUnits(1, 2))}});
    transaction.commit();
    // 1000 × 0.10 + 0.01 = 100.01, where adding binary fractions could drift. The average, 100.01
    // / 1001, is just under 0.10 and rounds to it.
    EXPECT_THAT(rows("SELECT SUM(iznos), AVG(iznos), SUM(iznos * 3) FROM uplate"),
                ElementsAre("100.01|0.10|300.03"));
}

TEST_F(SqlTest, ReadsDateTimesBackWithTheirTimeOfDay) {
    const tables::TablePtr arrivals = tables::Table::create(
        "dolasci", {{.name = "id", .type = tables::FieldType::Integer},
                    {.name = "stigao", .type = tables::FieldType::DateTime, .nullable = true}});
    const DateTime morning(QDate(2024, 3, 7), QTime(8, 30, 15));
    // The five rows cover a morning, the last second of a day, the year 1, an empty moment and a
    // null. The last two must stay apart, as "-" and NULL.
    arrivals->append({{0, 1}, {1, morning}});
    arrivals->append({{0, 2}, {1, DateTime(QDate(2024, 3, 7), QTime(23, 59, 59))}});
    arrivals->append({{0, 3}, {1, DateTime(QDate(1, 1, 1))}});
    arrivals->append({{0, 4}, {1, DateTime()}});
    arrivals->append({{0, 5}, {1, Value::null()}});

    const tables::TablePtr result = select("SELECT stigao FROM dolasci WHERE id = 1");
    EXPECT_THAT(columns(*result), ElementsAre("stigao T(8,0)"));
    ASSERT_EQ(result->recordCount(), 1);
    // The record's bytes are a temporary that lasts until the end of this statement, so the value
    // is taken from them within it.
    const Value read = result->value(result->record(1).constData(), 0);
    // Asked before the value is read as a moment, so a plain date or a text ends the test here.
    ASSERT_TRUE(read.isDateTime());
    EXPECT_EQ(read.dateTime(), morning);
    EXPECT_EQ(read.dateTime().time(), QTime(8, 30, 15));

    EXPECT_THAT(rows("SELECT id, stigao FROM dolasci ORDER BY id"),
                ElementsAre("1|2024-03-07 08:30:15", "2|2024-03-07 23:59:59", "3|0001-01-01 00:00:00", "4|-",
                            "5|NULL"));
    // Row 2 alone is after noon. The empty moment and the null must not count as later.
    EXPECT_THAT(rows("SELECT id FROM dolasci WHERE stigao > ? ORDER BY id",
                     {Value(DateTime(QDate(2024, 3, 7), QTime(12, 0)))}),
                ElementsAre("2"));
    EXPECT_THAT(rows("SELECT MAX(stigao) FROM dolasci"), ElementsAre("2024-03-07 23:59:59"));
}

} // namespace
} // namespace kelo::sql
