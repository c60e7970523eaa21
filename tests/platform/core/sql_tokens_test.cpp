#include "platform/core/sql_row_limit.h"
#include "platform/core/sql_tokens.h"
#include "tests/support/session_test.h"

namespace kelo {
namespace {

using Kind = SqlToken::Kind;

/// Each token as a letter of its kind and its text: "N:a B: O:=".
QString described(QStringView text) {
    QStringList words;
    for (const SqlToken& token : sqlTokens(text))
        words << QString("BLNUPO"[static_cast<int>(token.kind)]) + ":" + token.text.toString();
    return words.join(u' ');
}

TEST(SqlTokens, TellLiteralsNamesNumbersParametersAndOperatorsApart) {
    const struct {
        QString text;
        QString tokens;
    } cases[] = {
        {"a||'x;y'", "N:a O:|| L:'x;y'"},
        {"'it''s' \"a\"\"b\"", "L:'it''s' B:  L:\"a\"\"b\""},
        {"korvel!tar2002.sifra", "N:korvel!tar2002 O:. N:sifra"},
        {"a!=b", "N:a O:!= N:b"},
        {"##tmprecordid", "N:##tmprecordid"},
        {"x>=1.5,2.", "N:x O:>= U:1.5 O:, U:2 O:."},
        {"?pcSklad=?oreferenca.sifra", "P:?pcSklad O:= P:?oreferenca.sifra"},
        {"? 1", "O:? B:  U:1"},
        {"čvor\t\r\nšifra", "N:čvor B:\t\r\n N:šifra"},
        // an unpaired quote is one character, and what follows is read as usual
        {"it's a", "N:it O:' N:s B:  N:a"},
        {"'a''", "O:' N:a L:''"},
        {"'", "O:'"},
        {"", ""},
    };
    for (const auto& [text, tokens] : cases)
        EXPECT_EQ(described(text), tokens) << text.toStdString();
}

TEST(SqlTokens, CoverLongTextWithoutACut) {
    const QString literal = "'" + QString(300, QChar(184)) + ";||'";
    const QString text = "select " + literal + " from t";
    QString joined;
    for (const SqlToken& token : sqlTokens(text))
        joined += token.text;
    EXPECT_EQ(joined, text);
    EXPECT_EQ(sqlTokens(text)[2].text, literal);
}

TEST(SqlTokens, ARewriteNeverReachesIntoALiteral) {
    const auto blanks = [](QStringView run) { return run.toString().replace(u';', u' '); };
    EXPECT_EQ(rewriteOutsideLiterals(u"a;'b;c';d", blanks), "a 'b;c' d");
    EXPECT_EQ(rewriteOutsideLiterals(u"';'", blanks), "';'");
    EXPECT_EQ(rewriteOutsideLiterals(u"it's;", blanks), "it's ");
}

TEST(SqlRowLimit, TopBecomesLimitAtTheEndOfItsSelect) {
    const struct {
        QString statement;
        QString rewritten;
    } cases[] = {
        {"SELECT  TOP 10 a, b FROM t WHERE x = 1 ORDER BY a",
         "SELECT  a, b FROM t WHERE x = 1 ORDER BY a LIMIT 10"},
        {"select distinct top 3 a from t ", "select distinct a from t LIMIT 3 "},
        {"SELECT a FROM t WHERE a IN (SELECT TOP 1 b FROM u ORDER BY b) AND c = 'TOP 5'",
         "SELECT a FROM t WHERE a IN (SELECT b FROM u ORDER BY b LIMIT 1) AND c = 'TOP 5'"},
        {"SELECT TOP 2 a FROM (SELECT TOP 5 a FROM t) AS x",
         "SELECT a FROM (SELECT a FROM t LIMIT 5) AS x LIMIT 2"},
        {"SELECT TOP 2 a FROM t UNION ALL SELECT TOP 4 b FROM u",
         "(SELECT a FROM t LIMIT 2) UNION ALL (SELECT b FROM u LIMIT 4)"},
        {"SELECT TOP 10 PERCENT a FROM t", "SELECT TOP 10 PERCENT a FROM t"},
        {"SELECT TOP ?n a FROM t", "SELECT TOP ?n a FROM t"},
        {"SELECT a FROM t", "SELECT a FROM t"},
        {"SELECT 'it''s TOP 1", "SELECT 'it''s TOP 1"},
    };
    for (const auto& [statement, rewritten] : cases)
        EXPECT_EQ(topAsLimit(statement), rewritten) << statement.toStdString();
}

} // namespace
} // namespace kelo
