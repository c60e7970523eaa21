#pragma once

#include "platform/cursors/buffer.h"
#include "platform/expr/expression.h"
#include "platform/tables/index_cursor.h"

// A cursor: a table seen through a record pointer, an order, a filter and an edit buffer. The table may be
// a file's or one in memory (a query's result, a remote fetch); nothing here depends on which.
//
// Terms. A row is visible when it passes the filter and, while the setting `hideDeleted` is on, is not
// deleted. The pointer stands on a visible row, or before the first (BOF) or past the last (EOF). Moves count
// visible rows in the current order; a move that leaves them stops before the first or past the last.
//
// Invariants.
//  1. At EOF `recordNumber()` is `recordCount() + 1` and no row is current; at BOF the first visible row,
//     if any, is current.
//  2. Without buffering every write goes straight to the table. With it, the table is written only by
//     `update`, and then all of the rows in one go or none of them; the buffer is kept when it fails, unless
//     a change writer has sent the rows. (A table in memory takes no part in transactions: there a failure
//     midway keeps the rows written before it.)
//  3. With row buffering at most one row is buffered: moving off it updates it without force first, and a
//     failure leaves the pointer where it was.
//  4. Buffered rows are shown in their buffered state. Appended rows come after the table's rows, whatever
//     the order, and have record numbers below 1.
//  5. With buffering, the current row is read once when the pointer comes to it, and what a change of it
//     compares with is what was read then. Without, every read sees the latest commit.

namespace kelo::cursors {

class Cursor;
using CursorPtr = std::shared_ptr<Cursor>;

class Cursor final : public FieldSource {
public:
    /// Starts on the first visible row, without buffering.
    Cursor(tables::TablePtr table, const Name& alias);
    ~Cursor() override;
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    const Name& alias() const { return alias_; }
    const tables::TablePtr& table() const { return table_; }
    const tables::RecordLayout& layout() const { return table_->layout(); }
    int fieldCount() const { return layout().fieldCount(); }
    /// -1 when there is no such field.
    int findField(const Name& name) const { return layout().find(name); }
    /// Error 12 when there is none.
    int field(const Name& name) const;

    // The record pointer

    bool isBeforeFirst() const { return beforeFirst_; }
    bool isPastLast() const { return current_ == 0; }
    /// The current row's number; see the invariants for BOF and EOF.
    tables::RecordNumber recordNumber();
    /// The table's records, deleted ones included, and the appended rows in the buffer.
    int recordCount();
    void goTop();
    void goBottom();
    /// To a row by its number, even one that is not visible; error 5 for a number that is no row's.
    void go(tables::RecordNumber record);
    /// Negative counts go back.
    void skip(int count = 1);
    /// Whether the last SEEK, LOCATE or CONTINUE found a row.
    bool found() const { return found_; }
    /// The visible row that `skip` would come to from a row, without moving the pointer; from 0, the first
    /// (or last) visible row. 0 when there is none. For views that show a stretch of rows.
    tables::RecordNumber visibleNext(tables::RecordNumber from, bool forward) {
        return visibleAfter(from, forward);
    }

    // Order and filter. Both keep the current row.

    /// An index tag or open stand-alone index; empty for the order of record numbers. Error 1683 for an
    /// unknown one, 114 for one that cannot be used.
    void setOrder(const QString& tag, bool descending = false);
    /// The tag's name in upper case; empty for none.
    QString order() const;
    bool isDescending() const { return descending_; }
    /// An expression of the row's fields (bare or with the alias) and of variables; empty for none. It is
    /// tried on a row when it is set, and one with bad syntax (error 10) or that fails on the row (error 9,
    /// 12) leaves the filter in force as it was.
    void setFilter(const QString& condition);
    const QString& filter() const { return filterText_; }

    /// Looks the value up in the current order: error 26 without one. It matches a key that begins with it,
    /// or, when the setting `exact` is on, the whole key. Not found: past the last, or with the setting
    /// `nearSeek` on the row whose key comes next.
    bool seek(const Value& key);

    /// SET KEY TO RANGE: only the rows whose key in the current order is at least `low` and at most `high`
    /// show; a bound is a prefix of the key, and null leaves its end open. Error 26 without an order, 9 for a
    /// bound of another type. A new order, or two null bounds, lift the range. The current row stays.
    void setKeyRange(const Value& low, const Value& high);
    struct KeyLimits {
        Value low;
        Value high;
    };
    /// Nothing when no range is set.
    const std::optional<KeyLimits>& keyRange() const { return keyLimits_; }
    /// The first visible row from the top that meets the condition; EOF when none does.
    bool locate(const QString& condition);
    bool locate(const Expression& condition);
    /// The next row after the current one that meets the condition of the last `locate`.
    bool continueLocate();

    // The current row. At EOF reading gives the blank values and writing is error 4 (end of file).

    Value value(int field);
    void setValue(int field, const Value& value);
    /// Several fields at once, all or none.
    void replace(const tables::FieldValues& values);
    bool isDeleted();
    void setDeleted(bool deleted);
    /// Adds a row with the fields' default values and makes it current. With buffering it waits in the
    /// buffer; an auto-increment field then gets its value from the table at once.
    void appendBlank();
    /// The same with some values.
    void append(const tables::FieldValues& values);

    /// A field of any row, as the cursor shows it (with its buffered changes), without moving the pointer.
    /// Rows count as for `go`. For a query that reads buffered values.
    Value valueAt(tables::RecordNumber record, int field);
    bool isDeletedAt(tables::RecordNumber record);
    /// An expression of the fields on any row, as if the pointer stood there, without moving it.
    Value evaluateAt(const Expression& expression, tables::RecordNumber record);

    // Buffering

    Buffering buffering() const { return buffering_; }
    /// Changing the mode while rows are buffered is error 1545.
    void setBuffering(Buffering buffering);
    /// Of the current row; field -1 is the deletion mark.
    FieldState fieldState(int field);
    /// The value that the field had when the current row was read; for an appended row, null.
    Value oldValue(int field);
    /// Every buffered row, in the order of record numbers, appended rows last.
    std::vector<RowChange> changes();
    bool hasChanges() const;
    /// TABLEUPDATE: writes the current row's changes, or those of every row, to the table. Without `force`, a
    /// row that another writer changed since it was read is error 1585 and nothing is written.
    void update(bool allRows, bool force);
    /// TABLEREVERT: throws the changes away; appended rows go. Returns how many rows it reverted.
    int revert(bool allRows);
    /// Where the buffered rows go before the table; null for nowhere. The cursor holds it. The writer may
    /// move the pointer and write into the rows that it is given; moving updates nothing meanwhile.
    void setChangeWriter(std::shared_ptr<ChangeWriter> writer) { writer_ = std::move(writer); }

    /// The cursor whose filter or search condition is being tried on one of its rows, else null. Functions
    /// such as DELETED() and RECNO() mean it when they are given no alias, whichever area is selected.
    static Cursor* probing();

    // FieldSource: the fields of the current row, bare or under this cursor's alias.
    std::optional<Value> readField(const Name& alias, const Name& field) override;
    bool writeField(const Name& alias, const Name& field, const Value& value) override;

private:
    /// A row as the buffer holds it.
    struct Buffered {
        std::vector<Value> values;
        std::vector<Value> oldValues; // empty for an appended row
        std::vector<bool> changed;
        bool deleted = false;
        bool wasDeleted = false;
    };

    // Moving
    tables::RecordNumber viewed() const { return probe_ ? probe_ : current_; }
    bool isVisible(tables::RecordNumber record);
    bool holdsOn(const Expression& condition, tables::RecordNumber record);
    void leaveRow();
    void standAtFirst(bool forward);
    tables::RecordNumber neighbour(tables::RecordNumber from, bool forward);
    tables::RecordNumber tableNeighbour(tables::RecordNumber from, bool forward);
    tables::RecordNumber appendedNeighbour(tables::RecordNumber from, bool forward) const;
    tables::RecordNumber visibleAfter(tables::RecordNumber from, bool forward);
    QByteArray keyOf(tables::RecordNumber record);
    tables::IndexCursor& walker();
    bool locateFrom(tables::RecordNumber from);

    // Reading and writing rows
    QByteArray rowBytes(tables::RecordNumber record);
    Buffered* bufferedRow(tables::RecordNumber record);
    Buffered& bufferFor(tables::RecordNumber record);
    void requireRow() const;
    void requireField(int field) const;
    void requireFields(const tables::FieldValues& values) const;
    void writeCurrent(const tables::FieldValues& values, std::optional<bool> deleted);
    RowChange changeOf(tables::RecordNumber record, const Buffered& row) const;
    void keep(std::vector<RowChange>& rows, bool force);
    void checkUnchanged(const RowChange& row);

    Name alias_;
    tables::TablePtr table_;
    tables::IndexPtr order_;
    std::unique_ptr<tables::IndexCursor> walker_;
    std::optional<KeyLimits> keyLimits_;
    tables::KeyRange keyRange_;
    bool descending_ = false;
    QString filterText_;
    Expression filter_;
    Expression locateCondition_;

    tables::RecordNumber current_ = 0; // 0 at EOF; below 0 for an appended buffered row
    tables::RecordNumber probe_ = 0;   // a row that a filter or condition is tried on
    bool beforeFirst_ = false;
    bool found_ = false;
    bool updating_ = false; // a writer may move the pointer meanwhile

    // With buffering, the current row as it was read when the pointer came to it: what its old values are
    tables::RecordNumber readRecord_ = 0;
    QByteArray readBytes_;

    Buffering buffering_ = Buffering::None;
    std::map<tables::RecordNumber, Buffered> buffer_;
    tables::RecordNumber lastAppended_ = 0;
    std::shared_ptr<ChangeWriter> writer_;
};

} // namespace kelo::cursors
