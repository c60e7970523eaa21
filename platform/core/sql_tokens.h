#pragma once

#include <QString>

#include <functional>
#include <vector>

// The words of SQL text, as every rewrite of statements sees them: the dialect rewrite, the removal of the
// database prefixes, the statement parser of the data cursor, and the parameters and row limits of the
// statements that go to a server.
//
// Terms
//   literal    text between two equal quotes, ' or "; the quote written twice stands for itself inside.
//              A double-quoted one is a name on the servers and a text on the local engine; either way it
//              is data that no rewrite may touch.
//   name       a letter or "_", "#" or "@", then letters, digits and "_", "#", "@", "$"; a "!" between two
//              such runs joins them, so a table with its database prefix ("korvel!tar2002") is one name,
//              and so is a temporary table ("##tmprecordid"). A "." is an operator of its own.
//   number     digits, with a "." and more digits.
//   parameter  "?" and the name that follows it, with its "." parts ("?oreferenca.sifra").
//   blank      a run of blanks, tabs and line ends.
//   operator   any other character, or one of "||", "<=", ">=", "<>", "!=", "==".
//
// Invariants
//   1. The tokens cover the text: their texts, joined in order, give it back character for character.
//   2. A quote without its partner opens no literal: it is an operator of one character, and the text
//      after it is read as if it were not there.
//   3. Nothing is cut: a literal or a name may be as long as the text.

namespace kelo {

struct SqlToken {
    enum class Kind { Blank, Literal, Name, Number, Parameter, Operator };
    Kind kind;
    QStringView text;

    bool is(Kind wanted) const { return kind == wanted; }
    /// A name or operator that equals `word` in any case.
    bool isWord(QStringView word) const;
};

/// The views point into `text`, which must outlive them.
std::vector<SqlToken> sqlTokens(QStringView text);

/// The text with each run of tokens between the literals passed through `rewrite`; the literals stay as
/// they stand. A rewrite sees no literal, so nothing that it replaces reaches into one.
QString rewriteOutsideLiterals(QStringView text, const std::function<QString(QStringView)>& rewrite);

} // namespace kelo
