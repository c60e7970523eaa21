#pragma once

#include <QStringList>

namespace kelo {

/// The longest text that an operation will build, so that a runaway script gets an error and no crash.
constexpr qsizetype maxTextLength = 256 * 1024 * 1024;
/// Error 1903 beyond `maxTextLength`.
void checkTextLength(qint64 length);

/// Orders by the bytes of code page 1250, the shorter text padded with blanks: below, at or above 0.
int compareText(QStringView a, QStringView b);

/// The loose comparison: as far as `prefix` reaches. "ABC" equals "AB", and every text equals "".
/// Never use it for a key, a user name or a password.
bool equalsByPrefix(QStringView text, QStringView prefix);
/// The comparison for identity. Only the trailing blanks, with which fields are padded, do not count.
bool equalsExactly(QStringView a, QStringView b);
/// The `$` of expressions: `part` stands somewhere in `text`; an empty part stands nowhere.
bool isFoundIn(QStringView part, QStringView text);
/// For names of tables, fields and the like: case and surrounding blanks do not count.
bool sameName(QStringView a, QStringView b);

// Only the letters of code page 1250 change, so the result always has the same bytes count.
QString upper(QString text);
QString lower(QString text);

// Only blanks are removed; tabs and line ends stay.
QString trimmed(QStringView text);
QString trimmedLeft(QStringView text);
QString trimmedRight(QStringView text);

/// Splits an init string or any other list at each of the separators. A run of separators counts as one and
/// those at the ends are ignored, so no word is empty. The words keep their blanks.
QStringList splitWords(QStringView text, QStringView separators);

/// Whether the whole text matches a pattern with a wildcard for any run and one for any one character.
bool matchesPattern(QStringView text, QStringView pattern, QChar anyRun = u'*', QChar anyOne = u'?');

/// A letter or "_", then letters, digits and "_": safe to put into a statement as a name.
bool isIdentifier(QStringView text);

} // namespace kelo
