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

/// The number of characters of a text.
KELO_BUILT_IN("LEN", [](Text text) { return text.size(); });
/// A text without leading and trailing blanks.
KELO_BUILT_IN("ALLTRIM", [](Text text) { return trimmed(text); });
/// A text without leading blanks.
KELO_BUILT_IN("LTRIM", [](Text text) { return trimmedLeft(text); });
/// A text without trailing blanks.
KELO_BUILT_IN("RTRIM", [](Text text) { return trimmedRight(text); });
/// A text without trailing blanks, as RTRIM.
KELO_BUILT_IN("TRIM", [](Text text) { return trimmedRight(text); });
/// A text in upper case, by code page 1250.
KELO_BUILT_IN("UPPER", upper);
/// A text in lower case, by code page 1250.
KELO_BUILT_IN("LOWER", lower);
/// A text in lower case with each word's first letter in upper case.
KELO_BUILT_IN("PROPER", proper);
/// The first characters of a text.
KELO_BUILT_IN("LEFT", [](Text text, int length) { return text.left(std::max(length, 0)); });
/// The last characters of a text.
KELO_BUILT_IN("RIGHT", [](Text text, int length) { return text.right(std::max(length, 0)); });
/// Part of a text, from a place counted from 1, to its end or for a length.
KELO_BUILT_IN("SUBSTR", substring);
/// A text of that many blanks.
KELO_BUILT_IN("SPACE", [](int length) { return replicate(" ", length); });
/// A text repeated a number of times.
KELO_BUILT_IN("REPLICATE", replicate);
/// The place, from 1, of the n-th occurrence of one text in another, or 0.
KELO_BUILT_IN("AT", at);
/// AT without regard to case.
KELO_BUILT_IN("ATC",
              [](Text wanted, Text text, std::optional<int> n) { return at(upper(wanted), upper(text), n); });
/// The place, from 1, of the n-th occurrence of one text in another counted from the right, or 0.
KELO_BUILT_IN("RAT", atFromRight);
/// How often one text occurs in another.
KELO_BUILT_IN("OCCURS", [](Text wanted, Text text) { return wanted.isEmpty() ? 0 : text.count(wanted); });
/// A text with the occurrences of one text replaced by another.
KELO_BUILT_IN("STRTRAN", replaced);
/// A text with each character of one list replaced by the character at the same place in another, or removed.
KELO_BUILT_IN("CHRTRAN", translated);
/// A text with some characters from a place replaced by another text.
KELO_BUILT_IN("STUFF", stuffed);
/// The character of a code, 0 to 255, of code page 1250.
KELO_BUILT_IN("CHR", character);
/// The code page 1250 code of a text's first character, or 0.
KELO_BUILT_IN("ASC", [](Text text) { return text.isEmpty() ? 0 : uchar(to1250(text.left(1)).front()); });
/// Whether a text begins with a digit.
KELO_BUILT_IN("ISDIGIT", [](Text text) { return !text.isEmpty() && text.front().isDigit(); });
/// Whether a text begins with a letter.
KELO_BUILT_IN("ISALPHA", [](Text text) { return !text.isEmpty() && text.front().isLetter(); });
/// Whether a text matches a pattern in which "*" stands for any characters and "?" for one.
KELO_BUILT_IN("LIKE", [](Text pattern, Text text) { return matchesPattern(text, pattern); });
/// The number of words of a text, separated by blanks or by the characters given.
KELO_BUILT_IN("GETWORDCOUNT", [](Text text, std::optional<QString> by) { return words(text, by).size(); });
/// The n-th word of a text, separated by blanks or by the characters given.
KELO_BUILT_IN("GETWORDNUM", [](Text text, int number, std::optional<QString> by) {
    return words(text, by).value(qsizetype(number) - 1);
});

} // namespace kelo
