#include "platform/remote/statement_text.h"

#include "platform/core/text.h"

#include <vector>

namespace kelo::remote {
namespace {

bool isWordCharacter(QChar character) {
    return character.isLetterOrNumber() || character == u'_';
}

/// The end of the quoted literal that begins at `start`; `start` itself when its quote is never closed.
qsizetype literalEnd(QStringView text, qsizetype start) {
    const QChar quote = text[start];
    for (qsizetype at = start + 1; at < text.size(); ++at) {
        if (text[at] != quote)
            continue;
        if (at + 1 < text.size() && text[at + 1] == quote)
            ++at;
        else
            return at + 1;
    }
    return start;
}

bool isQuote(QChar character) {
    return character == u'\'' || character == u'"';
}

/// The statement as words, parentheses and single characters, with literals as single tokens.
struct Token {
    qsizetype start;
    qsizetype end;
};

std::vector<Token> tokensOf(QStringView text) {
    std::vector<Token> tokens;
    qsizetype at = 0;
    while (at < text.size()) {
        const QChar character = text[at];
        if (character.isSpace()) {
            ++at;
            continue;
        }
        qsizetype end = at + 1;
        if (isQuote(character)) {
            const qsizetype closing = literalEnd(text, at);
            end = closing > at ? closing : at + 1;
        } else if (isWordCharacter(character)) {
            while (end < text.size() && isWordCharacter(text[end]))
                ++end;
        }
        tokens.push_back({at, end});
        at = end;
    }
    return tokens;
}

bool isWhole(QStringView word) {
    if (word.isEmpty())
        return false;
    for (const QChar character : word) {
        if (!character.isDigit())
            return false;
    }
    return true;
}

} // namespace

MarkedStatement markParameters(QStringView statement) {
    MarkedStatement marked;
    marked.text.reserve(statement.size());
    qsizetype at = 0;
    while (at < statement.size()) {
        const QChar character = statement[at];
        if (isQuote(character)) {
            const qsizetype end = std::max(literalEnd(statement, at), at + 1);
            marked.text += statement.mid(at, end - at);
            at = end;
        } else if (character == u'?') {
            qsizetype end = at + 1;
            while (end < statement.size() && (isWordCharacter(statement[end]) ||
                                              (statement[end] == u'.' && end + 1 < statement.size() &&
                                               isWordCharacter(statement[end + 1]))))
                ++end;
            marked.text += u'?';
            marked.parameters << statement.mid(at + 1, end - at - 1).toString();
            at = end;
        } else {
            marked.text += character;
            ++at;
        }
    }
    return marked;
}

QString topToLimit(QStringView statement) {
    const std::vector<Token> tokens = tokensOf(statement);
    auto word = [&](size_t index) {
        return index < tokens.size()
                   ? statement.mid(tokens[index].start, tokens[index].end - tokens[index].start)
                   : QStringView();
    };
    struct Edit {
        qsizetype start;
        qsizetype end;
        QString replacement;
    };
    std::vector<Edit> edits;
    std::vector<QString> limits{QString()}; // per level of parentheses
    for (size_t index = 0; index < tokens.size(); ++index) {
        const QStringView current = word(index);
        if (current == u"(") {
            limits.emplace_back();
        } else if (current == u")") {
            if (limits.size() > 1) {
                if (!limits.back().isEmpty())
                    edits.push_back(
                        {tokens[index].start, tokens[index].start, " LIMIT " + limits.back() + " "});
                limits.pop_back();
            }
        } else if (sameName(current, u"SELECT")) {
            size_t top = index + 1;
            if (sameName(word(top), u"DISTINCT") || sameName(word(top), u"ALL"))
                ++top;
            if (sameName(word(top), u"TOP") && isWhole(word(top + 1)) &&
                !sameName(word(top + 2), u"PERCENT") && limits.back().isEmpty()) {
                limits.back() = word(top + 1).toString();
                edits.push_back({tokens[top].start, tokens[top + 1].end, QString()});
                index = top + 1;
            }
        }
    }
    if (!limits.front().isEmpty()) {
        qsizetype end = statement.size();
        while (end > 0 && (statement[end - 1].isSpace() || statement[end - 1] == u';'))
            --end;
        edits.push_back({end, end, " LIMIT " + limits.front()});
    }
    QString result = statement.toString();
    for (auto edit = edits.rbegin(); edit != edits.rend(); ++edit)
        result.replace(edit->start, edit->end - edit->start, edit->replacement);
    return result;
}

} // namespace kelo::remote
