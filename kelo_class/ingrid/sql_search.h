#pragma once

#include <QString>

namespace kelo {
class datacursor;
}

// The condition by which the in-grid search fills the grid's data cursor again.
//
// The typed text becomes a LIKE pattern for the beginning of the column's value: a quoted literal, the text
// trimmed with each apostrophe doubled, then "%". Where the predicate goes:
//  1. a column of the base table (its qualified name is in `csqlnamelist`): the WHERE, on any back end;
//  2. on the local database: the HAVING, on the output column;
//  3. on a server: the WHERE, on the expression of each select item that shows the column;
//  4. none of these: nothing; the caller searches locally.

namespace kelo::ingrid {

/// 'text' with each apostrophe in it doubled.
QString quotedLiteral(const QString& text);

struct SearchCondition {
    enum class Clause { Where, Having, None };
    Clause clause = Clause::None;
    QString predicate;
    /// What the result is then sorted by.
    QString sort;
};

struct SearchedColumn {
    QString recordSource;     ///< the grid's alias
    QString controlSource;    ///< the cell's, alias.field
    QString locateExpression; ///< alias.field, as the list grid set it
};

SearchCondition prefixCondition(const datacursor& data, const SearchedColumn& column, const QString& typed,
                                bool localDatabase);

/// The condition and the predicate joined by AND; a condition that holds a top-level OR goes in
/// parentheses first, so that the predicate holds for all of it.
QString joinedCondition(const QString& condition, const QString& predicate);

/// Asks what to show after a search that found no rows. True for "Prikaži sve", false for "Vrati" and for
/// a box closed without a button.
bool userWantsAllRows();

} // namespace kelo::ingrid
