#pragma once

#include <QString>

// Which control edits the cells of a list grid's column, by the type of what the column shows.

namespace kelo::agrid {

enum class SourceKind { Character, Number, Date, Logical, Memo, Other };

struct CellChoice {
    /// The class of the cell control; empty keeps the column's own text cell.
    QString className;
    /// Drawn in every row, not in the current cell only.
    bool inEveryRow = false;
    /// A right click runs the grid's own right-click action before the cell's.
    bool gridRightClickFirst = false;
};

/// `ofRecordSource`: the source names a field of the grid's own alias, so that the column may be searched
/// in place. `checkBox`: the set-up asks for a check box.
CellChoice cellFor(SourceKind kind, bool ofRecordSource, bool checkBox);

/// Whether the source holds the record source followed by a point, as the start of a name, in any case.
bool namesRecordSource(const QString& source, const QString& recordSource);

} // namespace kelo::agrid
