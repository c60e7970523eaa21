/*
 * Reads take a row from `buffer_` if it is there and otherwise from the table, and writes go
 * through `writeCurrent` or `append`. Without buffering those two write the table directly; with
 * it they only alter a `Buffered` copy holding the new values, the old ones and a flag per field.
 * `update` collects the changed rows, offers them to the change writer if there is one, and lets
 * `keep` store them in one transaction. `revert` drops them instead. Positive numbers in the
 * buffer are table rows, negative ones are appended rows not yet stored.
 */
#include "platform/core/scoped.h"
#include "platform/cursors/cursor.h"
#include "platform/cursors/cursor_errors.h"
#include "platform/expr/session.h"
#include "platform/tables/transaction.h"

// Reading and writing the rows of a cursor, and its edit buffer.

namespace kelo::cursors {

using tables::RecordNumber;

namespace {

bool isChanged(RecordNumber record, const auto& row) {
    // An appended row that was deleted again has nothing to store. A table row counts once a field
    // was written, even with the value it already had.
    if (record < 0)
        return !row.deleted;
    return row.deleted != row.wasDeleted || std::ranges::find(row.changed, true) != row.changed.end();
}

} // namespace

// Reading

Value Cursor::value(int field) {
    requireField(field);
    // `viewed` prefers the row being tried by a filter or condition, so expressions read that row
    // and not the current one.
    if (viewed() == 0)
        return layout().read(layout().blankRecord().constData(), field, table_.get());
    return valueAt(viewed(), field);
}

Value Cursor::valueAt(RecordNumber record, int field) {
    requireField(field);
    if (const Buffered* row = bufferedRow(record))
        return row->values[field];
    return table_->value(rowBytes(record).constData(), field);
}

QByteArray Cursor::rowBytes(RecordNumber record) {
    // Only the current row is cached, and only with buffering. Reads of other rows, or made while
    // another row is being tried, go to the table and leave the cached bytes alone.
    if (buffering_ == Buffering::None || record != current_ || (probe_ != 0 && probe_ != current_))
        return table_->record(record);
    if (readRecord_ != record) {
        // These bytes become the old values on a first edit. If 5 was read here, another writer
        // commits 7 and this cursor then sets 6, the old value is still 5 and `checkUnchanged`
        // reports the conflict.
        readBytes_ = table_->record(record);
        readRecord_ = record;
    }
    return readBytes_;
}

bool Cursor::isDeleted() {
    return viewed() != 0 && isDeletedAt(viewed());
}

bool Cursor::isDeletedAt(RecordNumber record) {
    if (const Buffered* row = bufferedRow(record))
        return row->deleted;
    return tables::RecordLayout::isDeleted(rowBytes(record).constData());
}

Cursor::Buffered* Cursor::bufferedRow(RecordNumber record) {
    const auto found = buffer_.find(record);
    return found == buffer_.end() ? nullptr : &found->second;
}

// The first edit copies the whole row, so old values exist for every field. The reference stays
// valid while other rows are added to the map, until this row is erased.
Cursor::Buffered& Cursor::bufferFor(RecordNumber record) {
    if (Buffered* row = bufferedRow(record))
        return *row;
    const QByteArray bytes = rowBytes(record);
    Buffered row;
    for (int field = 0; field < fieldCount(); ++field)
        row.values.push_back(table_->value(bytes.constData(), field));
    row.oldValues = row.values;
    row.changed.assign(row.values.size(), false);
    row.deleted = row.wasDeleted = tables::RecordLayout::isDeleted(bytes.constData());
    return buffer_.emplace(record, std::move(row)).first->second;
}

// Writing

void Cursor::requireField(int field) const {
    // Fields count from 0 in code but from 1 in the message.
    if (field < 0 || field >= fieldCount())
        throw Error(errors::badArgument, QString("Polje %1 ne postoji.").arg(field + 1));
}

void Cursor::requireFields(const tables::FieldValues& values) const {
    for (const tables::FieldValue& value : values)
        requireField(value.field);
}

// Tests `current_` and not `viewed()`: writes go to the current row even while a condition is
// tried on another.
void Cursor::requireRow() const {
    if (current_ == 0)
        throw Error(errors::endOfFile, "Kraj datoteke.");
}

void Cursor::setValue(int field, const Value& value) {
    writeCurrent({{field, value}}, {});
}

void Cursor::replace(const tables::FieldValues& values) {
    writeCurrent(values, {});
}

void Cursor::setDeleted(bool deleted) {
    writeCurrent({}, deleted);
}

void Cursor::writeCurrent(const tables::FieldValues& values, std::optional<bool> deleted) {
    requireRow();
    std::vector<Value> fitted; // all are checked before any is written
    requireFields(values);
    for (const tables::FieldValue& value : values) {
        const tables::Field& field = layout().field(value.field);
        if (field.autoIncrement && settings().autoIncrementError)
            throw Error(errors::readOnlyField,
                        QString("Polje %1 se ne može mijenjati.").arg(field.name.toUpper()));
        fitted.push_back(layout().fitted(value.field, value.value));
    }
    if (buffering_ == Buffering::None) {
        table_->update(current_, values, deleted);
        readRecord_ = 0;
        walker_.reset(); // the row may have a new place in the order
        return;
    }
    Buffered& row = bufferFor(current_);
    // `fitted` runs parallel to `values`, one entry for each in the same order. A field given
    // twice keeps the last value.
    for (size_t i = 0; i < values.size(); ++i) {
        row.values[values[i].field] = fitted[i];
        row.changed[values[i].field] = true;
    }
    // No value means the deletion mark is left as it is, which is how `setValue` and `replace`
    // call this.
    if (deleted)
        row.deleted = *deleted;
}

void Cursor::appendBlank() {
    append({});
}

void Cursor::append(const tables::FieldValues& values) {
    // Checked before `leaveRow`, so a wrong field number does not cause a buffered row to be
    // written.
    requireFields(values);
    leaveRow();
    beforeFirst_ = false;
    if (buffering_ == Buffering::None) {
        current_ = table_->append(values);
        return;
    }
    Buffered row;
    const QByteArray& blank = layout().blankRecord();
    for (int field = 0; field < fieldCount(); ++field)
        row.values.push_back(layout().read(blank.constData(), field, table_.get()));
    // Later layers win: blank values, then the table's defaults, then the given values. Only the
    // given ones are flagged as changed; `oldValues` stays empty, so code that reads it must first
    // rule out appended rows.
    for (const tables::FieldValue& given : table_->defaultValues())
        row.values[given.field] = layout().fitted(given.field, given.value);
    row.changed.assign(row.values.size(), false);
    for (const tables::FieldValue& given : values) {
        row.values[given.field] = layout().fitted(given.field, given.value);
        row.changed[given.field] = true;
    }
    for (int field = 0; field < fieldCount(); ++field) {
        // The number is taken from the table now, not at the update, and `revert` does not give it
        // back. A given value takes none.
        if (layout().field(field).autoIncrement && !row.changed[field])
            row.values[field] = table_->takeAutoIncrement(field);
    }
    // Numbers run -1, -2 and so on. The row is complete before it gets one, so a value that cannot
    // be fitted leaves the buffer and `current_` unchanged.
    current_ = --lastAppended_;
    buffer_.emplace(current_, std::move(row));
}

// Buffering

void Cursor::setBuffering(Buffering buffering) {
    if (buffering == buffering_)
        return;
    if (hasChanges())
        throw Error(errors::uncommittedChanges, QString("%1 ima nesnimljenih promjena.").arg(alias_.upper()));
    buffer_.clear();
    lastAppended_ = 0;
    readRecord_ = 0;
    buffering_ = buffering;
}

FieldState Cursor::fieldState(int field) {
    requireRow();
    if (field != -1)
        requireField(field);
    const Buffered* row = bufferedRow(current_);
    bool changed = false;
    // The mark is compared with its old state, so deleting and recalling a row is no change; a
    // field stays flagged even if its old value is written back.
    if (row)
        changed = field < 0 ? row->deleted != row->wasDeleted : row->changed.at(field);
    if (current_ < 0)
        return changed ? FieldState::AppendedChanged : FieldState::Appended;
    return changed ? FieldState::Changed : FieldState::Unchanged;
}

Value Cursor::oldValue(int field) {
    requireRow();
    requireField(field);
    if (current_ < 0)
        return Value::null();
    if (const Buffered* row = bufferedRow(current_))
        return row->oldValues.at(field);
    // With no edit yet, the value as read is the old value.
    return valueAt(current_, field);
}

RowChange Cursor::changeOf(RecordNumber record, const Buffered& row) const {
    // A negative number decides first, so a new row is `Appended` even when it is marked deleted.
    // A row whose deletion mark was lifted is `Changed`.
    RowChange change{.record = record,
                     .kind = record < 0    ? RowChange::Kind::Appended
                             : row.deleted ? RowChange::Kind::Deleted
                                           : RowChange::Kind::Changed,
                     .values = row.values,
                     .oldValues = row.oldValues,
                     .changed = row.changed,
                     .deleted = row.deleted};
    return change;
}

std::vector<RowChange> Cursor::changes() {
    std::vector<RowChange> rows;
    // The map sorts -2, -1, 3, 7, and the two loops return 3, 7, -1, -2, so appended rows reach
    // the table in the order of appending.
    for (auto row = buffer_.upper_bound(0); row != buffer_.end(); ++row) {
        if (isChanged(row->first, row->second))
            rows.push_back(changeOf(row->first, row->second));
    }
    for (auto row = buffer_.lower_bound(0); row != buffer_.begin();) {
        --row;
        if (isChanged(row->first, row->second))
            rows.push_back(changeOf(row->first, row->second));
    }
    return rows;
}

bool Cursor::hasChanges() const {
    return std::ranges::any_of(buffer_, [](const auto& row) { return isChanged(row.first, row.second); });
}

void Cursor::update(bool allRows, bool force) {
    std::vector<RowChange> rows;
    if (allRows)
        rows = changes();
    else if (const Buffered* row = bufferedRow(current_); row && isChanged(current_, *row))
        rows.push_back(changeOf(current_, *row));
    if (!rows.empty()) {
        const Scoped updating(updating_, true);
        if (!writer_)
            keep(rows, force);
        else {
            // If the writer throws, nothing has been erased and the buffer stays for another try.
            // Once it has returned, the rows are stored with force, without comparing them to the
            // table again.
            writer_->write(*this, rows, force);
            try {
                keep(rows, true);
            } catch (const Error&) { // the other side has the rows: sending them again would double them
                for (const RowChange& row : rows)
                    buffer_.erase(row.record);
                throw;
            }
        }
    }
    if (allRows) { // what is left changes nothing: appended rows that were deleted again
        buffer_.clear();
        lastAppended_ = 0;
        // Rows that were stored already have a positive number in `current_`, so one still below 0
        // means that the pointer stood on a row just dropped.
        if (current_ < 0)
            standAtFirst(false);
    }
}

void Cursor::keep(std::vector<RowChange>& rows, bool force) {
    std::vector<std::pair<RecordNumber, RecordNumber>> appended; // from the buffer's number to the table's
    tables::Transaction transaction;
    // The lock comes before the comparison, so that no other writer can change a row between the
    // check and the write.
    table_->lockForWriting();
    if (!force) {
        // Every row is checked before the first is written, so a conflict in the last one leaves
        // the table untouched.
        for (const RowChange& row : rows)
            checkUnchanged(row);
    }
    for (const RowChange& row : rows) {
        tables::FieldValues values;
        for (int field = 0; field < fieldCount(); ++field) {
            // The values are compared as well as the flags because a change writer may have
            // altered a row without flagging the field. The test for `Appended` must come first,
            // as such rows have no old values to index.
            if (row.kind == RowChange::Kind::Appended || row.changed[field] ||
                !(row.values[field] == row.oldValues[field]))
                values.push_back({field, row.values[field]});
        }
        if (row.kind == RowChange::Kind::Appended)
            appended.emplace_back(row.record, table_->append(values, row.deleted));
        else
            table_->update(row.record, values, row.deleted);
    }
    // The buffer is touched only after the commit, so an error before it keeps the edits.
    transaction.commit();
    readRecord_ = 0;
    walker_.reset();
    for (const RowChange& row : rows)
        buffer_.erase(row.record);
    // If the pointer stood on -1 and the table stored that row as 11, it now stands on 11.
    for (const auto& [buffered, stored] : appended) {
        if (current_ == buffered)
            current_ = stored;
    }
    // Numbering restarts at -1 only when no appended row is left; otherwise a new row could get a
    // number still in use.
    if (buffer_.lower_bound(0) == buffer_.begin())
        lastAppended_ = 0;
}

void Cursor::checkUnchanged(const RowChange& row) {
    if (row.kind == RowChange::Kind::Appended)
        return;
    const Buffered& buffered = buffer_.at(row.record);
    const QByteArray bytes = table_->record(row.record);
    bool same = tables::RecordLayout::isDeleted(bytes.constData()) == buffered.wasDeleted;
    // All fields are compared, not just the edited ones, so another writer's change to a field
    // untouched here is a conflict too.
    for (int field = 0; same && field < fieldCount(); ++field)
        same = table_->value(bytes.constData(), field) == buffered.oldValues[field];
    if (!same)
        throw Error(
            errors::updateConflict,
            QString("Zapis %1 u %2 je u međuvremenu promijenjen.").arg(row.record).arg(alias_.upper()));
}

int Cursor::revert(bool allRows) {
    int reverted = 0;
    // Worked out before the loop, which erases the row that the test looks for.
    const bool leavesAppended = current_ < 0 && (allRows || buffer_.contains(current_));
    for (auto row = buffer_.begin(); row != buffer_.end();) {
        if (!allRows && row->first != current_) {
            ++row;
            continue;
        }
        // An appended row that was deleted again is erased but not counted.
        reverted += isChanged(row->first, row->second) ? 1 : 0;
        row = buffer_.erase(row);
    }
    if (buffer_.lower_bound(0) == buffer_.begin())
        lastAppended_ = 0;
    readRecord_ = 0; // what is shown now is read again
    if (leavesAppended)
        standAtFirst(false);
    return reverted;
}

// FieldSource

std::optional<Value> Cursor::readField(const Name& alias, const Name& name) {
    // An empty alias matches this cursor. Another alias or an unknown field gives no value instead
    // of an error, which differs from a field that holds null.
    if (!alias.isEmpty() && !(alias == alias_))
        return std::nullopt;
    const int found = findField(name);
    if (found < 0)
        return std::nullopt;
    return value(found);
}

bool Cursor::writeField(const Name& alias, const Name& name, const Value& value) {
    if (!alias.isEmpty() && !(alias == alias_))
        return false;
    const int found = findField(name);
    if (found < 0)
        return false;
    // False means only that the field is not this cursor's; a write that is refused, as at EOF,
    // throws.
    setValue(found, value);
    return true;
}

} // namespace kelo::cursors
