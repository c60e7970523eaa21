#pragma once

#include "platform/core/value.h"

namespace kelo {

struct Token {
    enum class Kind {
        End,
        Word,    ///< a name or a keyword; .AND., .OR. and .NOT. arrive as AND, OR and NOT
        Literal, ///< 1.5, 0x1F, $2.50, 'a''b', "a", [a], .T., .F., .NULL., {^2024-03-07}, {}
        Symbol,  ///< an operator or a mark; the two-character ones are == != <> <= >= ** ->
        Invalid, ///< an unclosed text, an impossible date
    };
    Kind kind = Kind::End;
    QString text; ///< as written
    Value value;  ///< of a literal
    qsizetype offset = 0;
};

/// The tokens of one statement or expression, read as they are asked for, so that a command can also take
/// a raw word. A copy is a bookmark. Line ends count as blanks; comments are the statement reader's matter.
class Tokens {
public:
    explicit Tokens(QString source);

    const Token& peek() const { return next_; }
    Token take();
    bool atEnd() const { return next_.kind == Token::Kind::End; }

    /// Whether the next token is this keyword (in any case) or symbol.
    bool at(const char* spelling) const;
    bool accept(const char* spelling);
    void expect(const char* spelling);
    QString expectWord();
    void expectEnd() const;

    /// The text up to the next blank or one of `stops`, whatever its characters: a file name.
    QString takeRaw(QStringView stops = {});
    /// All that is left, trimmed.
    QString takeRest();
    /// The source from an earlier token's offset to the end of the last token taken.
    QString textFrom(qsizetype offset) const;

    /// A syntax error that quotes the text at the next token.
    [[noreturn]] void fail(const QString& problem = {}) const;

private:
    void scanFrom(qsizetype offset);

    QString source_;
    Token next_;
    qsizetype nextEnd_ = 0;
    qsizetype takenEnd_ = 0;
};

} // namespace kelo
