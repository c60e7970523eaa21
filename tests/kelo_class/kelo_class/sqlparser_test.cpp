/*
 * Tests the parser that splits an SQL statement into its clauses and joins them again. A statement
 * comes in either by assigning cselectincommand or through selectparser(), and the clauses land in
 * properties that newselectcommand() reads. Words are put in upper case and each is followed by
 * one blank, which explains the blanks at the ends of the expected texts.
 */
#include "kelo_class/kelo_class/sqlparser.h"
#include "platform/expr/expression.h"
#include "platform/script/script.h"
#include "tests/support/session_test.h"

namespace kelo {
namespace {

using kelo_class::sqlparser;

class SqlParser : public test::SessionTest {
protected:
    /// The clauses, in the order of the properties, separated by "|".
    static QString clausesOf(const sqlparser& parser) {
        // Seven clauses give six bars, so an empty statement reads "||||||".
        return QStringList{parser.cselect, parser.cfrom,    parser.cwhere, parser.cgroupby,
                           parser.chaving, parser.corderby, parser.cinto}
            .join(u'|');
    }

    std::shared_ptr<sqlparser> parser = std::dynamic_pointer_cast<sqlparser>(createObject("sqlparser"));
};

TEST_F(SqlParser, AssigningTheStatementFillsTheClausesInUpperCase) {
    // The line break and the tab separate words just as a blank does, and the closing semicolon is
    // dropped.
    execScript("PUBLIC poParser\npoParser = CREATEOBJECT('sqlparser')\n"
               "poParser.cselectincommand = 'select sifra,naziv' + CHR(13) + CHR(10) + "
               "'from robprom' + CHR(9) + 'where sifra = 1 order by naziv;'");
    const auto& assigned = dynamic_cast<const sqlparser&>(*evaluate("poParser").object());
    EXPECT_EQ(clausesOf(assigned), "SIFRA , NAZIV |ROBPROM |SIFRA = 1 |||NAZIV |");
    // The double blanks arise where a clause's own closing blank meets the one before the next
    // keyword.
    EXPECT_EQ(evaluate("poParser.newselectcommand()"),
              Value("SELECT SIFRA , NAZIV  FROM ROBPROM  WHERE SIFRA = 1  ORDER BY NAZIV "));
    EXPECT_EQ(evaluate("poParser.cselectincommand"),
              Value("select sifra,naziv\r\nfrom robprom\twhere sifra = 1 order by naziv;"));
}

TEST_F(SqlParser, SplitsEachKindOfStatement) {
    struct Case {
        const char* statement;
        const char* clauses;
    } cases[] = {
        // a sub-select keeps its own keywords inside the clause that holds it
        {"select a from t where b in (select c from u where d = 1) order by a",
         "A |T |B IN ( SELECT C FROM U WHERE D = 1 ) |||A |"},
        // parentheses without a SELECT are the statement's own level
        {"select extract(year from datdok) as g from t", "EXTRACT ( YEAR |DATDOK ) AS G T |||||"},
        {"select a, count(*) from t group by a having count(*) > 1",
         "A , COUNT ( * ) |T ||A |COUNT ( * ) > 1 ||"},
        {"select * from t into cursor c1", "* |T |||||CURSOR C1 "},
        // what comes before the first keyword belongs to no clause
        {"update t set a = 1 where b = 2", "||B = 2 ||||"},
        {"", "||||||"},
    };
    // One parser serves all cases in turn, so clauses must be cleared between them: the update
    // expects no INTO although the case before it had one.
    for (const Case& test : cases) {
        parser->selectparser(test.statement);
        EXPECT_EQ(clausesOf(*parser), test.clauses) << test.statement;
    }
}

TEST_F(SqlParser, AQuotedTextStaysOneWord) {
    // Inside quotes the semicolon, the keyword, the parentheses, the comma and the double blank
    // stay as they are; just the letters change to upper case.
    parser->selectparser("select * from t where opis = 'od; Where (x),y' and b = \"a  order\";");
    EXPECT_EQ(parser->cwhere, "OPIS = 'OD; WHERE (X),Y' AND B = \"A  ORDER\" ");
    EXPECT_EQ(parser->corderby, "");
}

TEST_F(SqlParser, GroupByIsRebuiltBeforeHaving) {
    // The clauses are set out of order on purpose, since the method fixes their order. FROM was
    // left empty, so its keyword is missing too.
    parser->chaving = "SUM ( X ) > 0 ";
    parser->cgroupby = "A ";
    parser->cselect = "A ";
    parser->cinto = "CURSOR C ";
    EXPECT_EQ(parser->newselectcommand(), "SELECT A  GROUP BY A  HAVING SUM ( X ) > 0  INTO CURSOR C ");
}

TEST_F(SqlParser, WithoutATextItParsesTheKeptStatementOrNothing) {
    // False means that no text is given. No statement has been kept yet, so the clause set by hand
    // survives the second call.
    parser->selectparser(false);
    parser->cwhere = "A = 1 ";
    parser->selectparser(false);
    EXPECT_EQ(parser->cwhere, "A = 1 ");

    // Once a statement is kept, the same call parses it afresh and the hand-set WHERE is replaced
    // by an empty one.
    parser->setSelectInCommand("select x from y");
    parser->cwhere = "Z = 2 ";
    parser->selectparser(false);
    EXPECT_EQ(clausesOf(*parser), "X |Y |||||");
}

} // namespace
} // namespace kelo
