#pragma once

#include "platform/cursors/cursor.h"

namespace kelo::data_grid {

/// The rows that the cursor shows, from its first in its order, copied into a table in memory with the
/// cursor's fields and captions, so that a grid can show them while the cursor goes on changing. The
/// cursor's pointer is put back.
tables::TablePtr snapshotOf(cursors::Cursor& cursor);

} // namespace kelo::data_grid
