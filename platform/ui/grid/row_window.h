#pragma once

#include "platform/cursors/cursor.h"

#include <QAbstractTableModel>

// The rows of a cursor that a grid shows: a stretch of visible rows in the cursor's order, as long as the
// grid is high. It is read from the cursor without moving its pointer, so a table of any size costs the
// same. Values are read when the stretch is placed, never while painting.

namespace kelo {

class Grid;

namespace ui {

class RowWindow : public QAbstractTableModel {
public:
    explicit RowWindow(Grid& grid);

    /// How many rows fit; the stretch is never longer.
    void setCapacity(int rows, int fullRows);
    int capacity() const { return capacity_; }
    /// The rows that are seen whole.
    int fullRows() const { return fullRows_; }

    const std::vector<tables::RecordNumber>& records() const { return records_; }
    /// Its row in the stretch; -1 when it is not there.
    int rowOf(tables::RecordNumber record) const;
    tables::RecordNumber recordAt(int row) const;
    /// The row of the cursor's current record; -1 when it is not in view.
    int currentRow() const { return currentRow_; }

    /// Shows the current row: it stays where it is when it is in view; else the stretch moves, by one row
    /// when it is the neighbour of one end, and to put it at the top otherwise. Near the end the stretch
    /// is filled from above, so that the last row is at the bottom.
    void follow(cursors::Cursor& cursor);
    /// The current row at the row `row` of the view, as far as the rows above it allow.
    void place(cursors::Cursor& cursor, int row);
    /// Reads the rows again around the current one, which keeps its place on the screen.
    void refresh(cursors::Cursor& cursor);
    /// Shows from the first visible row.
    void showTop(cursors::Cursor& cursor);
    /// Shows the last visible rows.
    void showBottom(cursors::Cursor& cursor);
    /// Shows from a visible row, as far as the rows after it allow.
    void showFrom(cursors::Cursor& cursor, tables::RecordNumber record);
    /// Moves the stretch by rows without moving the pointer; negative counts go up.
    void scroll(cursors::Cursor& cursor, int rows);
    /// Empties it, for a grid without a cursor.
    void clear();
    /// Reads the values of the rows in view again.
    void reread(cursors::Cursor& cursor);
    /// After columns came or went.
    void resetColumns();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void build(cursors::Cursor& cursor, tables::RecordNumber anchor, int above);
    void setRecords(cursors::Cursor& cursor, std::vector<tables::RecordNumber> records);
    std::vector<Value> readRow(cursors::Cursor& cursor, tables::RecordNumber record) const;
    QString textOf(const Value& value, int column) const;
    /// Null for the grid's own font.
    QVariant fontOf(const QString& name, int size, bool bold) const;

    Grid& grid_;
    int capacity_ = 1;
    int fullRows_ = 1;
    std::vector<tables::RecordNumber> records_;
    std::vector<std::vector<Value>> values_; // by row, then by column
    std::vector<bool> deleted_;
    std::vector<int> decimals_; // by column: those of its numeric field, else -1
    int currentRow_ = -1;
};

} // namespace ui
} // namespace kelo
