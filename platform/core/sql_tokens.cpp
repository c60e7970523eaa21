/*
 * Cuts SQL text into tokens from left to right. The first character decides the kind, a helper for
 * that kind finds the end, and the next token starts there; since every token has at least one
 * character, the loop moves on and no character is lost. The tokens are views into the caller's
 * text. Rewriting outside literals walks the same tokens and hands over the stretches between the
 * literals.
 */
#include "platform/core/sql_tokens.h"

namespace kelo {
namespace {

using Kind = SqlToken::Kind;

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

bool startsName(QChar c) {
    return c.isLetter() || c == u'_' || c == u'#' || c == u'@';
}

bool continuesName(QChar c) {
    return startsName(c) || c.isDigit() || c == u'$';
}

// ASCII digits only, unlike `QChar::isDigit` in names, which takes the digits of other scripts as
// well.
bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

/// Where the literal that opens at `start` ends, past its closing quote; `start` when it is never closed.
qsizetype literalEnd(QStringView text, qsizetype start) {
    // In `'it''s'` the quotes at 3 and 4 are skipped as a pair and the one at 6 closes, which
    // gives 7.
    const QChar quote = text[start];
    for (qsizetype at = start + 1; at < text.size(); ++at) {
        if (text[at] != quote)
            continue;
        if (at + 1 < text.size() && text[at + 1] == quote)
            ++at; // a doubled quote stands for itself
        else
            return at + 1;
    }
    return start;
}

qsizetype runEnd(QStringView text, qsizetype at, bool (*belongs)(QChar)) {
    while (at < text.size() && belongs(text[at]))
        ++at;
    return at;
}

/// A "!" joins a database and its table, and is part of "!=" everywhere else.
qsizetype nameEnd(QStringView text, qsizetype start) {
    qsizetype end = runEnd(text, start + 1, continuesName);
    // `a!b` is read on past the mark, while in `a!=b` the "=" starts no name, so the name ends at
    // `a` and "!=" is left for the operator.
    while (end + 1 < text.size() && text[end] == u'!' && startsName(text[end + 1]))
        end = runEnd(text, end + 2, continuesName);
    return end;
}

qsizetype numberEnd(QStringView text, qsizetype start) {
    qsizetype end = runEnd(text, start, isDigit);
    // The point counts only with a digit behind it: `1.5` is one number, `1.` a number and an
    // operator.
    if (end + 1 < text.size() && text[end] == u'.' && isDigit(text[end + 1]))
        end = runEnd(text, end + 1, isDigit);
    return end;
}

qsizetype parameterEnd(QStringView text, qsizetype start) {
    qsizetype end = start + 1;
    // In `?a.b` the first turn stops at 2 and steps over the point, and the second ends at 4. A
    // point without a name behind it stays outside.
    while (end < text.size() && startsName(text[end])) {
        end = nameEnd(text, end);
        if (end + 1 < text.size() && text[end] == u'.' && startsName(text[end + 1]))
            ++end;
    }
    return end;
}

qsizetype operatorEnd(QStringView text, qsizetype start) {
    static const QStringView pairs[] = {u"||", u"<=", u">=", u"<>", u"!=", u"=="};
    // `mid` shortens itself at the end of the text, where `sliced` would go out of range.
    const QStringView rest = text.mid(start, 2);
    for (const QStringView pair : pairs)
        if (rest == pair)
            return start + 2;
    return start + 1;
}

SqlToken next(QStringView text, qsizetype start) {
    const QChar c = text[start];
    const auto token = [&](Kind kind, qsizetype end) {
        return SqlToken{kind, text.sliced(start, end - start)};
    };
    if (isBlank(c))
        return token(Kind::Blank, runEnd(text, start, isBlank));
    if (c == u'\'' || c == u'"') {
        const qsizetype end = literalEnd(text, start);
        return end > start ? token(Kind::Literal, end) : token(Kind::Operator, start + 1);
    }
    if (startsName(c))
        return token(Kind::Name, nameEnd(text, start));
    if (isDigit(c))
        return token(Kind::Number, numberEnd(text, start));
    if (c == u'?' && start + 1 < text.size() && startsName(text[start + 1]))
        return token(Kind::Parameter, parameterEnd(text, start));
    return token(Kind::Operator, operatorEnd(text, start));
}

} // namespace

bool SqlToken::isWord(QStringView word) const {
    return (kind == Kind::Name || kind == Kind::Operator) && text.compare(word, Qt::CaseInsensitive) == 0;
}

std::vector<SqlToken> sqlTokens(QStringView text) {
    std::vector<SqlToken> tokens;
    for (qsizetype at = 0; at < text.size(); at += tokens.back().text.size())
        tokens.push_back(next(text, at));
    return tokens;
}

QString rewriteOutsideLiterals(QStringView text, const std::function<QString(QStringView)>& rewrite) {
    // Only a quote opens a literal: most statements have none, and need no tokens.
    if (!text.contains(u'\'') && !text.contains(u'"'))
        return rewrite(text);
    QString result;
    result.reserve(text.size());
    qsizetype runStart = 0;
    qsizetype at = 0;
    for (const SqlToken& token : sqlTokens(text)) {
        if (token.is(Kind::Literal)) {
            // The run may be empty, as when the text opens with a literal, so `rewrite` must cope
            // with an empty view.
            result += rewrite(text.sliced(runStart, at - runStart));
            result += token.text;
            runStart = at + token.text.size();
        }
        at += token.text.size();
    }
    result += rewrite(text.sliced(runStart));
    return result;
}

} // namespace kelo
