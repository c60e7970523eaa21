/*
 * Moves row limits in one pass over the tokens of a statement. A stack holds the SELECTs that are
 * still open, each with its parenthesis depth; a TOP is dropped and its number kept on the stack
 * until that SELECT ends at a closing parenthesis, a set operator or the end of the text. Only
 * then is the place of the LIMIT known. Changes are collected by token index and joined into the
 * new text at the very end.
 */
#include "platform/core/sql_row_limit.h"

#include "platform/core/sql_tokens.h"

namespace kelo {
namespace {

using Kind = SqlToken::Kind;

bool isSetOperator(const SqlToken& token) {
    return token.isWord(u"UNION") || token.isWord(u"INTERSECT") || token.isWord(u"EXCEPT");
}

/// The edits, kept by token so that the tokens' positions never shift while they are found.
class Edits {
public:
    // One slot more than there are tokens, so that text can also go after the last one.
    explicit Edits(const std::vector<SqlToken>& tokens)
        : tokens_(tokens), before_(tokens.size() + 1), dropped_(tokens.size()) {}

    void insertBefore(size_t token, const QString& text) { before_[token] += text; }
    void drop(size_t token) { dropped_[token] = true; }

    QString applied() const {
        QString result;
        for (size_t at = 0; at < tokens_.size(); ++at) {
            result += before_[at];
            if (!dropped_[at])
                result += tokens_[at].text;
        }
        return result + before_.back();
    }

private:
    const std::vector<SqlToken>& tokens_;
    std::vector<QString> before_;
    std::vector<bool> dropped_;
};

class RowLimits {
public:
    explicit RowLimits(const std::vector<SqlToken>& tokens) : tokens_(tokens), edits_(tokens) {}

    QString rewritten() {
        for (size_t at = 0; at < tokens_.size(); ++at)
            visit(at);
        while (!selects_.empty())
            close(false);
        return edits_.applied();
    }

private:
    struct Select {
        int depth;
        size_t start;      // the token SELECT
        size_t lastWord;   // its last token that is not blank
        QStringView limit; // the number of its TOP, if it had one
        bool afterSetOperator;
    };

    void visit(size_t at) {
        const SqlToken& token = tokens_[at];
        if (token.is(Kind::Blank))
            return;
        // SELECTs of this depth end here, before the loop below moves `lastWord`; otherwise their
        // LIMIT would land behind the parenthesis or the set operator.
        if (token.isWord(u")")) {
            while (!selects_.empty() && selects_.back().depth == depth_)
                close(false);
            --depth_;
        } else if (isSetOperator(token)) {
            if (!selects_.empty() && selects_.back().depth == depth_)
                close(true);
            setOperatorAt_ = depth_;
        }
        for (Select& select : selects_)
            select.lastWord = at;
        if (token.isWord(u"(")) {
            ++depth_;
        } else if (token.isWord(u"SELECT")) {
            // Only a SELECT at the operator's own depth is an arm. In "UNION (SELECT TOP 5 a FROM
            // t)" it stands one deeper and already has its parentheses, so it gets no second pair.
            selects_.push_back({depth_, at, at, {}, setOperatorAt_ == depth_});
            setOperatorAt_ = -1;
            takeTop(at);
        }
    }

    /// Drops "TOP n" and keeps n, when they follow the SELECT at `at` or its DISTINCT or ALL.
    void takeTop(size_t at) {
        size_t word = nextWord(at);
        if (word < tokens_.size() && (tokens_[word].isWord(u"DISTINCT") || tokens_[word].isWord(u"ALL")))
            word = nextWord(word);
        if (word >= tokens_.size() || !tokens_[word].isWord(u"TOP"))
            return;
        const size_t number = nextWord(word);
        if (number >= tokens_.size() || !isWholeNumber(tokens_[number]))
            return;
        const size_t after = nextWord(number);
        if (after < tokens_.size() && tokens_[after].isWord(u"PERCENT"))
            return;
        // The blanks up to the next word go too: "SELECT TOP 5 a" becomes "SELECT a".
        for (size_t dropped = word; dropped < after; ++dropped)
            edits_.drop(dropped);
        selects_.back().limit = tokens_[number].text;
    }

    static bool isWholeNumber(const SqlToken& token) {
        return token.is(Kind::Number) && !token.text.contains(u'.');
    }

    size_t nextWord(size_t at) const {
        do
            ++at;
        while (at < tokens_.size() && tokens_[at].is(Kind::Blank));
        return at;
    }

    /// Ends the innermost SELECT.
    void close(bool beforeSetOperator) {
        // A copy, because the pop ends the life of the element.
        const Select select = selects_.back();
        selects_.pop_back();
        if (select.limit.isEmpty())
            return;
        const bool armOfSet = beforeSetOperator || select.afterSetOperator;
        // For "SELECT TOP 5 a FROM t UNION SELECT b FROM u" the first arm becomes "(SELECT a FROM
        // t LIMIT 5)". The limit goes right after the last word, ahead of the blanks that follow
        // it.
        edits_.insertBefore(select.lastWord + 1, " LIMIT " + select.limit.toString() + (armOfSet ? ")" : ""));
        if (armOfSet)
            edits_.insertBefore(select.start, "(");
    }

    const std::vector<SqlToken>& tokens_;
    Edits edits_;
    std::vector<Select> selects_;
    int depth_ = 0;
    int setOperatorAt_ = -1; // the depth of a set operator that the next SELECT follows
};

} // namespace

QString topAsLimit(QStringView statement) {
    const std::vector<SqlToken> tokens = sqlTokens(statement);
    return RowLimits(tokens).rewritten();
}

} // namespace kelo
