#pragma once

#include "platform/cursors/cursor.h"

namespace kelo::cursors {

/// The rows that the cursor shows, from its first, in its order, as text for the clipboard: a line of the
/// field names in upper case, then a line per row; fields are separated by tabs and lines end with CR LF.
/// Values are shown as the settings say, texts without their trailing blanks; a tab or line end within a
/// value becomes a blank. The pointer ends past the last row.
QString clipboardText(Cursor& cursor);

} // namespace kelo::cursors
