#pragma once

#include "platform/cursors/cursor.h"
#include "platform/remote/connection.h"
#include "platform/tables/transaction.h"
#include "procs/q5PublicFunc/stock_card.h"

// Between the rows of a result over `merka!robprom` and the plain card lines: which field goes to which
// member, and which fields a booked line changed.

namespace kelo::stockcard {

/// The positions of the card's fields in one result; -1 for a field that it lacks.
class LineColumns {
public:
    explicit LineColumns(const cursors::Cursor& rows);

    /// The current row as a line. A field that the result lacks keeps the line's default; a warehouse
    /// that joined no row leaves the price kind empty.
    CardLine read(cursors::Cursor& rows) const;
    /// The decimals with which the result stores the card's amounts.
    FieldDecimals decimals(const cursors::Cursor& rows) const;
    /// The stored fields whose values differ between the two, with the values of `after`.
    tables::FieldValues changes(const CardLine& before, const CardLine& after) const;

private:
    std::vector<int> numbers_;
    std::vector<int> texts_;
    std::vector<int> counts_;
    int datdok_ = -1;
    int robpromID_ = -1;
    int vrcijene_ = -1;
    int pr_porez_ = -1;
};

/// Writes the changes of the current row with force; a failure is the caller's run-time error.
void saveRow(cursors::Cursor& rows, const tables::FieldValues& changes);

/// Groups the saves of a run into transactions of a few hundred rows, so that the back end does not make
/// each row durable by itself. Whatever way the run ends, the rows saved before stay saved: on a server each
/// save is preceded by a savepoint, to which a failure rolls back before the group is committed. A server
/// transaction that the caller opened is the caller's; the saves then go into it.
class SaveGroup {
public:
    SaveGroup();
    ~SaveGroup();
    SaveGroup(const SaveGroup&) = delete;
    SaveGroup& operator=(const SaveGroup&) = delete;

    /// `saveRow`, counted; commits the group when it is full.
    void save(cursors::Cursor& rows, const tables::FieldValues& changes);

private:
    std::optional<tables::Transaction> transaction_;
    remote::Server* server_ = nullptr;
    int saves_ = 0;
    bool failing_ = false; ///< a save has begun and not ended
};

} // namespace kelo::stockcard
