#pragma once

#include <QString>

namespace kelo::ui {

/// Puts the rows of a cursor on the clipboard as tab-separated text with a first line of field names
/// (`cursors::clipboardText`), and keeps its record pointer. Empty for the selected work area.
void copyCursorToClipboard(const QString& alias = {});

} // namespace kelo::ui
