#pragma once

#include "platform/remote/connection.h"
#include "platform/sql/local_sql.h"
#include "platform/tables/transaction.h"
#include "procs/q5PublicFunc/stock_card.h"

// Between the rows of `merka!robprom` and the plain card lines: which column goes to which member, which
// fields a booked line changed, and how the changes go back.

namespace kelo::stockcard {

/// The stored fields that booking a line changed: which of the card's written columns, and their values.
struct LineChange {
    std::vector<int> columns;
    Arguments values;

    bool isEmpty() const { return columns.empty(); }
};

/// The positions of the card's fields in the columns of one result; -1 for a field that it lacks.
class LineColumns {
public:
    explicit LineColumns(const tables::Fields& columns);

    /// A row of the result as a line. A field that the result lacks keeps the line's default; a warehouse
    /// that joined no row leaves the price kind empty.
    CardLine read(const Arguments& row) const;
    /// The decimals with which the result stores the card's amounts.
    const FieldDecimals& decimals() const { return decimals_; }
    /// The stored fields whose values differ between the two, with the values of `after`, as a
    /// `LineWriter` saves them. A field that `row`, the line as read, holds as null counts as differing.
    LineChange change(const Arguments& row, const CardLine& before, const CardLine& after) const;
    /// The name of a column of a `LineChange`.
    static const char* columnName(int column);

private:
    std::vector<int> numbers_;
    std::vector<int> texts_;
    std::vector<int> counts_;
    int datdok_ = -1;
    int robpromID_ = -1;
    int vrcijene_ = -1;
    int warehouse_ = -1;
    int pr_porez_ = -1;
    FieldDecimals decimals_;
};

/// Runs a query of card lines on the back end that `oappset` names and hands `visit` each row as a line,
/// in the result's order, as it comes and without keeping the rows. A query that cannot run ends the
/// application, as every fill of a data cursor does, and the message names `alias`; what `visit` throws
/// goes to the caller.
void eachLine(
    const QString& statement, const QString& alias,
    const std::function<void(const CardLine& line, const LineColumns& columns, const Arguments& row)>& visit);

/// Writes the changed fields of the card's lines straight to `robprom` by their key, as bound values of an
/// UPDATE that is made once for each set of columns; the lines are not kept in a cursor on the way. The
/// saves of a run are grouped a few thousand to a transaction, so that the back end does not pay for each
/// line's commit by itself. Whatever way the run ends, the lines saved before stay saved. A line whose save
/// fails has written nothing, and its failure is raised: locally its own part rolls back; on a server the
/// group rolls back to the savepoint set before it and the group's earlier lines are sent again. A server
/// transaction that the caller opened is the caller's; the saves then go into it.
class LineWriter {
public:
    /// On the connection that `oappset` names.
    LineWriter();
    /// Commits what was saved, also while a failure unwinds.
    ~LineWriter();
    LineWriter(const LineWriter&) = delete;
    LineWriter& operator=(const LineWriter&) = delete;

    /// Saves the change of the line of this key; nothing for an empty one.
    void save(qint64 robpromID, const LineChange& change);

private:
    /// The UPDATE of one set of columns; locally, prepared once.
    struct Statement {
        QString text;
        std::unique_ptr<sql::PreparedChange> local;
    };
    struct Sent {
        const QString* text;
        Arguments bound;
    };

    Statement& statementOf(const LineChange& change);
    void sendToServer(const QString& text, const Arguments& bound);
    void endGroup();

    std::map<std::vector<int>, Statement> statements_;
    std::optional<tables::Transaction> transaction_;
    remote::Server* server_ = nullptr; ///< the server that takes the saves
    bool ownsTransaction_ = false;     ///< the server's transaction is this writer's
    std::vector<Sent> sentSinceSavepoint_;
    int inGroup_ = 0;
};

} // namespace kelo::stockcard
