#pragma once

#include "platform/cursors/buffer.h"
#include "platform/tables/record_layout.h"

// The INSERT, UPDATE and DELETE statements that carry a buffered row to its base table. Values are bound,
// one `?` each; an update sets only the fields that changed, so a value that was read in a narrower form
// (a date-time as a date) is never written back unless it was edited.

namespace kelo::errors {
constexpr int noUpdateName = 1491;
} // namespace kelo::errors

namespace kelo::remote {

/// Where a cursor's fields go, from its update lists.
struct UpdateMap {
    QString table;
    /// Positions of the key fields in the cursor.
    std::vector<int> keys;
    /// Each updatable field's position and the column that it goes to.
    std::vector<std::pair<int, QString>> columns;
    /// By cursor field: a character field, whose padding belongs to the cursor and is not sent.
    std::vector<bool> padded;
};

/// Reads the lists as the remote cursor holds them: `tables` "robprom", `keyFields` "robpromID",
/// `updateNames` "robpromID robprom.robpromID,sifra robprom.sifra", `updatableFields` "robpromID,sifra".
/// Error 1491 for a field that is not in the cursor or has no update name, or for a missing key.
UpdateMap updateMapOf(const tables::RecordLayout& cursor, const QString& tables, const QString& keyFields,
                      const QString& updateNames, const QString& updatableFields);

struct Command {
    QString text;
    Arguments bound;
};

/// The fields that were given a value in the new row; `DEFAULT VALUES` when none was.
Command insertCommand(const UpdateMap& map, const cursors::RowChange& row);
/// Nothing when no updatable field changed. Without `force` the row must still hold the old values of the
/// changed fields, else the statement changes no row.
std::optional<Command> updateCommand(const UpdateMap& map, const cursors::RowChange& row, bool force);
Command deleteCommand(const UpdateMap& map, const cursors::RowChange& row);

} // namespace kelo::remote
