#pragma once

#include "platform/cursors/cursor.h"

// The writers of the export formats that are not declared elsewhere. Each writes a complete file at the
// path (native) and returns the rows written; `exportCursor` is the way in.

namespace kelo::cursors {

int writeTable(Cursor& cursor, const QString& path, tables::TableFormat format);
int writeFixedWidth(Cursor& cursor, const QString& path);

} // namespace kelo::cursors
