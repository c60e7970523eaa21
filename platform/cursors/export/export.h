#pragma once

#include "platform/cursors/cursor.h"

// Writing the rows of a cursor to a file in one of the formats in which data leaves the system: COPY TO,
// the export button and the data browser all write through here.

namespace kelo::cursors {

enum class ExportFormat {
    Table,      ///< a free table in the native layout
    OlderTable, ///< a free table in the older layout
    Workbook,   ///< an Excel 5.0 workbook with typed cells
    Xml,        ///< cursor XML with an inline schema
    FixedWidth, ///< text: a line per row, every field at its full width, no separators, memos left out
};

/// The format that an export type names, in any case: "DBF", "DBASE_DBF", "XLS", "XML" or "TXT". Nothing
/// for any other.
std::optional<ExportFormat> exportFormatNamed(QStringView type);

/// The rows that the cursor shows, from its first, in its order, into the file in place of any earlier
/// one. A table gets the cursor's fields without their auto-increment, defaults and captions, its names cut
/// to 10 characters; the older layout has no nulls, so they become empty values. Text is in code page
/// 1250, fixed-width lines end with CR LF. A table without an extension gets dbf, fixed-width text txt.
///
/// All or nothing: the file is made beside its place under a temporary name and renamed into place only
/// once it is complete, so a failure (a full disk, too many rows for a workbook) leaves an earlier file of
/// that name whole. Returns how many rows it wrote; the pointer ends past the last.
int exportCursor(Cursor& cursor, const QString& path, ExportFormat format);

} // namespace kelo::cursors
