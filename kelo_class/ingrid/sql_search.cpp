/*
 * Turns the typed text into the piece of SQL that the grid searches add to their data cursor, and
 * asks the user what to do when nothing matched. prefixCondition tries its cases in a fixed order
 * and returns the first that fits, together with the clause it belongs to and a sort. The caller
 * puts it in place, using joinedCondition for a WHERE.
 */
#include "kelo_class/ingrid/sql_search.h"

#include "kelo_class/acursoradapter/datacursor.h"
#include "kelo_class/acursoradapter/statement_clauses.h"
#include "platform/core/text.h"
#include "procs/kelofunc/dialog.h"

namespace kelo::ingrid {
namespace {

/// The part after the first point; the whole text when it has none.
QString afterAlias(const QString& text) {
    const qsizetype point = text.indexOf(u'.');
    return point < 0 ? text : text.mid(point + 1);
}

/// The server's case: one predicate for each select item that shows the column.
SearchCondition onSelectItems(const datacursor& data, const QString& column, const QString& pattern) {
    SearchCondition condition{.clause = SearchCondition::Clause::Where};
    QStringList predicates;
    // The blanks make it match whole words only, so NAZIV does not find NAZIV2. For the item
    // "ART.NAZIV AS NAZIV " the predicate is built on ART.NAZIV, the part before AS.
    const QString wanted = u' ' + column + u' ';
    // Items are their words each followed by one blank; the blank in front makes the first word count too.
    for (const QString& item : data.cfieldwithdlimit.split(u';')) {
        const QString words = u' ' + item;
        if (!words.contains(wanted))
            continue;
        const qsizetype as = item.indexOf(" AS ");
        condition.sort = as >= 0 ? trimmed(item.left(as)) : trimmed(item);
        // With several matching items all the predicates must hold, and the last item gives the
        // sort.
        predicates << condition.sort + " Like " + pattern;
    }
    if (predicates.isEmpty())
        return {};
    condition.predicate = predicates.join(" AND ");
    return condition;
}

} // namespace

QString quotedLiteral(const QString& text) {
    QString doubled = text;
    doubled.replace(u'\'', "''");
    return u'\'' + doubled + u'\'';
}

SearchCondition prefixCondition(const datacursor& data, const SearchedColumn& column, const QString& typed,
                                bool localDatabase) {
    // The text "AB " gives 'AB%'. A % that the user typed stays in the pattern as a further
    // wildcard.
    const QString pattern = quotedLiteral(trimmed(typed) + u'%');
    const QString updateTable = upper(trimmed(data.cupdatetable));
    const QString qualified = updateTable + u'.' + upper(trimmed(afterAlias(column.controlSource)));
    // The comma ends the name, so ART.NAZIV is not found in ART.NAZIV2; the one added to the list
    // lets its last name match too.
    if ((upper(data.csqlnamelist) + u',').contains(qualified + u',')) {
        QString expression = upper(column.locateExpression);
        // The statement knows the table, not the grid's alias: with alias lista and table artikli,
        // "lista.naziv" becomes "ARTIKLI.NAZIV".
        expression.replace(upper(column.recordSource) + u'.', updateTable + u'.');
        return {SearchCondition::Clause::Where, expression + " Like " + pattern, qualified};
    }
    const QString columnName = trimmed(afterAlias(column.locateExpression));
    if (localDatabase)
        return {SearchCondition::Clause::Having, columnName + " Like " + pattern, columnName};
    return onSelectItems(data, upper(columnName), pattern);
}

QString joinedCondition(const QString& condition, const QString& predicate) {
    if (trimmed(condition).isEmpty())
        return predicate;
    // "a = 1 OR b = 2" and "c = 3" give "(a = 1 OR b = 2) AND c = 3".
    return (hasTopLevelOr(condition) ? u'(' + trimmed(condition) + u')' : condition) + " AND " + predicate;
}

bool userWantsAllRows() {
    // The 2 is the place of "Prikaži sve" in the list, so the captions must keep their order.
    return dialog(" Za ovaj uvijet ne postoje podaci ! ", "Poruka", {"Vrati", "Prikaži sve"}) == 2;
}

} // namespace kelo::ingrid
