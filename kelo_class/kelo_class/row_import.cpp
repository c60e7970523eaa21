#include "kelo_class/kelo_class/row_import.h"

#include "platform/expr/error_handling.h"

namespace kelo {
namespace {

using cursors::Cursor;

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
    const FieldPairs fields = copiedFields(source, target, surrogate);
    QHash<QString, tables::RecordNumber> known = keysOf(target, key);
    const int count = source.recordCount();
    ImportOutcome outcome;
    int row = 0;
    for (source.goTop(); !source.isPastLast(); source.skip()) {
        ++row;
        if (progress)
            progress(row, count);
        const QString rowKey = key.of(source);
        const auto found = known.constFind(rowKey);
        if (found != known.cend() && !replace)
            continue;
        tables::FieldValues values;
        for (const auto& [from, into] : fields)
            values.push_back({into, source.value(from)});
        const std::optional<Error> failure = attempt([&] {
            if (found != known.cend()) {
                target.go(*found);
                target.replace(values);
            } else {
                target.append(values);
            }
            if (target.buffering() != cursors::Buffering::None)
                target.update(true, true);
        });
        if (failure) {
            if (target.buffering() != cursors::Buffering::None)
                target.revert(true);
            outcome.failedRow = row;
            outcome.problem = failure->message;
            return outcome;
        }
        if (found == known.cend())
            known.insert(rowKey, target.recordNumber());
        ++outcome.written;
    }
    return outcome;
}

} // namespace kelo
