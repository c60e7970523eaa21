/*
 * Keeps one position, `current_`, and finds its neighbours on demand instead of holding a list of
 * rows. Moves and searches first call `leaveRow`, which may write a buffered row, and then go
 * through `visibleAfter`, which steps over hidden rows; `seek` walks the index directly. Filters
 * and conditions are tried through `probe_`, so testing a row never moves the pointer. The index
 * walker is built when first needed and dropped when the order, the key range or the stored rows
 * change.
 */
#include "platform/cursors/cursor.h"

#include "platform/core/scoped.h"
#include "platform/cursors/cursor_errors.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/session.h"

// The record pointer, the order, the filter and the searches. Editing is in cursor_editing.cpp.

namespace kelo::cursors {

using tables::RecordNumber;

Cursor::Cursor(tables::TablePtr table, const Name& alias) : alias_(alias), table_(std::move(table)) {
    standAtFirst(true);
}

Cursor::~Cursor() = default;

int Cursor::field(const Name& name) const {
    const int found = findField(name);
    if (found < 0)
        throw Error(errors::unknownVariable,
                    QString("Polje %1 ne postoji u %2.").arg(name.upper(), alias_.upper()));
    return found;
}

// Inside `evaluateAt` this is the number of the row being tried. At EOF with 10 stored and 2
// appended rows it is 13.
RecordNumber Cursor::recordNumber() {
    return viewed() != 0 ? viewed() : recordCount() + 1;
}

int Cursor::recordCount() {
    // Appended rows have negative keys and sort before the edited table rows: with keys -2, -1 and
    // 5 the distance is 2. Row 5 is already in the table's count.
    const auto appended = std::distance(buffer_.begin(), buffer_.lower_bound(0));
    return table_->recordCount() + static_cast<int>(appended);
}

void Cursor::goTop() {
    leaveRow();
    standAtFirst(true);
}

void Cursor::goBottom() {
    leaveRow();
    standAtFirst(false);
}

void Cursor::go(RecordNumber record) {
    // The number is checked before `leaveRow`, so a wrong one neither moves the pointer nor writes
    // a buffered row.
    if (record == 0 || (record > 0 && record > table_->recordCount()) ||
        (record < 0 && !buffer_.contains(record)))
        throw Error(errors::recordOutOfRange, QString("Zapis %1 ne postoji.").arg(record));
    leaveRow();
    current_ = record;
    beforeFirst_ = false;
}

void Cursor::skip(int count) {
    if (count > 0 && isPastLast())
        throw Error(errors::endOfFile, "Kraj datoteke.");
    if (count < 0 && beforeFirst_)
        throw Error(errors::beginningOfFile, "Početak datoteke.");
    if (count == 0)
        return;
    // Writing an appended row here changes `current_` from its negative number to the table's, so
    // the walk must read `current_` only afterwards.
    leaveRow();
    const bool forward = count > 0;
    // From BOF `skip(1)` lands on the first visible row, and from EOF `skip(-1)` on the last; that
    // step is taken off the count.
    if (beforeFirst_ || isPastLast()) { // the first step only comes in
        standAtFirst(forward);
        count += forward ? -1 : 1;
    }
    for (; count != 0 && current_ != 0; count += forward ? -1 : 1) {
        const RecordNumber next = visibleAfter(current_, forward);
        // Going back too far keeps the first visible row current and only sets the flag:
        // `skip(-3)` from the second row ends on the first, at BOF. Going forward too far leaves
        // `current_` at 0.
        if (next == 0 && !forward) {
            beforeFirst_ = true;
            return;
        }
        current_ = next;
    }
}

// Backward it stands on the last visible row. With no visible row the cursor is at BOF and EOF at
// once.
void Cursor::standAtFirst(bool forward) {
    readRecord_ = 0;
    current_ = visibleAfter(0, forward);
    beforeFirst_ = current_ == 0;
}

void Cursor::leaveRow() {
    // The update runs before the caller moves, so a conflict leaves the pointer in place.
    // `updating_` keeps a change writer that moves the pointer from starting a second update
    // inside the first.
    if (buffering_ == Buffering::Row && !updating_ && hasChanges())
        update(true, false);
    readRecord_ = 0;
}

// The rows in the order of the walk: the table's in the current order, then the appended ones.
// 0 stands for the start of a walk and for its end.

RecordNumber Cursor::neighbour(RecordNumber from, bool forward) {
    // With three stored and two appended rows the forward walk is 1, 2, 3, -1, -2, 0, and backward
    // it is the reverse.
    if (forward) {
        if (from < 0)
            return appendedNeighbour(from, true);
        const RecordNumber next = tableNeighbour(from, true);
        return next != 0 ? next : appendedNeighbour(0, true);
    }
    if (from > 0)
        return tableNeighbour(from, false);
    const RecordNumber previous = appendedNeighbour(from, false);
    return previous != 0 ? previous : tableNeighbour(0, false);
}

RecordNumber Cursor::tableNeighbour(RecordNumber from, bool forward) {
    if (!order_) {
        const int count = table_->recordCount();
        if (forward)
            return from < count ? from + 1 : 0;
        return from == 0 ? count : from - 1;
    }
    tables::IndexCursor& walk = walker();
    // A descending order is the same index walked the other way, so forward there means the
    // previous entry.
    const bool ascending = forward != descending_;
    bool valid = false;
    // After `go` or a dropped walker the index does not stand on `from`; it is then found again by
    // its stored key together with its record number, since several rows can share a key.
    if (from == 0)
        valid = ascending ? walk.first() : walk.last();
    else if (walk.isValid() && walk.record() == from) // it goes on from its entry, even if the key changed
        valid = ascending ? walk.next() : walk.previous();
    else
        valid = ascending ? walk.seekAfter(keyOf(from), from) : walk.seekBefore(keyOf(from), from);
    return valid ? walk.record() : 0;
}

RecordNumber Cursor::appendedNeighbour(RecordNumber from, bool forward) const {
    // Appended rows are numbered -1, -2, ... in the order of appending, so they lie backwards in the map.
    if (forward) {
        // With keys -3, -2, -1 a walk from 0 gives -1, from -1 gives -2, and from -3 gives 0.
        auto after = buffer_.lower_bound(from == 0 ? 0 : from);
        return after == buffer_.begin() ? 0 : std::prev(after)->first;
    }
    // The map also holds edited table rows under positive numbers, hence the test for a number
    // below 0.
    auto before = from == 0 ? buffer_.begin() : buffer_.upper_bound(from);
    return before != buffer_.end() && before->first < 0 ? before->first : 0;
}

RecordNumber Cursor::visibleAfter(RecordNumber from, bool forward) {
    RecordNumber record = neighbour(from, forward);
    while (record != 0 && !isVisible(record))
        record = neighbour(record, forward);
    return record;
}

bool Cursor::isVisible(RecordNumber record) {
    if (settings().hideDeleted && isDeletedAt(record))
        return false;
    return filter_.isNull() || holdsOn(filter_, record);
}

Cursor* Cursor::probing() {
    return WorkAreas::current().probing;
}

bool Cursor::holdsOn(const Expression& condition, RecordNumber record) {
    return holds(evaluateAt(condition, record));
}

Value Cursor::evaluateAt(const Expression& expression, RecordNumber record) {
    // While `probe_` is set, `value`, `isDeleted` and `recordNumber` answer for this record;
    // `current_` is untouched.
    const Scoped probe(probe_, record);
    const Scoped probing(WorkAreas::current().probing, this);
    return expression.evaluate(this);
}

QByteArray Cursor::keyOf(RecordNumber record) {
    // A buffered change of a key field therefore does not move the row in the order until it is
    // written.
    const QByteArray bytes = table_->record(record); // the stored key, which is what the index holds
    QByteArray key(order_->key().length(), Qt::Uninitialized);
    order_->key().keyOf({table_->layout(), bytes.constData(), record, table_.get()}, key.data());
    return key;
}

tables::IndexCursor& Cursor::walker() {
    // The range is applied only when the walker is built, so whoever changes `keyRange_` must also
    // reset `walker_`.
    if (!walker_) {
        walker_ = std::make_unique<tables::IndexCursor>(*table_, order_);
        walker_->setRange(keyRange_);
    }
    return *walker_;
}

// Order and filter

void Cursor::setOrder(const QString& tag, bool descending) {
    tables::IndexPtr index;
    if (!tag.trimmed().isEmpty()) {
        index = table_->findIndex(tag.trimmed());
        if (!index)
            throw Error(errors::unknownTag, QString("Indeks %1 ne postoji.").arg(tag.trimmed().toUpper()));
        tables::IndexCursor check(*table_, index); // error 114 for one that cannot be used
    }
    // Errors are thrown above this line and leave the old order in force. The range goes because
    // its bounds were encoded for the old key.
    order_ = std::move(index);
    walker_.reset();
    keyLimits_.reset();
    keyRange_ = {};
    descending_ = order_ && (descending || order_->definition().descending);
}

QString Cursor::order() const {
    return order_ ? order_->name().toUpper() : QString();
}

void Cursor::setFilter(const QString& condition) {
    const Expression filter = condition.trimmed().isEmpty() ? Expression() : Expression(condition);
    // Only errors matter in this trial, not its result. At EOF or on an appended row record 1 is
    // used; with an empty table only the syntax is tested.
    if (!filter.isNull() && table_->recordCount() > 0) // one that fails on a row is refused at once
        holdsOn(filter, current_ > 0 ? current_ : 1);
    filter_ = filter;
    filterText_ = filter_.isNull() ? QString() : condition.trimmed();
}

void Cursor::setKeyRange(const Value& low, const Value& high) {
    if (!order_)
        throw Error(errors::noOrder, QString("%1 nema postavljen redoslijed.").arg(alias_.upper()));
    const auto bound = [&](const Value& value) {
        if (value.isNull())
            return QByteArray();
        if (std::optional<QByteArray> encoded = order_->key().encode(value))
            return *encoded;
        throw Error(errors::typeMismatch, "Granica ne odgovara ključu.");
    };
    // Both bounds are encoded before anything is stored, so a bound of the wrong type leaves the
    // previous range in force.
    tables::KeyRange range{bound(low), bound(high)};
    keyRange_ = std::move(range);
    keyLimits_ = low.isNull() && high.isNull() ? std::nullopt : std::optional<KeyLimits>({low, high});
    walker_.reset();
}

// Searches

bool Cursor::seek(const Value& key) {
    if (!order_)
        throw Error(errors::noOrder, QString("%1 nema postavljen redoslijed.").arg(alias_.upper()));
    leaveRow();
    const tables::KeyExpression& expression = order_->key();
    std::optional<QByteArray> prefix = expression.encode(key);
    // Padding to the full key length turns the prefix test into a test of the whole key: "AB" in a
    // key of length 5 gets three padding characters, and longer text is cut.
    if (prefix && settings().exact && expression.type() == tables::KeyExpression::Type::Text)
        *prefix = prefix->leftJustified(expression.length(), expression.padding(), true);
    found_ = false;
    beforeFirst_ = false;
    current_ = 0;
    tables::IndexCursor& walk = walker();
    const QByteArray wanted = prefix.value_or(QByteArray());
    // A value that cannot be encoded for this key skips both loops and ends at EOF.
    bool valid = prefix && (descending_ ? walk.seekLast(wanted) : walk.seek(wanted));
    for (; valid && walk.key().startsWith(wanted); valid = descending_ ? walk.previous() : walk.next()) {
        if (isVisible(walk.record())) {
            current_ = walk.record();
            found_ = true;
            return true;
        }
    }
    // The walk now stands on the first entry past the matches, and goes on to the nearest visible
    // one. The result stays false even though a row becomes current.
    for (; valid && settings().nearSeek; valid = descending_ ? walk.previous() : walk.next()) {
        if (isVisible(walk.record())) {
            current_ = walk.record();
            break;
        }
    }
    return false;
}

bool Cursor::locate(const QString& condition) {
    return locate(Expression(condition));
}

bool Cursor::locate(const Expression& condition) {
    locateCondition_ = condition;
    leaveRow();
    return locateFrom(0);
}

bool Cursor::continueLocate() {
    if (locateCondition_.isNull() || isPastLast()) {
        found_ = false;
        return false;
    }
    leaveRow();
    // At BOF the first visible row has not been passed yet, so the search starts from 0 and
    // includes it.
    return locateFrom(beforeFirst_ ? 0 : current_);
}

bool Cursor::locateFrom(RecordNumber from) {
    beforeFirst_ = false;
    // Rows are tried without moving `current_`, so a condition that fails with an error leaves it
    // where the search began.
    for (RecordNumber record = visibleAfter(from, true); record != 0; record = visibleAfter(record, true)) {
        if (holdsOn(locateCondition_, record)) {
            current_ = record;
            found_ = true;
            return true;
        }
    }
    current_ = 0;
    found_ = false;
    return false;
}

} // namespace kelo::cursors
