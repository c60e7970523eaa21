#pragma once

#include "platform/core/value.h"

// Moving data of older databases and free tables into the newer goods database `tulo`, which lies in the
// folder `tulo` of the company folder. None of them leaves a target half-filled: the rows of a call reach
// their tables together or not at all, with their keys.

namespace kelo {

/// Appends the rows of each table of the database `colddir\colddatabase.dbc` that is not marked deleted to
/// the table of the same name in `tulo`; tables that either side lacks are skipped. Then the old folder goes
/// into `<colddir>_backup` and is removed, once the copy is complete and the same, unless the database is a
/// shared one (`vrelodata…`, `korvel…`), whose folder stays. A call after an interruption goes on where it
/// stood and appends nothing twice. True; a missing database is only named in a wait message.
bool UpdTransData(const Value& tableName, const QString& oldDatabase, const QString& oldFolder);
/// Copies the folder `oldFolder` of the company folder into its sub-folder `backup`, takes that copy's
/// tables out of its container and adds those that `tulo` lacks to `tulo`, with their long names; the others
/// are named in a message that waits for a key. The old folder stays as it was.
void UpdTransDataBase(const Value& tableName, const QString& oldDatabase, const QString& oldFolder);
/// Appends the rows of the free table `oldPath + tableName` that meet the condition, a WHERE clause of local
/// SQL (all rows without one), to `newPath + tableName`; with `emptyFirst` the target's rows are marked
/// deleted first, in the same change.
void UpdTransDbf(const QString& tableName, const QString& oldPath, const QString& newPath,
                 const Value& condition, bool emptyFirst);

} // namespace kelo
