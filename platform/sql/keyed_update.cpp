/*
 * Recognises an UPDATE that picks its rows by one numeric, indexed field and finds those rows in
 * the index directly. `of` judges the form of the statement and chooses the index, `fits` has to
 * be asked before each use because indexes and values can change, and `rows` relies on its answer.
 * All of them count on the order of the bound values: the new values first, the key last.
 */
#include "platform/sql/keyed_update.h"

#include "platform/core/text.h"
#include "platform/expr/session.h"
#include "platform/tables/index_cursor.h"

#include <algorithm>

namespace kelo::sql {
namespace {

using tables::FieldType;

bool isBareParameter(const Expr& expr) {
    return expr.kind == Expr::Kind::Parameter && expr.name.isEmpty();
}

bool isNumber(FieldType type) {
    return type == FieldType::Numeric || type == FieldType::Float || type == FieldType::Integer ||
           type == FieldType::Double;
}

/// The field that `k = ?` compares, when the condition is that and nothing else.
int keyFieldOf(const Update& statement, const tables::RecordLayout& layout) {
    if (!statement.where)
        return -1;
    const Expr& where = *statement.where;
    if (where.kind != Expr::Kind::Binary || (where.op != "=" && where.op != "==") ||
        where.operands.size() != 2)
        return -1;
    const Expr& column = where.operands[0];
    if (column.kind != Expr::Kind::Column || !isBareParameter(where.operands[1]))
        return -1;
    const QString& qualifier = column.qualifier;
    if (!qualifier.isEmpty() && !sameName(qualifier, statement.table.table) &&
        !sameName(qualifier, statement.table.alias))
        return -1;
    return layout.find(Name(column.name));
}

// A key with further parts could not be searched with the bytes of this field alone. The size is
// tested before `parts[0]` is read.
bool keysOnly(const tables::Index& index, int field) {
    const auto& parts = index.key().parts();
    return index.isComplete() && index.key().isPlain() && parts.size() == 1 && parts[0].field == field &&
           parts[0].form == tables::KeyPart::Form::Plain;
}

} // namespace

std::optional<KeyedUpdate> KeyedUpdate::of(const Update& statement, const Translation& translation) {
    // `SET a = ?, b = ? WHERE k = ?` has two assignments and three bindings; any other number
    // means that the values do not line up as `rows` expects.
    if (!translation.target || statement.table.buffered || !statement.table.database.isEmpty() ||
        translation.bindings.size() != statement.assignments.size() + 1)
        return std::nullopt;
    for (const Binding& binding : translation.bindings)
        if (binding.from != Binding::From::Bound)
            return std::nullopt;
    for (const auto& [field, value] : statement.assignments)
        if (!isBareParameter(value))
            return std::nullopt;
    const tables::Table& table = *translation.target;
    const int keyField = keyFieldOf(statement, table.layout());
    if (keyField < 0 || !isNumber(table.layout().field(keyField).type))
        return std::nullopt;
    for (const tables::IndexPtr& index : table.indexes())
        if (keysOnly(*index, keyField))
            return KeyedUpdate(index, keyField);
    return std::nullopt;
}

bool KeyedUpdate::fits(const tables::Table& table, const std::vector<Value>& values) const {
    const std::vector<tables::IndexPtr>& indexes = table.indexes();
    // The emptiness test must come before `back()`. The index may have been removed or changed
    // since `of` chose it, so both are checked again, and a key that cannot be encoded is refused
    // because `rows` uses the encoded bytes without a check.
    return !values.empty() && values.back().isNumber() &&
           std::find(indexes.begin(), indexes.end(), index_) != indexes.end() &&
           keysOnly(*index_, keyField_) && index_->key().encodePart(0, values.back());
}

// Call it after `fits` has agreed for the same table and values. The list is complete before the
// caller writes anything, so changes to the key field cannot disturb the walk through the index.
std::vector<Row> KeyedUpdate::rows(tables::Table& table, const std::vector<Value>& values) const {
    const Value& key = values.back();
    const QByteArray bytes = *index_->key().encodePart(0, key);
    const bool hideDeleted = settings().hideDeleted;
    std::vector<Row> rows;
    const tables::ReadScope scope(table);
    const auto take = [&](tables::RecordNumber number) {
        const QByteArray record = table.record(number);
        // As a query would, it checks the condition again on the row itself.
        if ((hideDeleted && tables::RecordLayout::isDeleted(record.constData())) ||
            !(table.value(record.constData(), keyField_) == key))
            return;
        Row row{Value(number)};
        // The last value is the key and is not written: values 5, "x" and 7 for record 12 give the
        // row 12, 5, "x".
        row.insert(row.end(), values.begin(), values.end() - 1);
        rows.push_back(std::move(row));
    };
    // A key of a candidate index has one entry at most, which is looked up without walking the index.
    if (index_->definition().candidate) {
        if (const std::optional<tables::RecordNumber> number =
                tables::IndexCursor::firstRecordOf(table, index_, bytes))
            take(*number);
        return rows;
    }
    tables::IndexCursor entries(table, index_);
    // Both ends of the range are the same key, so the walk visits every entry with that key,
    // duplicates included.
    entries.setRange({bytes, bytes});
    for (bool found = entries.first(); found; found = entries.next())
        take(entries.record());
    return rows;
}

} // namespace kelo::sql
