#pragma once

#include "platform/cursors/cursor.h"
#include "procs/q5PublicFunc/transfer_cascade.h"

// The transfer list `cstack1`: a local work cursor that lives while a cascade runs, so that every card
// recomputed meanwhile can list the transfers that it meets.

namespace kelo::stockcard {

inline constexpr const char* transferListAlias = "cstack1";

/// The open list, else null.
cursors::CursorPtr openTransferList();
/// Opens an empty list in a free work area, leaving the selected area as it was.
cursors::CursorPtr createTransferList();
void closeTransferList();

/// Finds the line's entry or appends it, then takes the line's current cost into it.
void listTransfer(cursors::Cursor& list, const CardLine& line);

/// The entry at the list's current row.
TransferEntry readTransfer(cursors::Cursor& list);
void markTransfer(cursors::Cursor& list);

} // namespace kelo::stockcard
