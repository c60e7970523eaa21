/*
 * Cuts a SELECT statement into clause texts and joins them again. Assigning `cselectincommand`
 * runs `selectparser`, which hands the text to `parse`; a caller then edits the clause fields and
 * takes the result from `newselectcommand`. The kept statement does not follow those edits, and
 * parsing again overwrites them.
 */
#include "kelo_class/kelo_class/sqlparser.h"

#include "kelo_class/acursoradapter/statement_clauses.h"
#include "platform/core/text.h"
#include "platform/expr/registration.h"

namespace kelo::kelo_class {
namespace {

enum class Clause { None, Select, From, Where, GroupBy, Having, OrderBy, Into };

/// The clause that a keyword of the statement's own level begins.
std::optional<Clause> clauseOf(const QString& word) {
    static const QHash<QString, Clause> keywords{{"SELECT", Clause::Select}, {"FROM", Clause::From},
                                                 {"WHERE", Clause::Where},   {"HAVING", Clause::Having},
                                                 {"ORDER", Clause::OrderBy}, {"GROUP", Clause::GroupBy},
                                                 {"INTO", Clause::Into}};
    const auto found = keywords.find(word);
    return found == keywords.end() ? std::nullopt : std::optional(*found);
}

/// SELECT stays: it begins the statement, which belongs to no clause, or a further select list.
bool isDroppedKeyword(const QString& word) {
    static const QStringList dropped{"FROM", "WHERE", "HAVING", "ORDER", "GROUP", "BY", "INTO"};
    return dropped.contains(word);
}

} // namespace

KELO_CLASS_AS("sqlparser", sqlparser);

void sqlparser::setSelectInCommand(const QString& statement) {
    call("selectparser", statement);
    selectInCommand_ = statement;
}

void sqlparser::selectparser(const Value& cselectcommand) {
    // An empty text still counts as a text, so it does not fall back to the kept statement.
    if (cselectcommand.isText())
        parse(cselectcommand.text());
    else if (!selectInCommand_.isEmpty())
        parse(selectInCommand_);
}

void sqlparser::parse(const QString& statement) {
    std::map<Clause, QString*> texts{{Clause::Select, &cselect}, {Clause::From, &cfrom},
                                     {Clause::Where, &cwhere},   {Clause::GroupBy, &cgroupby},
                                     {Clause::Having, &chaving}, {Clause::OrderBy, &corderby},
                                     {Clause::Into, &cinto}};
    for (auto& [clause, text] : texts)
        text->clear();

    const QStringList words = statementWords(statement).written;
    int depth = 0;
    int selects = 0;
    Clause clause = Clause::None;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString word = upper(words[i]);
        depth += (word == u"(") - (word == u")");
        // Counts the SELECTs met, with 1 standing for the statement's own. In `X IN (SELECT Y FROM
        // U)` the inner SELECT raises the count to 2, so the FROM after it begins no clause and
        // stays in the text. The closing parenthesis brings the depth back to 0, which resets the
        // count to 1.
        selects += word == u"SELECT";
        int level = selects;
        if (depth == 0) {
            selects = 1;
            level = 1;
        }
        if (level == 1) {
            if (const std::optional<Clause> begun = clauseOf(word))
                clause = *begun;
        }
        // The first word is skipped because `newselectcommand` puts SELECT back. `select a from t`
        // leaves `A ` in `cselect` and `T ` in `cfrom`.
        if (i == 0 || clause == Clause::None || (level == 1 && isDroppedKeyword(word)))
            continue;
        *texts.at(clause) += word + u' ';
    }
}

QString sqlparser::newselectcommand() const {
    QString statement;
    const auto append = [&statement](const char* keyword, const QString& clause) {
        // An empty clause adds no keyword either. A clause ends in a blank and the next keyword
        // starts with one, so the result reads `SELECT A  FROM T `, with two blanks before FROM.
        if (!clause.isEmpty())
            statement += keyword + clause;
    };
    append("SELECT ", cselect);
    append(" FROM ", cfrom);
    append(" WHERE ", cwhere);
    append(" GROUP BY ", cgroupby);
    append(" HAVING ", chaving);
    append(" ORDER BY ", corderby);
    append(" INTO ", cinto);
    return statement;
}

} // namespace kelo::kelo_class
