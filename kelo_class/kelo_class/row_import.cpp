#include "kelo_class/kelo_class/row_import.h"

#include "platform/expr/error_handling.h"
#include "platform/tables/transaction.h"

namespace kelo {
namespace {

using cursors::Cursor;

constexpr int rowsPerCommit = 500;

/// Source field, target field.
using FieldPairs = std::vector<std::pair<int, int>>;

FieldPairs copiedFields(Cursor& source, Cursor& target, const Name& surrogate) {
    FieldPairs pairs;
    for (int field = 0; field < source.fieldCount(); ++field) {
        const Name name(source.layout().field(field).name);
        if (name == surrogate || name == Name("rowguid"))
            continue;
        if (const int into = target.findField(name); into >= 0)
            pairs.emplace_back(field, into);
    }
    return pairs;
}

/// The first visible row of each key.
QHash<QString, tables::RecordNumber> keysOf(Cursor& target, const ImportKey& key) {
    QHash<QString, tables::RecordNumber> rows;
    for (target.goTop(); !target.isPastLast(); target.skip()) {
        const QString rowKey = key.of(target);
        if (!rows.contains(rowKey))
            rows.insert(rowKey, target.recordNumber());
    }
    return rows;
}

} // namespace

ImportOutcome importRows(Cursor& source, Cursor& target, const ImportKey& key, const Name& surrogate,
                         bool replace, const std::function<void(int row, int count)>& progress) {
    ImportOutcome outcome;
    const FieldPairs fields = copiedFields(source, target, surrogate);
    QHash<QString, tables::RecordNumber> known;
    if (const std::optional<Error> failure = attempt([&] { known = keysOf(target, key); })) {
        outcome.problem = failure->message;
        return outcome;
    }
    const int count = source.recordCount();
    const bool buffered = target.buffering() != cursors::Buffering::None;
    // Rows are made durable a batch at a time, since each commit waits for the disk. A row is a transaction
    // of its own within the batch, so a failed one leaves nothing behind and the batch before it is kept.
    std::optional<tables::Transaction> batch;
    int batchStart = 0;
    int writtenBeforeBatch = 0;
    const auto commitBatch = [&] {
        const std::optional<Error> failure = attempt([&] {
            if (batch)
                batch->commit();
        });
        batch.reset();
        if (failure) { // the whole batch has been rolled back
            outcome.written = writtenBeforeBatch;
            outcome.failedRow = batchStart;
            outcome.problem = failure->message;
        }
        return !failure;
    };
    int row = 0;
    for (source.goTop(); !source.isPastLast(); source.skip()) {
        ++row;
        if (progress)
            progress(row, count);
        bool written = false;
        const std::optional<Error> failure = attempt([&] {
            const QString rowKey = key.of(source);
            const auto found = known.constFind(rowKey);
            if (found != known.cend() && !replace)
                return;
            tables::FieldValues values;
            for (const auto& [from, into] : fields)
                values.push_back({into, source.value(from)});
            if (!batch) {
                batch.emplace();
                batchStart = row;
                writtenBeforeBatch = outcome.written;
            }
            tables::Transaction single;
            if (found != known.cend()) {
                target.go(*found);
                target.replace(values);
            } else {
                target.append(values);
            }
            if (buffered)
                target.update(true, true);
            single.commit();
            if (found == known.cend())
                known.insert(rowKey, target.recordNumber());
            written = true;
        });
        if (failure) {
            if (buffered)
                target.revert(true);
            outcome.failedRow = row;
            outcome.problem = failure->message;
            commitBatch();
            return outcome;
        }
        if (written)
            ++outcome.written;
        if (batch && row - batchStart + 1 >= rowsPerCommit && !commitBatch())
            return outcome;
    }
    commitBatch();
    return outcome;
}

} // namespace kelo
