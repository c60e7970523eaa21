/*
 * Compares, trims, splits and matches text. Ordering and the change of case go through the
 * standard code page; equality, search and patterns look at the characters themselves, and only
 * the comparison of names ignores case. The trimming helpers work on views, and a string is made
 * only for the result that leaves.
 */
#include "platform/core/text.h"

#include "platform/core/code_page.h"
#include "platform/core/error.h"

#include <algorithm>

namespace kelo {
namespace {

/// Characters outside the code page come after all of its own.
int rankOf(QChar character) {
    // `byte` is negative for a character outside the page; U+0416 then ranks 256 + 1046 = 1302.
    const int byte = CodePage::standard().byte(character);
    return byte >= 0 ? byte : 256 + character.unicode();
}

template <typename Change>
QString withCaseChanged(QString text, Change change) {
    const CodePage& page = CodePage::standard();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar changed = change(text.at(i));
        // A letter whose other case is missing from the page stays: "µ" has a byte in code page
        // 1250, but its capital, a Greek letter, has none.
        if (changed != text.at(i) && page.byte(changed) >= 0)
            text[i] = changed;
    }
    return text;
}

QStringView withoutLeadingBlanks(QStringView text) {
    while (text.startsWith(u' '))
        text = text.sliced(1);
    return text;
}

QStringView withoutTrailingBlanks(QStringView text) {
    while (!text.isEmpty() && text.back() == u' ')
        text.chop(1);
    return text;
}

} // namespace

void checkTextLength(qint64 length) {
    if (length > maxTextLength)
        throw Error(errors::textTooLong, "Tekst je predug.");
}

int compareText(QStringView a, QStringView b) {
    // Runs to the longer length with blanks for the missing part: "AB" equals "AB" with blanks
    // behind it, yet comes after "AB" with a tab, since the blank is 32 and the tab 9.
    for (qsizetype i = 0, length = std::max(a.size(), b.size()); i < length; ++i) {
        const QChar x = i < a.size() ? a[i] : u' ';
        const QChar y = i < b.size() ? b[i] : u' ';
        if (x != y)
            return rankOf(x) < rankOf(y) ? -1 : 1;
    }
    return 0;
}

bool equalsByPrefix(QStringView text, QStringView prefix) {
    return text.startsWith(prefix);
}

bool equalsExactly(QStringView a, QStringView b) {
    return withoutTrailingBlanks(a) == withoutTrailingBlanks(b);
}

bool isFoundIn(QStringView part, QStringView text) {
    // `contains` finds an empty part in any text, hence the test before it.
    return !part.isEmpty() && text.contains(part);
}

bool sameName(QStringView a, QStringView b) {
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

QString upper(QString text) {
    return withCaseChanged(std::move(text), [](QChar character) { return character.toUpper(); });
}

QString lower(QString text) {
    return withCaseChanged(std::move(text), [](QChar character) { return character.toLower(); });
}

QString trimmed(QStringView text) {
    return withoutTrailingBlanks(withoutLeadingBlanks(text)).toString();
}

QString trimmedLeft(QStringView text) {
    return withoutLeadingBlanks(text).toString();
}

QString trimmedRight(QStringView text) {
    return withoutTrailingBlanks(text).toString();
}

QStringList splitWords(QStringView text, QStringView separators) {
    QStringList words;
    qsizetype start = 0;
    // The end of the text counts as one more separator, so that the last word is taken as well. In
    // "a;;b" the second ";" finds `i` equal to `start` and adds nothing.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !separators.contains(text[i]))
            continue;
        if (i > start)
            words.append(text.sliced(start, i - start).toString());
        start = i + 1;
    }
    return words;
}

bool matchesPattern(QStringView text, QStringView pattern, QChar anyRun, QChar anyOne) {
    // Only the latest run ever needs to grow, so there is no recursion and no exponential case.
    qsizetype inText = 0;
    qsizetype inPattern = 0;
    qsizetype afterRun = -1;
    qsizetype runEnd = 0;
    while (inText < text.size()) {
        const bool more = inPattern < pattern.size();
        if (more && pattern[inPattern] == anyRun) {
            afterRun = ++inPattern;
            runEnd = inText;
        } else if (more && (pattern[inPattern] == anyOne || pattern[inPattern] == text[inText])) {
            ++inPattern;
            ++inText;
        } else if (afterRun >= 0) {
            // On a mismatch the latest run swallows one character more and the pattern resumes
            // behind it. With "abcbd" and "a*bd" the run grows from nothing to "b" and "bc", then
            // "bd" fits.
            inPattern = afterRun;
            inText = ++runEnd;
        } else {
            return false;
        }
    }
    // What is left of the pattern has to match nothing: "ab" fits "ab**" but not "ab?".
    return std::all_of(pattern.begin() + inPattern, pattern.end(), [&](QChar c) { return c == anyRun; });
}

bool isIdentifier(QStringView text) {
    return !text.isEmpty() && !text.front().isNumber() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber() || c == u'_'; });
}

} // namespace kelo
