/*
 * Maps a type letter to its field type, and a field type to the type of the values read from it.
 */
#include "platform/tables/field.h"

namespace kelo::tables {

std::optional<FieldType> fieldTypeOf(char letter) {
    if (std::string_view("CVMGNFIBYDTL").find(letter) == std::string_view::npos)
        return std::nullopt;
    // The cast is valid because each enumerator equals its letter; the list above must match the
    // enum.
    return static_cast<FieldType>(letter);
}

Value::Type Field::valueType() const {
    switch (type) {
    case FieldType::Numeric:
    case FieldType::Float:
    case FieldType::Integer:
    case FieldType::Double: return Value::Type::Number;
    case FieldType::Currency: return Value::Type::Currency;
    case FieldType::Date: return Value::Type::Date;
    case FieldType::DateTime: return Value::Type::DateTime;
    case FieldType::Logical: return Value::Type::Logical;
    // Character, Varying, Memo and General.
    default: return Value::Type::Text;
    }
}

} // namespace kelo::tables
