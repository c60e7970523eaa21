#pragma once

#include <QStringList>

// A SELECT statement kept as its clauses, so that a screen can change one of them (the filter, the order)
// and run the statement again.
//
// The parser reads the statement a word at a time. A word is a run of characters between blanks; "(", ")"
// and "," are words of their own, and a quoted literal is part of its word exactly as written. The words of
// the statement's own level share out into the clauses by the keywords SELECT, TOP, FROM, WHERE, GROUP BY,
// HAVING, ORDER BY and INTO; the words of a parenthesised sub-select stay in the clause that holds it,
// keywords and all.
//
// Invariants.
//  1. Every clause text is its words as written, each followed by one blank; so a function call has a
//     blank on each side of its parentheses and commas, and so does every select item before its comma.
//  2. A quoted literal comes out as it went in: its blanks, ";", parentheses and length are kept. Outside
//     literals ";" is dropped and line ends, tabs and character 184 count as blanks.
//  3. An INTO clause is dropped.

namespace kelo {

struct StatementClauses {
    QString select;
    QString from;
    QString where;
    QString having;
    QString groupBy;
    QString orderBy;
    /// The number with which the text after TOP begins; 0 without TOP.
    int limit = 0;
    /// The top-level select items in upper case, separated by ";".
    QString fieldsWithDelimiter;
    /// A quote without its partner: it opens no literal, and the parse goes on.
    bool unpairedQuote = false;
};

StatementClauses parseStatement(const QString& statement);

/// The words of a statement as the parser reads them, before they share out into clauses.
struct StatementWords {
    QStringList written;
    bool unpairedQuote = false;
};

StatementWords statementWords(const QString& statement);

/// What the statement is built from besides the clauses.
struct AssemblyOptions {
    QString defaultWhere; ///< joined to the condition with AND
    bool marker = false;  ///< adds the constant column q5marker
    /// For a server, which refuses a HAVING that has neither grouping nor an aggregate to act on.
    bool havingFiltersOutput = false;
};

/// "SELECT [ TOP n ]select , 0 as q5marker FROM … WHERE … GROUP BY … HAVING … ORDER BY …", each part only
/// when its clause is set. A condition that holds OR outside parentheses is put in parentheses when the
/// two conditions are joined, so that the default condition always holds.
///
/// With `havingFiltersOutput`, a HAVING without GROUP BY over a select list without aggregates filters the
/// output columns, as on the local engine: "SELECT [ TOP n ] * FROM ( SELECT … WHERE … ) AS q5having WHERE
/// having ORDER BY …", the order's names without the alias before their point.
QString assembleStatement(const StatementClauses& clauses, const AssemblyOptions& options);

/// Whether the condition holds the word OR outside parentheses and literals.
bool hasTopLevelOr(const QString& condition);

} // namespace kelo
