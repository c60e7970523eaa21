#pragma once

#include <QString>

#include <optional>
#include <vector>

// The column set-up of a list grid: entries separated by ";", each made of the fields source, caption, width
// and control, separated by "#":
//
//     "   cskripta.opis#Naziv Skripte#309;   cskripta.aktivan#Aktivan#50#CHECKBOX"
//
// A run of separators counts as one and those at the ends are ignored, so an empty entry makes no column and
// an empty field takes no place: the fields behind it move forward. A caption that is to be left out before a
// width is therefore written as a blank.

namespace kelo::agrid {

/// Pixels per character of the grid's font, for widths that the set-up leaves to the data.
constexpr int pixelsPerCharacter = 7;

struct ColumnEntry {
    /// As written, leading blanks included: a field, alias.field, or any expression the column can show.
    QString source;
    /// Empty when the entry gives none, or only blanks.
    QString caption;
    /// In pixels; none when the entry gives no width, or one that is no number of pixels.
    std::optional<int> width;
    /// The control field begins with "CHECKBOX", in any case.
    bool checkBox = false;

    /// The caption, or else the source as written.
    QString header() const;
    /// The text before the source's first point, trimmed; `recordSource` when the source has no point.
    QString alias(const QString& recordSource) const;
    /// What follows the first point, cut to 40 characters and trimmed; the whole source when it has no point.
    QString fieldPart() const;
    /// The given width; else the field's width in characters, widened so that the header fits.
    int widthFor(int fieldCharacters) const;
};

/// Carriage returns become blanks and line feeds go, so that a set-up may span several lines.
QString cleanInitString(QString text);

/// One entry for each column, in order; an entry of blanks makes none. Nothing in the text is ever an error:
/// a field that does not fit takes its default.
std::vector<ColumnEntry> parseInitString(const QString& text);

} // namespace kelo::agrid
