/*
 * Tests two rewrites of statement text made before it reaches a server: named ?parameters become
 * plain ? marks with a list of names, and TOP n becomes a LIMIT clause. Both must leave the
 * contents of string literals alone.
 */
#include "platform/remote/statement_text.h"
#include "tests/support/session_test.h"

namespace kelo::remote {
namespace {

TEST(MarkParametersTest, MarksNamesOutsideLiteralsOnly) {
    const MarkedStatement marked =
        markParameters(u"select * from t where a = ?pcSklad and b = ?oappset.cusername and c = '?x''?y' "
                       "and d = \"?z\" and e = ? and f = ?lnRow.");
    EXPECT_EQ(marked.text, "select * from t where a = ? and b = ? and c = '?x''?y' and d = \"?z\" and e = ? "
                           "and f = ?.");
    // Names are listed in the order of their marks, and the bare ? keeps its place, so four marks
    // give four entries. A dot inside a name belongs to it, but the one after lnRow does not.
    EXPECT_EQ(marked.parameters, QStringList({"pcSklad", "oappset.cusername", "", "lnRow"}));
    // An unpaired quote opens no literal: the parameter after it is still a parameter.
    EXPECT_EQ(markParameters(u"select 'a from t where x = ?v").parameters, QStringList({"v"}));
}

TEST(TopToLimitTest, EveryLevelKeepsItsOwnLimit) {
    // LIMIT goes to the end of its own select, before a closing parenthesis or semicolon. A nested
    // TOP 1 under TOP 2 therefore gives LIMIT 1 inside and LIMIT 2 outside. TOP as an alias and
    // TOP with PERCENT stay as they are.
    const struct {
        const char16_t* statement;
        const char16_t* expected;
    } cases[] = {
        {u"SELECT  TOP 100 a, b FROM t ORDER BY a", u"SELECT   a, b FROM t ORDER BY a LIMIT 100"},
        {u"select top 1 * from t where x = 'select top 5';",
         u"select  * from t where x = 'select top 5' LIMIT 1;"},
        {u"select distinct top 3 a from t", u"select distinct  a from t LIMIT 3"},
        {u"select a from t where id in ( select top 1 id from u order by id desc ) and b = (1)",
         u"select a from t where id in ( select  id from u order by id desc  LIMIT 1 ) and b = (1)"},
        {u"select top 2 a from t where id = (select top 1 id from u)",
         u"select  a from t where id = (select  id from u LIMIT 1 ) LIMIT 2"},
        {u"select a as top from t", u"select a as top from t"},
        {u"select top 10 percent a from t", u"select top 10 percent a from t"},
    };
    for (const auto& each : cases)
        EXPECT_EQ(topToLimit(each.statement), QString::fromUtf16(each.expected))
            << QString::fromUtf16(each.statement).toStdString();
}

} // namespace
} // namespace kelo::remote
