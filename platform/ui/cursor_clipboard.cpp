/*
 * Turns a cursor's rows into text for the system clipboard, and registers this as a procedure.
 */
#include "platform/ui/cursor_clipboard.h"

#include "platform/cursors/clipboard_text.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/registration.h"

#include <QClipboard>
#include <QGuiApplication>

namespace kelo::ui {

void copyCursorToClipboard(const QString& alias) {
    const cursors::CursorPtr cursor = cursors::cursorOf(alias.trimmed());
    const bool wasPastLast = cursor->isPastLast();
    const tables::RecordNumber record = cursor->recordNumber();
    const QString text = cursors::clipboardText(*cursor);
    // A cursor that was past its last row is not moved back, since no row was current to return
    // to.
    if (!wasPastLast)
        cursor->go(record);
    QGuiApplication::clipboard()->setText(text);
}

KELO_PROCEDURE_AS("copycursortoclipboard", copyCursorToClipboard);

} // namespace kelo::ui
