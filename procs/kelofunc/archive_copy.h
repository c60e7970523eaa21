#pragma once

#include "platform/cursors/cursor.h"

// The archive copy of a changed row: the table "_" + T keeps the fields of T and `fildchange`, the names of
// the fields that the archived edit changed, each followed by ";". A copy of a deletion carries `tip_upd`
// "B", the time of the deletion and who made it.

namespace kelo {

/// What goes into the archive table.
struct ArchiveRow {
    QStringList columns;
    Arguments values;

    /// Sets a column's value, adding the column when it is missing.
    void put(const QString& column, const Value& value);
};

/// The value of a field as it goes to the archive: a character field's without the cursor's padding.
Value archivedValue(const tables::Field& field, const Value& value);

/// The current row's states as GETFLDSTATE(-1) gives them: the deletion mark, then every field.
QString rowStates(cursors::Cursor& rows);

/// Adds `fildchange` and, for a deletion, the deletion stamps.
void addArchiveStamps(ArchiveRow& row, const QString& changedFields, bool deletion);

/// A table name, maybe after its database's ("merka!robprom"), trimmed; error 11 for anything else.
QString checkedTableName(const QString& name);

/// "INSERT INTO archive (columns) VALUES (?, …)"; error 11 for a table or column that is no plain name.
QString archiveInsert(const QString& archiveTable, const ArchiveRow& row);

/// Copies the current row of the selected alias into its archive table ("_" + the alias when none is given)
/// of the current database, when it has changes: every field whose state is not "1" is listed, and every
/// field that the archive table has is copied.
void send_to_arh(const QString& archiveTable);

} // namespace kelo
