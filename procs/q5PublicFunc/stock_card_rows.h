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

/// Groups the saves of a run, so that neither the back end nor the cursor's write pays for each row by
/// itself: the changes of a few hundred rows wait in the cursor's buffer and go in one update, in one
/// transaction. Whatever way the run ends, the rows saved before stay saved. An update of a group that
/// fails has written none of it (on a server it rolls back to a savepoint set before the group), and the
/// group's rows then go one at a time, so that the rows before the failing one are saved and its failure is
/// raised. A server transaction that the caller opened is the caller's; the saves then go into it.
class SaveGroup {
public:
    explicit SaveGroup(cursors::Cursor& rows);
    /// Saves what waits, also while a failure unwinds, and commits.
    ~SaveGroup();
    SaveGroup(const SaveGroup&) = delete;
    SaveGroup& operator=(const SaveGroup&) = delete;

    /// Puts the changes of the current row into the group; the group is saved when it is full.
    void save(const tables::FieldValues& changes);
    /// Saves what waits; a failure is the caller's run-time error.
    void finish();

private:
    void saveWaiting();
    void saveOneByOne();

    cursors::Cursor& rows_;
    std::vector<tables::RecordNumber> waiting_;
    std::optional<tables::Transaction> transaction_;
    remote::Server* server_ = nullptr;
    bool spoiled_ = false; ///< the server's transaction holds a failed statement since the last savepoint
};

} // namespace kelo::stockcard
