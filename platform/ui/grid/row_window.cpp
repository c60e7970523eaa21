/*
 * Turns a cursor into a short list of record numbers with their values and serves it to Qt as a
 * table model. The moving methods choose an anchor record and the row it should stand on; build
 * walks the visible records around it, setRecords swaps the list in, and reread fetches the values
 * and finds the current row. records_, values_ and deleted_ run in parallel by row and are resized
 * together. Qt then calls data and headerData, which answer from what reread stored and from the
 * grid's columns.
 */
#include "platform/ui/grid/row_window.h"

#include "platform/core/format.h"
#include "platform/expr/session.h"
#include "platform/tables/errors.h"
#include "platform/ui/controls/entry_format.h"
#include "platform/ui/controls/field_binding.h"
#include "platform/ui/grid/grid.h"
#include "platform/ui/icons.h"
#include "platform/ui/look.h"

#include <QApplication>
#include <QPalette>

namespace kelo::ui {

using tables::RecordNumber;

namespace {

/// 0 when no row is current.
RecordNumber currentOf(cursors::Cursor& cursor) {
    return cursor.isPastLast() ? 0 : cursor.recordNumber();
}

} // namespace

RowWindow::RowWindow(Grid& grid) : grid_(grid) {}

// Keeps 1 <= fullRows_ <= capacity_, so that fullRows_ - 1 is a usable row even for a grid with no
// height. The rows in view change only at the next build.
void RowWindow::setCapacity(int rows, int fullRows) {
    capacity_ = std::max(rows, 1);
    fullRows_ = std::clamp(fullRows, 1, capacity_);
}

int RowWindow::rowOf(RecordNumber record) const {
    const auto found = std::ranges::find(records_, record);
    return found == records_.end() ? -1 : static_cast<int>(found - records_.begin());
}

// Returns 0 for a row outside the stretch, the same value that stands for no current record.
RecordNumber RowWindow::recordAt(int row) const {
    return row >= 0 && row < std::ssize(records_) ? records_[row] : 0;
}

void RowWindow::follow(cursors::Cursor& cursor) {
    const RecordNumber current = currentOf(cursor);
    // Without a current record the rows on screen stay and are only read again.
    if (current == 0)
        return records_.empty() ? showTop(cursor) : reread(cursor);
    const int row = rowOf(current);
    if (row >= 0 && row < fullRows_)
        return reread(cursor);
    // The whole rows alone count here. With records 11 to 16 in view and five seen whole, record
    // 16 is cut off, so it goes to row 4 and the view shows 12 onwards. Record 10 goes to row 0,
    // which also moves the view by one; a distant record such as 40 lands there too.
    const size_t bottom = std::min<size_t>(fullRows_, records_.size());
    const bool belowBottom =
        row >= fullRows_ || (bottom > 0 && cursor.visibleNext(records_[bottom - 1], true) == current);
    build(cursor, current, belowBottom ? fullRows_ - 1 : 0);
}

void RowWindow::place(cursors::Cursor& cursor, int row) {
    const RecordNumber current = currentOf(cursor);
    if (current == 0)
        return showTop(cursor);
    build(cursor, current, std::clamp(row, 0, fullRows_ - 1));
}

void RowWindow::refresh(cursors::Cursor& cursor) {
    // When the current record is not in view, it takes the row where the last current one stood,
    // so the marker does not jump on the screen.
    const int row = rowOf(currentOf(cursor));
    place(cursor, row >= 0 ? row : std::max(currentRow_, 0));
}

void RowWindow::showTop(cursors::Cursor& cursor) {
    showFrom(cursor, cursor.visibleNext(0, true));
}

void RowWindow::showBottom(cursors::Cursor& cursor) {
    const RecordNumber last = cursor.visibleNext(0, false);
    if (last == 0)
        return setRecords(cursor, {});
    build(cursor, last, fullRows_ - 1);
}

void RowWindow::showFrom(cursors::Cursor& cursor, RecordNumber record) {
    if (record == 0)
        return setRecords(cursor, {});
    build(cursor, record, 0);
}

void RowWindow::scroll(cursors::Cursor& cursor, int rows) {
    if (records_.empty())
        return;
    RecordNumber top = records_.front();
    for (int step = 0; step < std::abs(rows); ++step) {
        // Steps over visible records, so hidden ones do not count, and stops early at either end.
        const RecordNumber next = cursor.visibleNext(top, rows > 0);
        if (next == 0)
            break;
        top = next;
    }
    // Scrolling past the end does not leave a gap: with records 1 to 10 and five whole rows, a top
    // of 9 is filled from above and the view shows 6 to 10.
    build(cursor, top, 0);
}

void RowWindow::clear() {
    // A full reset rather than a row removal; the row markers go with the values.
    beginResetModel();
    records_.clear();
    values_.clear();
    deleted_.clear();
    currentRow_ = -1;
    endResetModel();
}

/// The anchor at the row `above`, as far as the rows before it allow; the rows after it fill the rest, and
/// when they run out, more rows from above do.
void RowWindow::build(cursors::Cursor& cursor, RecordNumber anchor, int above) {
    // Collected from the anchor upwards, nearest first, and therefore reversed below. Callers pass
    // at most fullRows_ - 1 for `above`, so the anchor itself fits within the capacity.
    std::vector<RecordNumber> before;
    for (RecordNumber record = anchor; std::ssize(before) < above;) {
        record = cursor.visibleNext(record, false);
        if (record == 0)
            break;
        before.push_back(record);
    }
    std::vector<RecordNumber> records(before.rbegin(), before.rend());
    records.push_back(anchor);
    for (RecordNumber record = anchor; std::ssize(records) < capacity_;) {
        record = cursor.visibleNext(record, true);
        if (record == 0)
            break;
        records.push_back(record);
    }
    // At the end the last row stands at the bottom of the rows that are seen whole.
    for (RecordNumber record = records.front(); std::ssize(records) < fullRows_;) {
        record = cursor.visibleNext(record, false);
        if (record == 0)
            break;
        records.insert(records.begin(), record);
    }
    setRecords(cursor, std::move(records));
}

void RowWindow::setRecords(cursors::Cursor& cursor, std::vector<RecordNumber> records) {
    const int before = static_cast<int>(records_.size());
    const int after = static_cast<int>(records.size());
    // Only the difference in length is announced as rows removed or inserted at the end, which
    // spares the views a reset; the dataChanged in reread covers the changed contents. Inserted
    // rows have no values until then, and data returns nothing for them.
    if (after < before) {
        beginRemoveRows({}, after, before - 1);
        records_.resize(after);
        values_.resize(after);
        deleted_.resize(after);
        endRemoveRows();
    } else if (after > before) {
        beginInsertRows({}, before, after - 1);
        records_.resize(after);
        values_.resize(after);
        deleted_.resize(after);
        endInsertRows();
    }
    records_ = std::move(records);
    reread(cursor);
}

void RowWindow::reread(cursors::Cursor& cursor) {
    const RecordNumber current = currentOf(cursor);
    // Rebuilt in column order on each read, because textOf looks the decimals up by column index.
    decimals_.clear();
    for (const Column* column : grid_.columns())
        decimals_.push_back(boundField(column->source()).decimals);
    for (size_t row = 0; row < records_.size(); ++row) {
        // Rows that went from under the cursor (a table emptied, a buffer reverted) leave the view.
        try {
            // This call also tests whether the record still exists, before its values are read.
            deleted_[row] = cursor.isDeletedAt(records_[row]);
        } catch (const Error& error) {
            // Any other error goes on to the caller. After place has built a new stretch, its own
            // reread has done the remaining work, and this loop must not continue over the
            // replaced records_.
            if (error.number != errors::recordOutOfRange)
                throw;
            // Not even the pointer's row is there: nothing is shown until the cursor moves.
            return records_[row] == current ? clear() : place(cursor, 0);
        }
        values_[row] = readRow(cursor, records_[row]);
    }
    currentRow_ = current == 0 ? -1 : rowOf(current);
    if (!records_.empty())
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, std::max(columnCount() - 1, 0)));
    // dataChanged does not cover headers, and the markers for the current and deleted rows are
    // drawn there.
    Q_EMIT headerDataChanged(Qt::Vertical, 0, std::max(rowCount() - 1, 0));
}

std::vector<Value> RowWindow::readRow(cursors::Cursor& cursor, RecordNumber record) const {
    std::vector<Value> values;
    for (const Column* column : grid_.columns()) {
        const Expression& source = column->source();
        if (source.isNull()) {
            // A column without a source still gets a value, so that the indexes of values and
            // columns stay equal.
            values.emplace_back();
            continue;
        }
        // A source that cannot be shown on a row shows nothing there; binding it reports it.
        try {
            values.push_back(cursor.evaluateAt(source, record));
        } catch (const Error&) {
            values.push_back(Value::null());
        }
    }
    return values;
}

void RowWindow::resetColumns() {
    beginResetModel();
    // Gives each row one blank value per column of the new set. No cursor is at hand here, so the
    // cells stay blank until the next reread.
    for (size_t row = 0; row < records_.size(); ++row)
        values_[row].assign(grid_.columns().size(), Value());
    endResetModel();
}

int RowWindow::rowCount(const QModelIndex& parent) const {
    // The table is flat: Qt asks with a valid parent for the children of a cell, and there are
    // none.
    return parent.isValid() ? 0 : static_cast<int>(records_.size());
}

int RowWindow::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(grid_.columns().size());
}

QVariant RowWindow::data(const QModelIndex& index, int role) const {
    const std::vector<Column*> columns = grid_.columns();
    // A row can hold fewer values than there are columns, for instance between its insertion and
    // the reread that fills it.
    if (!index.isValid() || index.row() >= std::ssize(values_) || index.column() >= std::ssize(columns) ||
        index.column() >= std::ssize(values_[index.row()]))
        return {};
    const Column& column = *columns[index.column()];
    const Value& value = values_[index.row()][index.column()];
    const bool isCurrent = index.row() == currentRow_ && grid_.isCurrentRowHighlighted();
    switch (role) {
    case Qt::DisplayRole:
        return grid_.showsCheckBox(column) || value.isNull() ? QVariant()
                                                             : QVariant(textOf(value, index.column()));
    case Qt::CheckStateRole:
        if (!grid_.showsCheckBox(column))
            return {};
        // A logical value decides by itself; a value of another type is checked when it is not
        // empty.
        return (value.type() == Value::Type::Logical ? value.logical() : !value.isEmpty()) ? Qt::Checked
                                                                                           : Qt::Unchecked;
    case Qt::TextAlignmentRole: {
        // Alignment 3 depends on the value: a number gives 1 and anything else 0. 1 and 2 are
        // kept, and the remaining settings become 0.
        const bool right = column.alignment() == 3 ? value.isNumber() : column.alignment() == 1;
        const int alignment = column.alignment() == 2 ? 2 : right;
        return QVariant::fromValue(toAlignment(alignment) | Qt::AlignVCenter);
    }
    case Qt::BackgroundRole:
        // The highlight goes before the column's own colour. A negative column colour means none,
        // and the view's default applies.
        if (isCurrent)
            return grid_.highlightColor(QPalette::Highlight);
        return column.backColor() >= 0 ? QVariant(toColor(column.backColor())) : QVariant();
    case Qt::ForegroundRole:
        if (isCurrent)
            return grid_.highlightColor(QPalette::HighlightedText);
        return column.foreColor() >= 0 ? QVariant(toColor(column.foreColor())) : QVariant();
    case Qt::FontRole: return fontOf(column.look().fontName, column.look().fontSize, column.look().fontBold);
    default: return {};
    }
}

QVariant RowWindow::fontOf(const QString& name, int size, bool bold) const {
    if (name.isEmpty() && size <= 0 && !bold)
        return {};
    // Starts from the grid's font, so a name or size that is not set is inherited. Bold is set
    // either way once any of the three is given.
    QFont font = grid_.widget()->font();
    if (!name.isEmpty())
        font.setFamily(name);
    if (size > 0)
        font.setPointSize(size);
    font.setBold(bold);
    return font;
}

/// Through the column's mask and format when it has them; else a numeric field shows all of its decimals,
/// as it is stored.
QString RowWindow::textOf(const Value& value, int column) const {
    const Column::Look& look = grid_.columns()[column]->look();
    if (!look.inputMask.isEmpty() || !look.format.isEmpty())
        return EntryFormat{.type = value.type(), .mask = look.inputMask, .functions = look.format}.shown(
            value);
    // decimals_ is filled by reread and can be shorter than the columns until then; -1 leads to
    // the general display text.
    const int decimals = column < std::ssize(decimals_) ? decimals_[column] : -1;
    if (value.isNumber() && decimals >= 0)
        return formatDecimals(value.number(), decimals, settings());
    return displayText(value, settings());
}

QVariant RowWindow::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical) {
        // A deleted row shows the square even when it is current, so the triangle appears only on
        // a current row that is not deleted.
        const bool deleted = section >= 0 && section < std::ssize(deleted_) && deleted_[section];
        if (role == Qt::DisplayRole)
            return deleted ? QString(QChar(0x25A0))
                           : (section == currentRow_ ? QString(QChar(0x25B8)) : QString());
        return {};
    }
    const std::vector<Column*> columns = grid_.columns();
    if (section < 0 || section >= std::ssize(columns))
        return {};
    const Header* header = columns[section]->header();
    if (!header)
        return {};
    if (role == Qt::DisplayRole)
        return header->caption();
    if (role == Qt::DecorationRole && !header->picture().isEmpty())
        return picture(header->picture());
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(toAlignment(header->alignment()) | Qt::AlignVCenter);
    if (role == Qt::FontRole)
        return fontOf(header->fontName, header->fontSize, header->fontBold);
    if (role == Qt::ForegroundRole && header->foreColor() >= 0)
        return toColor(header->foreColor());
    return {};
}

Qt::ItemFlags RowWindow::flags(const QModelIndex& index) const {
    // Cells are enabled but neither selectable nor editable; the current row comes from the
    // cursor, not from Qt's selection.
    return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}

} // namespace kelo::ui
