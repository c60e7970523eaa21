/*
 * Rebuilds records of one table in the layout of another. append starts from a blank record, keeps
 * the deletion mark, and lets carry or fillNew fill each field in the shared buffer record_ before
 * the whole record goes to the new table. A field that neither of them writes stays blank.
 */
#include "platform/tables/record_converter.h"

#include "platform/core/format.h"
#include "platform/core/text.h"
#include "platform/expr/session.h"

namespace kelo::tables {
namespace {

/// Whether the bytes alone carry the value from one to the other.
bool isStoredAlike(const Field& a, const Field& b) {
    // A varying field is left out because its length bit lies among the flags at the record's end,
    // which a copy of the field's own bytes would miss.
    return a.type == b.type && a.width == b.width && a.decimals == b.decimals && a.binary == b.binary &&
           a.type != FieldType::Varying;
}

/// What cannot be converted stays as it is, for the field to refuse.
Value converted(const Value& value, Value::Type type) {
    if (type == Value::Type::Text && !value.isText())
        return value.isNumber() ? value.number().toString() : displayText(value, settings());
    if (!value.isText() || type == Value::Type::Text)
        return value;
    const QString text = trimmed(value.text());
    // Blank text turns into the empty value of the new type instead of failing to parse.
    if (text.isEmpty())
        return Value::emptyOf(type);
    if (type == Value::Type::Number || type == Value::Type::Currency) {
        // A decimal comma is accepted too, so "12,5" is parsed as 12.5.
        const std::optional<Decimal> number = Decimal::parse(QString(text).replace(u',', u'.'));
        return number ? *number : value;
    }
    const std::optional<DateTime> moment = parseDateTime(text, settings());
    return moment ? *moment : value;
}

} // namespace

RecordConverter::RecordConverter(Side from, Side to, std::vector<int> sources)
    : from_(from), to_(to), sources_(std::move(sources)), defaults_(sources_.size()) {
    // Defaults are prepared once here, and only for fields without a source; they are evaluated
    // anew for each record.
    for (size_t field = 0; field < sources_.size(); ++field) {
        const QString& text = to_.table.layout().fields()[field].defaultValue;
        if (sources_[field] < 0 && !text.isEmpty())
            defaults_[field] = Expression(text);
    }
}

void RecordConverter::append(const char* record) {
    record_ = to_.table.layout().blankRecord();
    RecordLayout::setDeleted(record_.data(), RecordLayout::isDeleted(record));
    for (int field = 0; field < std::ssize(sources_); ++field) {
        if (sources_[field] < 0)
            fillNew(field);
        else
            carry(record, sources_[field], field);
    }
    to_.table.appendRecord(record_.constData());
}

void RecordConverter::fillNew(int field) {
    const RecordLayout& layout = to_.table.layout();
    // The automatic number goes before a default, so a default on such a field has no effect.
    if (layout.field(field).autoIncrement)
        layout.write(record_.data(), field, to_.table.nextAutoIncrement(field));
    else if (!defaults_[field].isNull())
        layout.write(record_.data(), field, defaults_[field].evaluate(), &to_.table);
}

void RecordConverter::carry(const char* record, int source, int field) {
    const RecordLayout& old = from_.table.layout();
    const RecordLayout& layout = to_.table.layout();
    const Field& before = old.field(source);
    const Field& after = layout.field(field);
    // A null for a field that takes none is dropped and leaves the blank value, where writing it
    // would raise an error.
    if (old.isNull(record, source)) {
        if (after.nullable)
            layout.write(record_.data(), field, Value::null());
    } else if (before.isMemo() && after.isMemo()) {
        // Block numbers hold only within their own memo file, so the entry is copied with its type
        // and the record gets the new number. Block 0 means no memo, which the blank record
        // already says.
        if (const quint32 block = old.memoBlock(record, source); block != 0)
            layout.setMemoBlock(record_.data(), field,
                                to_.memos.add(from_.memos.read(block), from_.memos.typeOf(block)));
    } else if (isStoredAlike(before, after)) {
        // The null bit is not copied along; it needs no copy, since nulls were handled above and
        // the blank record has none set.
        std::copy_n(record + old.offset(source), before.width, record_.data() + layout.offset(field));
    } else {
        Value value = converted(from_.table.value(record, source), after.valueType());
        // A character value arrives with its padding: "Jan" from a field of width 10 has seven
        // spaces behind it, which a memo or varying field would otherwise store as text.
        if (before.type == FieldType::Character && after.type != FieldType::Character && value.isText())
            value = trimmedRight(value.text());
        layout.write(record_.data(), field, value, &to_.table);
    }
}

} // namespace kelo::tables
