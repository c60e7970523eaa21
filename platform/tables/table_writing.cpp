// Writing the records of a `Table`.

#include "platform/tables/index_set.h"
#include "platform/tables/memo_file.h"
#include "platform/tables/storage/table_files.h"
#include "platform/tables/storage/workspace.h"
#include "platform/tables/table_header.h"
#include "platform/tables/transaction.h"

#include <QScopeGuard>
#include <QVarLengthArray>

namespace kelo::tables {
namespace {

using RecordBuffer = QVarLengthArray<char, 1024>;

// Tested before adding, since the sum itself would overflow. With a step of 5 the last value that
// can be passed is 2147483642.
int valueAfter(const Field& field, int value) {
    if (value > std::numeric_limits<int>::max() - field.step)
        throw Error(errors::numericOverflow, QString("Polje %1 ne može se više povećavati.").arg(field.name));
    return value + field.step;
}

} // namespace

void Table::lockForWriting() {
    if (files_->isInMemory())
        return;
    Workspace& workspace = *files_->workspace();
    workspace.requireTransaction();
    // A file already enlisted at this level is left alone, so repeated calls do nothing. A nested
    // transaction enlists it again at its own level.
    if (files_->transactionDepth() < workspace.level())
        workspace.enlist({shared_from_this(), files_.get()});
}

void Table::writeAllOrNothing(const std::function<void()>& step) {
    if (!files_->isInMemory()) {
        step();
        return;
    }
    files_->beginSavepoint();
    try {
        step();
    } catch (...) {
        files_->rollBackSavepoint();
        throw;
    }
    files_->releaseSavepoint();
}

// Only the outermost write gets a transaction of its own; within an open one it joins that. If
// `step` throws, `own` is destroyed without a commit, which undoes the write.
void Table::write(const auto& step) {
    std::optional<Transaction> own;
    if (!files_->isInMemory() && files_->workspace()->level() == 0)
        own.emplace(files_->workspace());
    indexes_->requireUsableTags();
    // The lock comes before `step`, which reads the record count and the counters that it then
    // builds on.
    lockForWriting();
    step();
    if (own)
        own->commit();
}

/// The flag follows the file, so that an index that was lost is not believed if it turns up again.
void Table::noteTagsInHeader() {
    PagedFile& file = files_->records;
    const bool flagged = (*file.view(TableHeader::flagsAt, 1) & TableHeader::hasTagsFlag) != 0;
    // The header is touched only when flag and file disagree, and then the flag is flipped.
    if (flagged != (files_->tags.size() > 0))
        *file.edit(TableHeader::flagsAt, 1) ^= TableHeader::hasTagsFlag;
}

// Changes the file only; `layout_` keeps the value it was loaded with.
void Table::setNextAutoIncrement(int field, int value) {
    std::array<char, 4> bytes{};
    putLittle<qint32>(bytes.data(), value);
    files_->records.write(TableHeader::nextValueAt(field), {bytes.data(), std::ssize(bytes)});
}

// Does first all that may refuse the record, and only then writes. `before` is null for a new
// record, whose number must be one past the last.
void Table::store(RecordNumber number, const char* before, const char* after) {
    const RecordView earlier{layout_, before, number, this};
    // A duplicate in a candidate index has to come up here, while nothing is written yet.
    indexes_->prepareChange(before ? &earlier : nullptr, {layout_, after, number, this});
    QVarLengthArray<std::pair<int, int>, 2> counters;
    for (int field = 0; field < layout_.fieldCount(); ++field) {
        if (!layout_.field(field).autoIncrement || layout_.isNull(after, field))
            continue;
        // A value at or past the counter moves it on: with the counter at 10 and a step of 1,
        // storing 15 makes it 16, while 9 leaves it alone. An overflow also comes up before the
        // first write.
        if (const auto value = little<qint32>(after + layout_.offset(field));
            value >= nextAutoIncrement(field))
            counters.append({field, valueAfter(layout_.field(field), value)});
    }

    // From here on a failure would leave record, counters and indexes at odds, so it spoils the
    // transaction. The guard is dismissed once all of them are written.
    auto brokenOff = qScopeGuard([this] {
        if (!files_->isInMemory())
            files_->workspace()->spoil();
    });
    PagedFile& file = files_->records;
    files_->noteWrite();
    file.write(offsetOf(number), {after, layout_.recordSize()});
    // The new record covers the old end mark, so the mark is written again where the next record
    // will start.
    if (!before) {
        file.write(offsetOf(number + 1), {&TableHeader::endOfFile, 1});
        putLittle<quint32>(file.edit(TableHeader::recordCountAt, 4), number);
    }
    for (const auto& [field, next] : counters)
        setNextAutoIncrement(field, next);
    // Without a tag file this can only clear the flag.
    if (files_->tags.size() == 0)
        noteTagsInHeader();
    indexes_->applyChange(number);
    brokenOff.dismiss();
}

const Expression& Table::defaultOf(int field) {
    defaults_.resize(layout_.fieldCount());
    // A null expression is one that has not been parsed yet; later calls use the parsed one.
    if (defaults_[field].isNull())
        defaults_[field] = Expression(layout_.field(field).defaultValue);
    return defaults_[field];
}

FieldValues Table::defaultValues() {
    FieldValues values;
    for (int field = 0; field < layout_.fieldCount(); ++field) {
        if (!layout_.field(field).defaultValue.isEmpty())
            values.push_back({field, defaultOf(field).evaluate()});
    }
    return values;
}

int Table::takeAutoIncrement(int field) {
    int value = 0;
    // Value and counter change under one lock: with 7 next and a step of 2 it returns 7 and leaves
    // 9.
    write([&] {
        value = nextAutoIncrement(field);
        setNextAutoIncrement(field, valueAfter(layout_.field(field), value));
    });
    return value;
}

RecordNumber Table::append(const FieldValues& values, bool deleted) {
    RecordNumber number = 0;
    write([&] {
        RecordBuffer record(layout_.blankRecord().begin(), layout_.blankRecord().end());
        RecordLayout::setDeleted(record.data(), deleted);
        for (const auto& [field, value] : values)
            layout_.write(record.data(), field, value, this);
        // A field counts as given even when its value is null, so neither a default nor a counter
        // replaces it.
        const auto isGiven = [&](int field) {
            return std::ranges::count(values, field, &FieldValue::field) > 0;
        };
        for (int field = 0; field < layout_.fieldCount(); ++field) {
            // Auto-increment comes before a default. The counter is only read here; `store` moves
            // it when it sees the value in the record.
            if (layout_.field(field).autoIncrement && !isGiven(field))
                layout_.write(record.data(), field, nextAutoIncrement(field));
            else if (!layout_.field(field).defaultValue.isEmpty() && !isGiven(field))
                layout_.write(record.data(), field, defaultOf(field).evaluate(), this);
        }
        // Read under the write lock, so no other process can take the same number.
        number = recordCount() + 1;
        store(number, nullptr, record.data());
    });
    return number;
}

RecordNumber Table::appendRecord(const char* record) {
    RecordNumber number = 0;
    write([&] {
        number = recordCount() + 1;
        store(number, nullptr, record);
    });
    return number;
}

void Table::update(RecordNumber number, const FieldValues& values, std::optional<bool> deleted) {
    write([&] {
        RecordBuffer before(layout_.recordSize());
        readRecords(number, 1, before.data());
        RecordBuffer after = before;
        for (const auto& [field, value] : values)
            layout_.write(after.data(), field, value, this);
        if (deleted)
            RecordLayout::setDeleted(after.data(), *deleted);
        // An update that changes no byte writes nothing and leaves the indexes alone.
        if (after != before)
            store(number, before.data(), after.data());
    });
}

void Table::updateRecord(RecordNumber number, const char* record) {
    write([&] {
        RecordBuffer before(layout_.recordSize());
        readRecords(number, 1, before.data());
        // Stored without comparing. The earlier record is needed so that the indexes can find its
        // old keys.
        store(number, before.data(), record);
    });
}

quint32 Table::addMemo(QByteArrayView bytes) {
    quint32 block = 0;
    // When a record is being written, this runs inside that write and joins its transaction, so in
    // a table file the memo is undone together with a failed record.
    write([&] { block = MemoFile(files_->memos).add(bytes); });
    return block;
}

} // namespace kelo::tables
