/*
 * Saving and deleting both go through `writeOrRevert`, which turns an engine error into a returned
 * text, so a filled result means failure. `EditBuffering` brackets an edit from outside: its
 * constructor remembers the cursor only if it switched the buffering on, and its destructor undoes
 * just that.
 */
#include "kelo_class/crecordset/row_saving.h"

#include "platform/core/error.h"
#include "platform/cursors/cursor.h"
#include "platform/cursors/work_areas.h"
#include "procs/kelofunc/dialog.h"
#include "procs/q5PublicFunc/audit_stamp.h"

namespace kelo {
namespace {

constexpr auto notSaved = " Podatak postoji promjena nije snimljena ! ";
constexpr auto notDeleted = " Brisanje nije uspjelo ! ";

void warn(const QString& message) {
    dialog(message, "Pazite", {" Ok "});
}

} // namespace

std::optional<QString> writeOrRevert(cursors::Cursor& rows, bool force) {
    try {
        rows.update(true, force);
        return std::nullopt;
    } catch (const Error& failure) {
        rows.revert(true);
        return failure.message;
    }
}

bool saveEditedRows(bool withReason) {
    cursors::WorkAreas& areas = cursors::WorkAreas::current();
    const cursors::CursorPtr rows = areas.cursorIn(areas.selected());
    bool saved = true;
    if (rows) {
        // The stamp comes before the write, so that it reaches the table together with the row and
        // a failure reverts both.
        azurkorisnik();
        if (const std::optional<QString> failure = writeOrRevert(*rows, true)) {
            warn(withReason ? notSaved + QString(u'\n') + *failure : QString(notSaved));
            saved = false;
        }
    }
    return saved;
}

bool deleteCurrentRow(cursors::Cursor& rows) {
    if (rows.isPastLast())
        return false;
    rows.setDeleted(true);
    // On failure the revert has already taken back the deletion mark, along with any other change
    // in the buffer.
    if (writeOrRevert(rows, false)) {
        warn(notDeleted);
        return false;
    }
    return true;
}

EditBuffering::EditBuffering(const std::shared_ptr<cursors::Cursor>& rows) {
    if (rows && rows->buffering() == cursors::Buffering::None) {
        rows->setBuffering(cursors::Buffering::Table);
        switched_ = rows;
    }
}

EditBuffering::~EditBuffering() {
    // The weak reference does not keep a closed cursor alive; it then yields null, as it does when
    // nothing was switched.
    const std::shared_ptr<cursors::Cursor> rows = switched_.lock();
    // Changes that are still buffered stay so, for the owner to write: unbuffering must not lose them.
    if (!rows || rows->buffering() != cursors::Buffering::Table || rows->hasChanges())
        return;
    try {
        rows->setBuffering(cursors::Buffering::None);
    } catch (const Error&) {
        // It stays buffered, which loses nothing.
    }
}

} // namespace kelo
