#include "platform/core/code_page.h"
#include "platform/core/text.h"
#include "platform/expr/registration.h"

namespace kelo {
namespace {

using Text = const QString&;

QString substring(Text text, qint64 start, std::optional<qint64> length) {
    if (start < 1 || start > text.size())
        return {};
    return text.mid(start - 1, std::clamp<qint64>(length.value_or(text.size()), 0, text.size()));
}

QString replicate(Text text, int times) {
    checkTextLength(text.size() * times);
    return text.repeated(times);
}

/// The place of the n-th occurrence, counted from 1; 0 when there is none.
qint64 at(Text wanted, Text text, std::optional<int> occurrence) {
    qsizetype found = -1;
    for (int left = wanted.isEmpty() ? 0 : occurrence.value_or(1); left > 0; --left) {
        if ((found = text.indexOf(wanted, found + 1)) < 0)
            break;
    }
    return found + 1;
}

qint64 atFromRight(Text wanted, Text text, std::optional<int> occurrence) {
    qsizetype found = text.size();
    for (int left = occurrence.value_or(1); left > 0 && found >= 0; --left)
        found = found == 0 ? -1 : text.lastIndexOf(wanted, found - 1);
    return wanted.isEmpty() || found == text.size() ? 0 : found + 1;
}

QString replaced(QString text, Text wanted, std::optional<QString> replacement) {
    if (wanted.isEmpty())
        return text;
    checkTextLength(text.size() + text.count(wanted) * (replacement.value_or("").size() - wanted.size()));
    return text.replace(wanted, replacement.value_or(""));
}

QString translated(Text text, Text from, Text to) {
    QString result;
    for (const QChar character : text) {
        const qsizetype place = from.indexOf(character);
        if (place < to.size())
            result += place < 0 ? character : to[place];
    }
    return result;
}

QString stuffed(Text text, int start, int removed, Text inserted) {
    checkTextLength(text.size() + inserted.size());
    const qsizetype kept = std::max(start, 1) - 1;
    return text.left(kept) + inserted + text.mid(kept + std::max(removed, 0));
}

QString proper(Text text) {
    QString result = lower(text);
    for (qsizetype i = 0; i < result.size(); ++i) {
        if (i == 0 || result[i - 1] == u' ')
            result[i] = upper(result[i]).front();
    }
    return result;
}

QString character(int code) {
    if (code < 0 || code > 255)
        detail::failArgument("CHR", 0);
    return CodePage::standard().character(static_cast<uchar>(code));
}

QStringList words(Text text, const std::optional<QString>& separators) {
    return splitWords(text, separators.value_or(" \t\r\n"));
}

} // namespace

KELO_BUILT_IN("LEN", [](Text text) { return text.size(); });
KELO_BUILT_IN("ALLTRIM", [](Text text) { return trimmed(text); });
KELO_BUILT_IN("LTRIM", [](Text text) { return trimmedLeft(text); });
KELO_BUILT_IN("RTRIM", [](Text text) { return trimmedRight(text); });
KELO_BUILT_IN("TRIM", [](Text text) { return trimmedRight(text); });
KELO_BUILT_IN("UPPER", upper);
KELO_BUILT_IN("LOWER", lower);
KELO_BUILT_IN("PROPER", proper);
KELO_BUILT_IN("LEFT", [](Text text, int length) { return text.left(std::max(length, 0)); });
KELO_BUILT_IN("RIGHT", [](Text text, int length) { return text.right(std::max(length, 0)); });
KELO_BUILT_IN("SUBSTR", substring);
KELO_BUILT_IN("SPACE", [](int length) { return replicate(" ", length); });
KELO_BUILT_IN("REPLICATE", replicate);
KELO_BUILT_IN("AT", at);
KELO_BUILT_IN("ATC",
              [](Text wanted, Text text, std::optional<int> n) { return at(upper(wanted), upper(text), n); });
KELO_BUILT_IN("RAT", atFromRight);
KELO_BUILT_IN("OCCURS", [](Text wanted, Text text) { return wanted.isEmpty() ? 0 : text.count(wanted); });
KELO_BUILT_IN("STRTRAN", replaced);
KELO_BUILT_IN("CHRTRAN", translated);
KELO_BUILT_IN("STUFF", stuffed);
KELO_BUILT_IN("CHR", character);
KELO_BUILT_IN("ASC", [](Text text) { return text.isEmpty() ? 0 : uchar(to1250(text.left(1)).front()); });
KELO_BUILT_IN("ISDIGIT", [](Text text) { return !text.isEmpty() && text.front().isDigit(); });
KELO_BUILT_IN("ISALPHA", [](Text text) { return !text.isEmpty() && text.front().isLetter(); });
KELO_BUILT_IN("LIKE", [](Text pattern, Text text) { return matchesPattern(text, pattern); });
KELO_BUILT_IN("GETWORDCOUNT", [](Text text, std::optional<QString> by) { return words(text, by).size(); });
KELO_BUILT_IN("GETWORDNUM", [](Text text, int number, std::optional<QString> by) {
    return words(text, by).value(qsizetype(number) - 1);
});

} // namespace kelo
