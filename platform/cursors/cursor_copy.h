#pragma once

#include "platform/cursors/cursor.h"

namespace kelo::cursors {

enum class CopyFormat {
    Table,      ///< a free table in the native layout
    OlderTable, ///< a free table in the older layout
    FixedWidth, ///< text: a line per row, every field at its full width, no separators, memos left out
};

/// COPY TO: the rows that the cursor shows, from its first, in its order, into a new file in place of any
/// earlier one. A table gets the cursor's fields without their auto-increment, defaults and captions, its
/// names cut to 10 characters; the older layout has no nulls, so they become empty values. Text is in
/// code page 1250 with lines ended by CR LF. Returns how many rows it wrote; the pointer ends past the last.
int copyCursor(Cursor& cursor, const QString& path, CopyFormat format);

} // namespace kelo::cursors
