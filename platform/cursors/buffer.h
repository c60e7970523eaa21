#pragma once

#include "platform/tables/field.h"

// What an optimistically buffered cursor holds back from its table, and how others see it.

namespace kelo::cursors {

/// As CURSORSETPROP("Buffering") numbers it. The pessimistic modes (2 and 4) lock nothing here and behave as
/// their optimistic twins.
enum class Buffering { None = 1, Row = 3, Table = 5 };

/// As GETFLDSTATE numbers it. The deletion mark is a field of its own (position -1 in the functions).
enum class FieldState { Unchanged = 1, Changed = 2, Appended = 3, AppendedChanged = 4 };

/// A row that a buffered cursor has changed, appended or deleted since it was read.
/// `record` is the table's record number; an appended row has -1, -2 and so on, in the order of appending.
struct RowChange {
    enum class Kind { Changed, Appended, Deleted };

    tables::RecordNumber record = 0;
    Kind kind = Kind::Changed;
    /// Every field of the row as it is in the buffer. A `ChangeWriter` may fill in what the other side gave
    /// (a new key): the cursor keeps these values once the write has succeeded.
    std::vector<Value> values;
    /// Every field as it was read; empty for an appended row.
    std::vector<Value> oldValues;
    /// By field: whether it was written since it was read (for an appended row, since it was appended).
    std::vector<bool> changed;
    /// The deletion mark in the buffer. An appended row that was then deleted is no change at all.
    bool deleted = false;
};

class Cursor;

/// Sends a cursor's buffered changes somewhere besides its own table (a server, for a remote cursor).
/// On TABLEUPDATE the cursor calls it first; once it returns, the cursor keeps the rows in its table, with
/// force, and forgets them, even when keeping them fails. Whatever the writer throws makes the update fail
/// and leaves the buffer as it was.
class ChangeWriter {
public:
    virtual ~ChangeWriter() = default;
    /// All of the rows or none. Without `force`, a row that changed on the other side since it was read is
    /// error 1585.
    virtual void write(Cursor& cursor, std::vector<RowChange>& rows, bool force) = 0;
};

} // namespace kelo::cursors
