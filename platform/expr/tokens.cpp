/*
 * Splits source text into tokens on demand, always holding one token of lookahead. `Tokens` skips
 * blanks and has a `Scanner` read a single token from the remaining text, then remembers where
 * that token ends, so taking it scans the next. Malformed literals become Invalid tokens instead
 * of errors, which lets a command reread the same place as raw text. Parsers raise the syntax
 * error themselves through `fail` or the `expect` methods.
 */
#include "platform/expr/tokens.h"

#include "platform/core/format.h"

namespace kelo {
namespace {

using Kind = Token::Kind;

bool isWordCharacter(QChar character) {
    return character.isLetterOrNumber() || character == u'_';
}

// ASCII digits only; digits of other scripts count as word characters.
bool isDigit(QChar character) {
    return character >= u'0' && character <= u'9';
}

/// Reads the one token at the start of a text that is not empty and does not begin with a blank.
class Scanner {
public:
    explicit Scanner(QStringView text) : text_(text) {}

    /// A bracket is a subscript when it follows an operand directly, and otherwise opens a text.
    Token scan(bool afterOperand) {
        const QChar first = at(0);
        // Digits are word characters too, so numbers must be tried before words: 1abc gives the
        // number 1 and then the word abc. A dot without a digit after it is left for `dotted`.
        if (isDigit(first) || (first == u'.' && isDigit(at(1))))
            return number(0);
        if (first == u'$' && isDigit(at(1)))
            return number(1);
        if (isWordCharacter(first))
            return token(Kind::Word, endOf(0, isWordCharacter));
        if (first == u'\'' || first == u'"')
            return quoted(first);
        if (first == u'[' && !afterOperand)
            return quoted(u']');
        if (first == u'{')
            return date();
        return first == u'.' ? dotted() : symbol();
    }

    // Meaningful after `scan`, which sets it along with the token.
    qsizetype length() const { return length_; }

private:
    // Past the end this gives a null character, which neither character test accepts, so `endOf`
    // stops there without a bounds check of its own.
    QChar at(qsizetype position) const { return position < text_.size() ? text_[position] : QChar(); }

    qsizetype endOf(qsizetype position, bool (*belongs)(QChar)) const {
        while (belongs(at(position)))
            ++position;
        return position;
    }

    Token token(Kind kind, qsizetype length, Value value = {}) {
        length_ = length;
        return {kind, text_.first(length).toString(), std::move(value)};
    }

    // `start` is 1 for a currency amount, to step over the $ sign, which still belongs to the
    // token's text and length.
    Token number(qsizetype start) {
        if (text_.startsWith(u"0x", Qt::CaseInsensitive)) {
            // Takes the whole run of word characters, so 0x1F gives 31, while 0x1G is one Invalid
            // token rather than a number followed by a word. No digits, or more than 64 bits, is
            // Invalid as well.
            const qsizetype end = endOf(2, isWordCharacter);
            bool valid = false;
            const qulonglong whole = text_.sliced(2, end - 2).toULongLong(&valid, 16);
            return token(valid ? Kind::Literal : Kind::Invalid, end, whole);
        }
        qsizetype end = endOf(start, isDigit);
        if (at(end) == u'.' && !at(end + 1).isLetter()) // not 1.AND.
            end = endOf(end + 1, isDigit);
        // In 2E-3 the exponent digits start at index 3. Without a digit there, as in 2E or 2E+x,
        // the E is not part of the number and starts the next token.
        const qsizetype exponent = end + (at(end + 1) == u'-' || at(end + 1) == u'+' ? 2 : 1);
        if (at(end).toUpper() == u'E' && isDigit(at(exponent)))
            end = endOf(exponent, isDigit);
        try {
            const Decimal number = Decimal::parseLeading(text_.sliced(start, end - start));
            return token(Kind::Literal, end, start > 0 ? Value::currency(number) : Value(number));
        } catch (const Error&) {
            return token(Kind::Invalid, end);
        }
    }

    Token quoted(QChar closing) {
        QString content;
        for (qsizetype i = 1; i < text_.size(); ++i) {
            // In a quoted text a doubled quote stands for one: for 'a''b' the index moves to the
            // second quote, which is then appended. At a single quote the index has already passed
            // the end, hence the length i; a bracket text has no such escape and ends at i + 1.
            if (text_[i] == closing && (closing == u']' || at(++i) != closing))
                return token(Kind::Literal, closing == u']' ? i + 1 : i, content);
            content += text_[i];
        }
        return token(Kind::Invalid, text_.size());
    }

    Token date() {
        const qsizetype end = text_.indexOf(u'}');
        if (end < 0)
            return token(Kind::Invalid, text_.size());
        const QStringView inner = text_.sliced(1, end - 1).trimmed();
        // A fixed order of year, month and day, so a literal means the same whatever the session's
        // date settings are.
        const Settings strict{.dateOrder = DateOrder::YearMonthDay};
        const std::optional<DateTime> moment = parseDateTime(inner, strict);
        // Without the ^ mark only an empty moment is accepted, as in {}.
        if (!moment || (!moment->isEmpty() && !inner.startsWith(u'^')))
            return token(Kind::Invalid, end + 1);
        // A colon, or a text that does not parse as a date alone, keeps the time; otherwise the
        // literal is a plain date.
        if (inner.contains(u':') || !parseDate(inner, strict))
            return token(Kind::Literal, end + 1, *moment);
        return token(Kind::Literal, end + 1, moment->date());
    }

    Token dotted() {
        const qsizetype end = endOf(1, isWordCharacter);
        // Without a closing dot the word stays empty and the dot becomes a symbol, as in a member
        // access such as .Name.
        const QString word = at(end) == u'.' ? text_.sliced(1, end - 1).toString().toUpper() : QString();
        if (word == u'T' || word == u'F')
            return token(Kind::Literal, end + 1, word == u'T');
        if (word == "NULL")
            return token(Kind::Literal, end + 1, Value::null());
        if (word != "AND" && word != "OR" && word != "NOT")
            return symbol();
        // Built by hand because the text must lose its dots: `at("AND")` then matches both AND and
        // .AND.
        length_ = end + 1;
        return {Kind::Word, word};
    }

    Token symbol() {
        // Pairs go before single characters, or <= would arrive as < and =.
        for (const char16_t* pair : {u"==", u"!=", u"<>", u"<=", u">=", u"**", u"->"}) {
            if (text_.startsWith(QStringView(pair)))
                return token(Kind::Symbol, 2);
        }
        return token(Kind::Symbol, 1);
    }

    QStringView text_;
    qsizetype length_ = 0;
};

} // namespace

Tokens::Tokens(QString source) : source_(std::move(source)) {
    scanFrom(0);
}

// `takenEnd_` is where the last taken token stopped, before any blanks; `nextEnd_` is where the
// lookahead stops.
void Tokens::scanFrom(qsizetype offset) {
    takenEnd_ = offset;
    while (offset < source_.size() && source_.at(offset).isSpace())
        ++offset;
    nextEnd_ = offset;
    next_ = {};
    if (offset < source_.size()) {
        const QChar before = offset > 0 ? source_.at(offset - 1) : QChar();
        Scanner scanner(QStringView(source_).sliced(offset));
        // Only the character directly before counts: a[1] has a subscript, while in a [1] the
        // blank makes it a text.
        next_ = scanner.scan(isWordCharacter(before) || before == u')' || before == u']');
        nextEnd_ += scanner.length();
    }
    next_.offset = offset;
}

Token Tokens::take() {
    Token taken = std::move(next_);
    // Taking at the end keeps `takenEnd_` where it was, so trailing blanks stay out of `textFrom`,
    // and further calls return End again.
    scanFrom(taken.kind == Kind::End ? takenEnd_ : nextEnd_);
    return taken;
}

bool Tokens::at(const char* spelling) const {
    return (next_.kind == Kind::Word || next_.kind == Kind::Symbol) &&
           next_.text.compare(QLatin1String(spelling), Qt::CaseInsensitive) == 0;
}

bool Tokens::accept(const char* spelling) {
    if (!at(spelling))
        return false;
    take();
    return true;
}

void Tokens::expect(const char* spelling) {
    if (!accept(spelling))
        fail(QString("očekuje se %1").arg(spelling));
}

QString Tokens::expectWord() {
    if (next_.kind != Kind::Word)
        fail("očekuje se ime");
    return take().text;
}

void Tokens::expectEnd() const {
    if (!atEnd())
        fail();
}

QString Tokens::takeRaw(QStringView stops) {
    // Starts again from the lookahead's first character and ignores how it was scanned. The stop
    // character is not consumed; if it comes first, the result is empty and nothing advances.
    const qsizetype start = next_.offset;
    qsizetype end = start;
    while (end < source_.size() && !source_.at(end).isSpace() && !stops.contains(source_.at(end)))
        ++end;
    scanFrom(end);
    return source_.sliced(start, end - start);
}

QString Tokens::takeRest() {
    const QString rest = source_.sliced(next_.offset).trimmed();
    scanFrom(source_.size());
    return rest;
}

QString Tokens::textFrom(qsizetype offset) const {
    // A token that was only peeked at can begin after `takenEnd_`: in "a + b" with a taken, the
    // offset 2 gives 1 - 2 = -1. `mid` reads -1 as "to the end", so it is raised to 0.
    return source_.mid(offset, std::max<qsizetype>(takenEnd_ - offset, 0));
}

void Tokens::fail(const QString& problem) const {
    constexpr qsizetype quotedLength = 30;
    // Quotes at most 30 characters of the source, starting at the token that was not accepted.
    const QString place =
        atEnd() ? "na kraju" : QString("kod \"%1\"").arg(source_.mid(next_.offset, quotedLength));
    throw Error(errors::syntax,
                "Sintaksna greška " + place + (problem.isEmpty() ? "" : ": " + problem) + u'.');
}

} // namespace kelo
