#pragma once

#include "platform/cursors/cursor.h"

namespace kelo::cursors {

/// A workbook in the Excel 5.0 format (BIFF5 records in a compound file) with one sheet: the field names in
/// its first row, then a row per row that the cursor shows, from its first, in its order. Cells are typed:
/// numbers as numbers in their field's decimals, dates and date-times as dates with a date format, logicals
/// as logicals, text in code page 1250 (a cell holds at most 255 characters). A null or empty date leaves
/// its cell empty. More rows or fields than a sheet holds is an error, before anything is made. The sheet's
/// name is cut to 31 characters, and those that a sheet's name cannot hold become "_". `rows` gets the
/// number of rows written; the pointer ends past the last.
QByteArray workbookOf(Cursor& cursor, const QString& sheetName, int* rows = nullptr);

} // namespace kelo::cursors
