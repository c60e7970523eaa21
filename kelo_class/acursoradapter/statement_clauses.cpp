#include "kelo_class/acursoradapter/statement_clauses.h"

#include "platform/core/decimal.h"
#include "platform/core/sql_tokens.h"
#include "platform/core/text.h"

namespace kelo {
namespace {

using Kind = SqlToken::Kind;

enum class Clause { Main, Fields, From, Where, Having, Group, Order, Into, Top };

/// The clause that a keyword of the statement's own level begins.
std::optional<Clause> clauseOf(const QString& word) {
    static const QHash<QString, Clause> keywords{{"SELECT", Clause::Fields}, {"FROM", Clause::From},
                                                 {"WHERE", Clause::Where},   {"HAVING", Clause::Having},
                                                 {"ORDER", Clause::Order},   {"GROUP", Clause::Group},
                                                 {"INTO", Clause::Into},     {"TOP", Clause::Top}};
    const auto found = keywords.find(word);
    return found == keywords.end() ? std::nullopt : std::optional(*found);
}

bool isDroppedKeyword(const QString& word) {
    static const QStringList dropped{"FROM", "WHERE", "HAVING", "ORDER", "GROUP", "BY", "TOP"};
    return dropped.contains(word);
}

/// Stood for a blank inside literals where the statement was once kept in a table; it is a blank still.
constexpr QChar formerPlaceHolder(0xB8);

} // namespace

StatementWords statementWords(const QString& statement) {
    StatementWords words;
    QString word;
    auto endWord = [&] {
        if (!word.isEmpty())
            words.written << word;
        word.clear();
    };
    for (const SqlToken& token : sqlTokens(statement)) {
        const QStringView text = token.text;
        if (token.is(Kind::Blank) || text == formerPlaceHolder) {
            endWord();
        } else if (token.is(Kind::Operator) && (text == u"(" || text == u")" || text == u",")) {
            endWord();
            words.written << text.toString();
        } else if (token.is(Kind::Operator) && text == u";") {
            continue;
        } else {
            if (token.is(Kind::Operator) && (text == u"'" || text == u"\""))
                words.unpairedQuote = true;
            word += text;
        }
    }
    endWord();
    return words;
}

StatementClauses parseStatement(const QString& statement) {
    const StatementWords words = statementWords(statement);
    StatementClauses clauses;
    clauses.unpairedQuote = words.unpairedQuote;
    QString limitText;
    int opened = 0;
    int closed = 0;
    int selects = 0;
    int fieldDepth = 0;
    Clause clause = Clause::Main;
    for (qsizetype i = 0; i < words.written.size(); ++i) {
        const QString& word = words.written[i];
        const QString key = upper(word);
        opened += key == u"(";
        closed += key == u")";
        selects += key == u"SELECT";
        int level = selects;
        if (opened == closed) {
            selects = 1;
            level = 1;
        }
        const Clause before = clause;
        if (level == 1) {
            if (const std::optional<Clause> begun = clauseOf(key))
                clause = *begun;
        }
        const Clause type = i == 0 ? Clause::Main : clause;
        if (before == Clause::Top && clause == Clause::Top && !clauseOf(key)) {
            limitText += word + u' ';
            clause = Clause::Fields;
            continue;
        }
        if (type == Clause::Fields) {
            fieldDepth += (key == u"(") - (key == u")");
            const bool separatesItems = key == u"," && fieldDepth == 0;
            clauses.fieldsWithDelimiter += separatesItems ? QString(";") : key + u' ';
        }
        if (level == 1 && isDroppedKeyword(key))
            continue;
        switch (type) {
        case Clause::Fields: clauses.select += word + u' '; break;
        case Clause::From: clauses.from += word + u' '; break;
        case Clause::Where: clauses.where += word + u' '; break;
        case Clause::Having: clauses.having += word + u' '; break;
        case Clause::Group: clauses.groupBy += word + u' '; break;
        case Clause::Order: clauses.orderBy += word + u' '; break;
        case Clause::Main:
        case Clause::Into:
        case Clause::Top: break;
        }
    }
    clauses.limit = Decimal::parseLeading(trimmed(limitText)).toInt();
    return clauses;
}

namespace {

/// A call of SUM, COUNT, AVG, MIN or MAX anywhere in the select list.
bool callsAggregate(const QString& select) {
    static const QStringList aggregates{"SUM", "COUNT", "AVG", "MIN", "MAX"};
    const std::vector<SqlToken> tokens = sqlTokens(select);
    for (size_t n = 0; n < tokens.size(); ++n) {
        if (!tokens[n].is(Kind::Name) || !aggregates.contains(tokens[n].text.toString(), Qt::CaseInsensitive))
            continue;
        size_t next = n + 1;
        while (next < tokens.size() && tokens[next].is(Kind::Blank))
            ++next;
        if (next < tokens.size() && tokens[next].text == u"(")
            return true;
    }
    return false;
}

/// "r.naziv" becomes "naziv": outside the derived table only its output names are known.
QString withoutQualifiers(const QString& order) {
    const std::vector<SqlToken> tokens = sqlTokens(order);
    QString text;
    for (size_t n = 0; n < tokens.size(); ++n) {
        const bool qualifier = tokens[n].is(Kind::Name) && n + 2 < tokens.size() &&
                               tokens[n + 1].text == u"." && tokens[n + 2].is(Kind::Name);
        if (qualifier)
            ++n;
        else
            text += tokens[n].text;
    }
    return text;
}

} // namespace

bool hasTopLevelOr(const QString& condition) {
    int depth = 0;
    for (const SqlToken& token : sqlTokens(condition)) {
        if (token.is(Kind::Operator))
            depth += (token.text == u"(") - (token.text == u")");
        else if (depth == 0 && token.isWord(u"OR"))
            return true;
    }
    return false;
}

QString assembleStatement(const StatementClauses& clauses, const AssemblyOptions& options) {
    QString where;
    const bool both = !clauses.where.isEmpty() && !options.defaultWhere.isEmpty();
    auto condition = [both](const QString& text) {
        return both && hasTopLevelOr(text) ? "(" + text + ")" : text;
    };
    if (both)
        where = " WHERE " + condition(clauses.where) + " AND " + condition(options.defaultWhere);
    else if (!clauses.where.isEmpty())
        where = " WHERE " + clauses.where;
    else if (!options.defaultWhere.isEmpty())
        where = " WHERE " + options.defaultWhere;

    const bool outerFilter = options.havingFiltersOutput && !clauses.having.isEmpty() &&
                             clauses.groupBy.isEmpty() && !callsAggregate(clauses.select);
    const QString top = clauses.limit != 0 ? " TOP " + QString::number(clauses.limit) + " " : QString();
    QString statement;
    if (!clauses.select.isEmpty())
        statement = "SELECT " + (outerFilter ? QString() : top) + clauses.select;
    if (options.marker)
        statement += " , 0 as q5marker ";
    if (!clauses.from.isEmpty())
        statement += " FROM " + clauses.from;
    statement += where;
    if (outerFilter) {
        statement = "SELECT " + top + "* FROM ( " + statement + " ) AS q5having WHERE " + clauses.having;
        if (!clauses.orderBy.isEmpty())
            statement += " ORDER BY " + withoutQualifiers(clauses.orderBy);
        return statement;
    }
    if (!clauses.groupBy.isEmpty())
        statement += " GROUP BY " + clauses.groupBy;
    if (!clauses.having.isEmpty())
        statement += " HAVING " + clauses.having;
    if (!clauses.orderBy.isEmpty())
        statement += " ORDER BY " + clauses.orderBy;
    return statement;
}

} // namespace kelo
