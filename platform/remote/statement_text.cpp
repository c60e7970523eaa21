#include "platform/remote/statement_text.h"

#include "platform/core/sql_tokens.h"

#include <algorithm>
#include <vector>

namespace kelo::remote {
namespace {

using Kind = SqlToken::Kind;

/// A token that is not a blank, with where it stands in the statement.
struct Word {
    SqlToken token;
    qsizetype start;

    qsizetype end() const { return start + token.text.size(); }
};

std::vector<Word> wordsOf(QStringView statement) {
    std::vector<Word> words;
    qsizetype at = 0;
    for (const SqlToken& token : sqlTokens(statement)) {
        if (!token.is(Kind::Blank))
            words.push_back({token, at});
        at += token.text.size();
    }
    return words;
}

/// The query of one level of parentheses: where its SELECT stands (-1 before it) and its row limit, if any.
struct Level {
    qsizetype queryStart = -1;
    QString limit;
};

struct Edit {
    qsizetype start;
    qsizetype end;
    QString replacement;
};

} // namespace

MarkedStatement markParameters(QStringView statement) {
    MarkedStatement marked;
    marked.text.reserve(statement.size());
    for (const SqlToken& token : sqlTokens(statement)) {
        if (token.is(Kind::Parameter)) {
            marked.text += u'?';
            marked.parameters << token.text.sliced(1).toString();
            continue;
        }
        if (token.text == u"?")
            marked.parameters << QString();
        marked.text += token.text;
    }
    return marked;
}

QString topToLimit(QStringView statement) {
    std::vector<Word> words = wordsOf(statement);
    while (!words.empty() && words.back().token.text == u";")
        words.pop_back();
    auto isWordAt = [&](size_t index, QStringView word) {
        return index < words.size() && words[index].token.isWord(word);
    };
    std::vector<Edit> edits;
    std::vector<Level> levels(1);

    // The query being read at the innermost level ends before word `closing` (or at the statement's end).
    auto endQuery = [&](size_t closing) {
        Level& level = levels.back();
        if (!level.limit.isEmpty()) {
            const qsizetype end = words[closing - 1].end();
            if (closing < words.size()) {
                const qsizetype parenthesis = words[closing].start;
                edits.push_back({parenthesis, parenthesis, " LIMIT " + level.limit + " "});
            } else {
                edits.push_back({end, end, " LIMIT " + level.limit});
            }
        }
        level.queryStart = -1;
        level.limit.clear();
    };

    for (size_t index = 0; index < words.size(); ++index) {
        const SqlToken& token = words[index].token;
        if (token.text == u"(") {
            levels.emplace_back();
        } else if (token.text == u")") {
            if (levels.size() > 1) {
                endQuery(index);
                levels.pop_back();
            }
        } else if (token.isWord(u"SELECT")) {
            Level& level = levels.back();
            if (level.queryStart < 0)
                level.queryStart = words[index].start;
            size_t top = index + 1;
            if (isWordAt(top, u"DISTINCT") || isWordAt(top, u"ALL"))
                ++top;
            const bool wholeCount = top + 1 < words.size() && words[top + 1].token.is(Kind::Number) &&
                                    !words[top + 1].token.text.contains(u'.');
            if (isWordAt(top, u"TOP") && wholeCount && !isWordAt(top + 2, u"PERCENT") &&
                level.limit.isEmpty()) {
                level.limit = words[top + 1].token.text.toString();
                edits.push_back({words[top].start, words[top + 1].end(), QString()});
                index = top + 1;
            }
        }
    }
    levels.resize(1); // an unclosed parenthesis gets no limit: the server refuses the text anyway
    endQuery(words.size());

    // Applied from the back, so that each edit finds the text before it as it was.
    std::stable_sort(edits.begin(), edits.end(),
                     [](const Edit& left, const Edit& right) { return left.start < right.start; });
    QString result = statement.toString();
    for (auto edit = edits.rbegin(); edit != edits.rend(); ++edit)
        result.replace(edit->start, edit->end - edit->start, edit->replacement);
    return result;
}

} // namespace kelo::remote
