#pragma once

#include "platform/cursors/buffer.h"
#include "platform/tables/record_layout.h"

#include <map>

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
/// Updatable fields that the cursor does not hold are left out. Error 1491 for an updatable field without
/// an update name, or for a key that is missing or not in the cursor.
UpdateMap updateMapOf(const tables::RecordLayout& cursor, const QString& tables, const QString& keyFields,
                      const QString& updateNames, const QString& updatableFields);

struct Command {
    QString text;
    Arguments bound;
};

/// The fields that were given a value in the new row; `DEFAULT VALUES` when none was.
Command insertCommand(const UpdateMap& map, const cursors::RowChange& row);
/// The texts of the updates already made for one map, by their shape: which columns they set and which of
/// the values that they match are null. The rows of a write mostly change the same fields.
using UpdateTexts = std::map<std::vector<int>, QString>;

/// Nothing when no updatable field changed. Without `force` the row must still hold the old values of the
/// changed fields, else the statement changes no row. A text of the same shape is taken from `texts`.
std::optional<Command> updateCommand(const UpdateMap& map, const cursors::RowChange& row, bool force,
                                     UpdateTexts& texts);
Command deleteCommand(const UpdateMap& map, const cursors::RowChange& row);

} // namespace kelo::remote
