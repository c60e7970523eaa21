#include "platform/sql/typed.h"

namespace kelo::sql {

using tables::Field;
using tables::FieldType;

// An unknown kind is neither text nor number, so callers add no text collation for it.
bool isTextKind(Kind kind) {
    return kind && (*kind == FieldType::Character || *kind == FieldType::Varying || *kind == FieldType::Memo);
}

bool isNumberKind(Kind kind) {
    return kind && (*kind == FieldType::Numeric || *kind == FieldType::Float || *kind == FieldType::Integer ||
                    *kind == FieldType::Double || *kind == FieldType::Currency);
}

// A quote inside the name is doubled, so a"b becomes "a""b" and cannot end the identifier early.
QString quoted(const QString& name) {
    return '"' + QString(name).replace('"', "\"\"") + '"';
}

Field fieldOfType(FieldType type, int width, int decimals) {
    Field field;
    field.type = type;
    field.width = width;
    field.decimals = decimals;
    return field;
}

Typed typedValue(const Value& value, QString sql) {
    Typed typed{.sql = std::move(sql)};
    switch (value.type()) {
    case Value::Type::Text:
        typed.field = fieldOfType(FieldType::Character, static_cast<int>(value.text().size()));
        break;
    case Value::Type::Number: {
        const Decimal number = value.number();
        const int digits = static_cast<int>(number.truncated().abs().toString().size());
        // Whole digits, then the point and decimals if there are any, then one place for a sign:
        // 123.45 gives 3 + 3 + 1 = 7 with 2 decimals.
        typed.field = fieldOfType(FieldType::Numeric,
                                  digits + (number.scale() > 0 ? number.scale() + 1 : 0) + 1, number.scale());
        break;
    }
    case Value::Type::Currency: typed.field = fieldOfType(FieldType::Currency); break;
    case Value::Type::Date: typed.field = fieldOfType(FieldType::Date); break;
    case Value::Type::DateTime: typed.field = fieldOfType(FieldType::DateTime); break;
    case Value::Type::Logical: typed.field = fieldOfType(FieldType::Logical); break;
    default: typed.kind = std::nullopt; return typed;
    }
    typed.kind = typed.field.type;
    return typed;
}

std::optional<Value> sampleOf(const Typed& typed) {
    if (!typed.kind)
        return std::nullopt;
    switch (*typed.kind) {
    case FieldType::Character:
    case FieldType::Varying:
    // At least one space, so that a text column of width 0 still gives a text that is not empty.
    case FieldType::Memo: return Value(QString(std::max(typed.field.width, 1), ' '));
    case FieldType::Currency: return Value::currency(Decimal());
    case FieldType::Date: return Value(QDate());
    case FieldType::DateTime: return Value(DateTime());
    case FieldType::Logical: return Value(false);
    case FieldType::General: return std::nullopt;
    // The remaining kinds are numbers, given as a zero that keeps the column's decimals.
    default: return Value(Decimal::fromUnits(0, typed.field.decimals));
    }
}

} // namespace kelo::sql
