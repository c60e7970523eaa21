#pragma once

#include <QString>

// The column set-up of the data-grid wrapper: entries separated by ";", each of seven fields separated by
// "#": visibility (".T." or ".F."), key, caption, width in pixels, aggregate code, total prefix and display
// format. A run of separators counts as one and those at the ends are ignored, so an empty field lets the
// following ones move forward; the writers of set-ups therefore never leave the last two empty.

namespace kelo::jgrid_setup {

struct ColumnSetup {
    QString visibility;
    QString key;
    QString caption;
    QString width;
    QString aggregate;
    QString prefix;
    QString format;
};

/// The fields of one entry; those that it lacks are empty.
ColumnSetup readEntry(const QString& entry);
/// The entries of a set-up.
QStringList entriesOf(const QString& setup);

/// Whether a visibility field shows its column: trimmed, it begins with ".T.", in upper case only.
bool showsColumn(const QString& visibility);
/// The whole number of a text's value: "120.7" is 120, and an empty or wrong text 0.
int wholeNumber(const QString& text);

} // namespace kelo::jgrid_setup
