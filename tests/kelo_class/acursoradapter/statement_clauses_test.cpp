#include "kelo_class/acursoradapter/statement_clauses.h"

#include "tests/support/session_test.h"

namespace kelo {
namespace {

TEST(StatementClausesTest, SplitsTheStatementsOwnLevelAndKeepsSubSelectsWhole) {
    const StatementClauses clauses = parseStatement(
        "select TOP 10 a.sifra, sum(a.ulaz) as ulaz from merka!robprom a\r\n"
        "where a.sifrasklad in (select sifrasklad from skladist where malop_ = 1 group by sifrasklad)\t"
        "group by a.sifra having sum(a.ulaz) > 0 order by a.sifra into cursor c1;");
    EXPECT_EQ(clauses.limit, 10);
    EXPECT_EQ(clauses.select, "a.sifra , sum ( a.ulaz ) as ulaz ");
    EXPECT_EQ(clauses.from, "merka!robprom a ");
    EXPECT_EQ(clauses.where,
              "a.sifrasklad in ( select sifrasklad from skladist where malop_ = 1 group by sifrasklad ) ");
    EXPECT_EQ(clauses.groupBy, "a.sifra ");
    EXPECT_EQ(clauses.having, "sum ( a.ulaz ) > 0 ");
    EXPECT_EQ(clauses.orderBy, "a.sifra ");
    EXPECT_EQ(clauses.fieldsWithDelimiter, "A.SIFRA ;SUM ( A.ULAZ ) AS ULAZ ");
    EXPECT_FALSE(clauses.unpairedQuote);
}

TEST(StatementClausesTest, QuotedLiteralsComeOutAsWritten) {
    const QString longText(300, u'x');
    struct Case {
        QString statement;
        QString where;
    } cases[] = {
        {"select * from t where naziv = 'a, (b) ;c'", "naziv = 'a, (b) ;c' "},
        {"select * from t where naziv = \"x || y\" or k = 'O''Brien'",
         "naziv = \"x || y\" or k = 'O''Brien' "},
        {"select * from t where opis = '" + longText + "'", "opis = '" + longText + "' "},
        {QString("select * from t where z = '\u00b8' and y = 1\u00b82"),
         QString("z = '\u00b8' and y = 1 2 ")},
    };
    for (const Case& test : cases)
        EXPECT_EQ(parseStatement(test.statement).where, test.where) << test.statement.toStdString();
}

TEST(StatementClausesTest, AnUnpairedQuoteOpensNoLiteral) {
    const StatementClauses clauses = parseStatement("select * from t where a = 'x and b = 1 order by a");
    EXPECT_TRUE(clauses.unpairedQuote);
    EXPECT_EQ(clauses.where, "a = 'x and b = 1 ");
    EXPECT_EQ(clauses.orderBy, "a ");
}

TEST(StatementClausesTest, AssemblesTheClausesInTheirOrder) {
    StatementClauses clauses;
    clauses.select = "sifra , naziv ";
    clauses.from = "robprom ";
    clauses.where = "a = 1 or b = 2 ";
    clauses.groupBy = "sifra ";
    clauses.having = "count ( * ) > 1 ";
    clauses.orderBy = "sifra ";
    clauses.limit = 100;
    EXPECT_EQ(
        assembleStatement(clauses, {.defaultWhere = "c = 3", .marker = true}),
        "SELECT  TOP 100 sifra , naziv  , 0 as q5marker  FROM robprom  WHERE (a = 1 or b = 2 ) AND c = 3"
        " GROUP BY sifra  HAVING count ( * ) > 1  ORDER BY sifra ");
    // Without a default condition, or without OR at the top, nothing is put in parentheses.
    EXPECT_EQ(assembleStatement({.select = "* ", .from = "t ", .where = "a = 1 or b = 2 "}, {}),
              "SELECT *  FROM t  WHERE a = 1 or b = 2 ");
    EXPECT_EQ(assembleStatement({.select = "* ", .from = "t ", .where = "(a = 1 or b = 2) and x = 'OR' "},
                                {.defaultWhere = "c = 3 or d = 4"}),
              "SELECT *  FROM t  WHERE (a = 1 or b = 2) and x = 'OR'  AND (c = 3 or d = 4)");
    EXPECT_EQ(assembleStatement({.select = "* ", .from = "t "}, {.defaultWhere = "c = 3"}),
              "SELECT *  FROM t  WHERE c = 3");
}

TEST(StatementAssembly, ForAServerAHavingWithoutGroupingFiltersTheOutput) {
    const struct {
        StatementClauses clauses;
        const char* statement;
    } cases[] = {
        // The limit and the order go outside, the order without the aliases before its names.
        {{.select = "r.sifra , r.naziv ",
          .from = "roba r ",
          .where = "r.sifra > '1' ",
          .having = "naziv = 'A.B' ",
          .orderBy = "r.naziv desc , sifra ",
          .limit = 10},
         "SELECT  TOP 10 * FROM ( SELECT r.sifra , r.naziv  FROM roba r  WHERE r.sifra > '1'  ) AS q5having "
         "WHERE naziv = 'A.B'  ORDER BY naziv desc , sifra "},
        // With grouping or an aggregate the server takes the HAVING as it stands.
        {{.select = "sifra , count ( * ) ", .from = "t ", .having = "count ( * ) > 1 ", .groupBy = "sifra "},
         "SELECT sifra , count ( * )  FROM t  GROUP BY sifra  HAVING count ( * ) > 1 "},
        {{.select = "SUM (iznos) AS ukupno ", .from = "t ", .having = "SUM (iznos) > 0 "},
         "SELECT SUM (iznos) AS ukupno  FROM t  HAVING SUM (iznos) > 0 "},
        // A name that only looks like an aggregate is none.
        {{.select = "'MAX(' AS t , maxi ", .from = "t ", .having = "maxi = 1 "},
         "SELECT * FROM ( SELECT 'MAX(' AS t , maxi  FROM t  ) AS q5having WHERE maxi = 1 "},
    };
    for (const auto& [clauses, statement] : cases)
        EXPECT_EQ(assembleStatement(clauses, {.havingFiltersOutput = true}), statement) << statement;
    // The local engine filters the output itself.
    EXPECT_EQ(
        assembleStatement(cases[0].clauses, {}),
        "SELECT  TOP 10 r.sifra , r.naziv  FROM roba r  WHERE r.sifra > '1'  HAVING naziv = 'A.B'  ORDER BY "
        "r.naziv desc , sifra ");
}

} // namespace
} // namespace kelo
