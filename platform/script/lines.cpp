/*
 * Splits program text into physical lines once, then hands them out through one counter that both
 * reading methods advance. nextStatement builds a statement from as many raw lines as it needs,
 * and a caller may take untouched lines with nextRawLine between two statements.
 */
#include "platform/script/lines.h"

namespace kelo::script {
namespace {

// After one of these a [ is an index, as in a[1]; anywhere else it opens a text, as in [abc].
bool endsOperand(QChar character) {
    return character.isLetterOrNumber() || QStringView(u"_)]").contains(character);
}

/// Up to the first && that is not inside a text.
QStringView withoutComment(QStringView line) {
    QChar closing;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar character = line[i];
        if (!closing.isNull())
            closing = character == closing ? QChar() : closing;
        else if (character == u'"' || character == u'\'')
            closing = character;
        else if (character == u'[' && (i == 0 || !endsOperand(line[i - 1])))
            closing = u']';
        else if (line.sliced(i).startsWith(u"&&"))
            return line.first(i);
    }
    return line;
}

} // namespace

LineReader::LineReader(QString text) {
    // Old editors leave a byte-order mark at the start of a file, or Ctrl+Z at its end.
    if (text.startsWith(QChar::ByteOrderMark))
        text.remove(0, 1);
    if (text.endsWith(u'\x1a'))
        text.chop(1);
    // The pair goes first, or each \r\n would become two line breaks and upset the line numbers.
    lines_ = text.replace("\r\n", "\n").replace(u'\r', u'\n').split(u'\n');
}

std::optional<Line> LineReader::nextStatement() {
    Line line;
    while (const std::optional<QString> raw = nextRawLine()) {
        const QStringView code = withoutComment(*raw).trimmed();
        // Only before a statement begins are empty and * lines skipped; an empty line after a
        // continuation ends the statement.
        if (line.text.isEmpty()) {
            if (code.isEmpty() || code.startsWith(u'*'))
                continue;
            // taken_ already counts the line just read, so numbers start at 1.
            line.number = taken_;
        }
        line.text += code;
        if (!code.endsWith(u';'))
            break;
        // The semicolon becomes a blank, which keeps the trimmed lines apart: "a;" and "b" join as
        // "a b".
        line.text.back() = u' ';
    }
    return line.text.isEmpty() ? std::nullopt : std::optional(line);
}

std::optional<QString> LineReader::nextRawLine() {
    return taken_ < lines_.size() ? std::optional(lines_.at(taken_++)) : std::nullopt;
}

} // namespace kelo::script
