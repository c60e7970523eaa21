/*
 * Builds text from literal lines and embedded expressions. parseText reads the target and options,
 * then takes the raw lines up to ENDTEXT while still parsing; the step it returns merges and
 * assigns them anew on every run.
 */
#include "platform/core/format.h"
#include "platform/core/text.h"
#include "platform/expr/session.h"
#include "platform/script/parser.h"
#include "platform/script/script.h"

namespace kelo {

QString mergeText(const QString& text) {
    constexpr QStringView opening = u"<<";
    constexpr QStringView closing = u">>";
    QString merged;
    qsizetype done = 0;
    for (;;) {
        // In "a<<1+1>>b" start is 1, inner 3 and end 6, so "1+1" is evaluated and done becomes 8.
        // The search goes on in the source text, so marks inside a value are not expanded.
        const qsizetype start = text.indexOf(opening, done);
        const qsizetype inner = start + opening.size();
        const qsizetype end = start < 0 ? -1 : text.indexOf(closing, inner);
        // An opening mark that is never closed stays in the text as written.
        if (end < 0)
            return merged + text.sliced(done);
        merged += text.sliced(done, start - done);
        merged += displayText(evaluate(text.sliced(inner, end - inner)), settings());
        checkTextLength(merged.size());
        done = end + closing.size();
    }
}

/// A text with each expression between << and >> replaced by its value.
KELO_BUILT_IN("TEXTMERGE", mergeText);

namespace script {
namespace {

struct TextOptions {
    bool additive = false;
    bool merges = false;
};

TextOptions parseTextOptions(Tokens& tokens) {
    TextOptions options;
    while (!tokens.atEnd()) {
        if (tokens.accept("ADDITIVE"))
            options.additive = true;
        else if (tokens.accept("TEXTMERGE"))
            options.merges = true;
        else
            tokens.expect("NOSHOW");
    }
    return options;
}

QString readTextLines(Parser& parser) {
    QStringList lines;
    while (const std::optional<QString> line = parser.nextRawLine()) {
        // ENDTEXT may be indented or followed by a && comment. Other lines are kept untrimmed,
        // with no line break after the last.
        if (sameName(line->section("&&", 0, 0).trimmed(), u"ENDTEXT"))
            return lines.join("\r\n");
        lines.append(*line);
    }
    Parser::failUnclosed(parser.line(), "ENDTEXT");
}

} // namespace

Step parseText(Parser& parser) {
    parser.tokens().expect("TO");
    const Expression target = Expression::parseTarget(parser.tokens());
    const TextOptions options = parseTextOptions(parser.tokens());
    return [target, options, lines = readTextLines(parser)] {
        const Value text = options.merges ? mergeText(lines) : lines;
        // Merging comes first, so an embedded expression that changes the target does so before
        // its old value is read.
        target.assign(options.additive ? applyOperator(Operator::Add, target.evaluate(), text) : text);
        return Flow::Next;
    };
}

} // namespace script
} // namespace kelo
