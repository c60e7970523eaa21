/*
 * Checks how SQL text is split into tokens and how a rewrite uses that split to leave quoted text
 * alone. Most cases compare a compact listing made by described, so a failure shows the whole
 * split at once.
 */
#include "platform/core/sql_tokens.h"
#include "tests/support/session_test.h"

namespace kelo {
namespace {

using Kind = SqlToken::Kind;

/// Each token as a letter of its kind and its text: "N:a B: O:=".
QString described(QStringView text) {
    QStringList words;
    // The kind's number picks the letter, so the string BLNUPO must follow the order of the enum.
    for (const SqlToken& token : sqlTokens(text))
        words << QString("BLNUPO"[static_cast<int>(token.kind)]) + ":" + token.text.toString();
    return words.join(u' ');
}

TEST(SqlTokens, TellLiteralsNamesNumbersParametersAndOperatorsApart) {
    // A doubled quote stays inside its literal, and a point belongs to a number only when a digit
    // follows: 1.5 is one token, 2. is two.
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
    // The separators sit at the far end of a long literal, where a split by length or by ; would
    // show.
    const QString literal = "'" + QString(300, QChar(184)) + ";||'";
    const QString text = "select " + literal + " from t";
    QString joined;
    for (const SqlToken& token : sqlTokens(text))
        joined += token.text;
    EXPECT_EQ(joined, text);
    // Index 2, after select and the blank.
    EXPECT_EQ(sqlTokens(text)[2].text, literal);
}

TEST(SqlTokens, ARewriteNeverReachesIntoALiteral) {
    const auto blanks = [](QStringView run) { return run.toString().replace(u';', u' '); };
    EXPECT_EQ(rewriteOutsideLiterals(u"a;'b;c';d", blanks), "a 'b;c' d");
    EXPECT_EQ(rewriteOutsideLiterals(u"';'", blanks), "';'");
    // An unpaired quote opens no literal, so the semicolon after it is replaced.
    EXPECT_EQ(rewriteOutsideLiterals(u"it's;", blanks), "it's ");
}

} // namespace
} // namespace kelo
