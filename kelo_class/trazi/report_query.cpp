/*
 * Assembles the text of the report's SELECT from the caller's parts and the user's. `whereClause`
 * joins the conditions and carries the bound values along, and `selectStatement` puts its result
 * between the tables and the grouping.
 */
#include "kelo_class/trazi/report_query.h"

#include "platform/core/sql_tokens.h"
#include "platform/core/text.h"

namespace kelo::trazi {

std::vector<OfferedField> namedFields(const std::vector<OfferedField>& all, const QString& item) {
    const QString wanted = upper(trimmed(item));
    std::vector<OfferedField> named;
    if (wanted.isEmpty())
        return named;
    // "kup.*" gives the alias KUP, which takes the fields of KUPCI and also those of KUPNJE.
    if (const qsizetype star = wanted.indexOf(".*"); star >= 0) {
        const QString alias = wanted.left(star);
        std::ranges::copy_if(all, std::back_inserter(named),
                             [&](const OfferedField& field) { return upper(field.alias).startsWith(alias); });
        return named;
    }
    const auto first = std::ranges::find_if(
        all, [&](const OfferedField& field) { return field.row.name.startsWith(wanted); });
    if (first != all.end())
        named.push_back(*first);
    return named;
}

QString guardedCondition(const QString& condition) {
    int depth = 0;
    for (const SqlToken& token : sqlTokens(condition)) {
        // "A = 1 OR B = 2" is wrapped, while "(A = 1 OR B = 2) AND C = 3" is not, as its OR stands
        // at depth 1.
        if (token.isWord(u"("))
            ++depth;
        else if (token.isWord(u")"))
            --depth;
        else if (depth == 0 && token.is(SqlToken::Kind::Name) && token.isWord(u"OR"))
            return "(" + condition + ")";
    }
    return condition;
}

SqlCondition whereClause(const QString& join, const SqlCondition& tests, const QString& fixed) {
    QStringList parts;
    if (!trimmed(join).isEmpty())
        parts.append(guardedCondition(join));
    if (!tests.text.isEmpty())
        parts.append("(" + tests.text + ")");
    if (!trimmed(fixed).isEmpty())
        parts.append(guardedCondition(fixed));
    if (parts.isEmpty())
        return {};
    // The text brings its own leading space, so `selectStatement` can append it directly, also
    // when it is empty.
    return {.text = " WHERE " + parts.join(" AND "), .values = tests.values};
}

QString selectStatement(const ReportQuery& query, const QString& cursor) {
    QString statement = "SELECT " + query.fields + " FROM " + query.from + query.where.text;
    if (!query.groupBy.isEmpty())
        statement += " Group By " + query.groupBy;
    if (!query.orderBy.isEmpty())
        statement += " Order By " + query.orderBy;
    return statement + " INTO CURSOR " + cursor;
}

} // namespace kelo::trazi
