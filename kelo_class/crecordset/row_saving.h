#pragma once

#include <QString>

#include <memory>
#include <optional>

namespace kelo::cursors {
class Cursor;
}

// The one way in which the screens write what the user changed: everything buffered in the cursor goes to
// the table, or, when a row cannot be written, nothing that was buffered stays. The user's input is then
// lost on purpose, so that the screen never shows a row that the table does not hold.

namespace kelo {

/// Writes every buffered row of the cursor to its table, with `force` over the changes of other users. When a
/// row cannot be written, every buffered change of the cursor is thrown away and the engine's message is
/// returned; nothing on success.
std::optional<QString> writeOrRevert(cursors::Cursor& rows, bool force);

/// The save of the edit forms, on the selected cursor: stamps the current row (`azurkorisnik`), writes with
/// force, and on failure says " Podatak postoji promjena nije snimljena ! " (with the engine's message on a
/// line of its own when `withReason`) and reverts. True when it was saved.
bool saveEditedRows(bool withReason);

/// Marks the current row of the cursor deleted and writes the buffer without force. On failure it says
/// " Brisanje nije uspjelo ! " and reverts, so the row is back. True when the row is gone from the table.
/// Past the last row there is nothing to delete: false, and no message.
bool deleteCurrentRow(cursors::Cursor& rows);

/// Table buffering for an unbuffered cursor while an edit form works on it, so that a cancel can throw the
/// edit away whole. Once the edit is over and nothing is left in the buffer, the cursor is unbuffered again,
/// as its owner expects: what the owner changes later is written at once, not kept in a buffer that closing
/// the cursor would throw away. A cursor that was buffered already is left as it is.
class [[nodiscard]] EditBuffering {
public:
    explicit EditBuffering(const std::shared_ptr<cursors::Cursor>& rows);
    ~EditBuffering();
    EditBuffering(const EditBuffering&) = delete;
    EditBuffering& operator=(const EditBuffering&) = delete;

private:
    std::weak_ptr<cursors::Cursor> switched_;
};

} // namespace kelo
