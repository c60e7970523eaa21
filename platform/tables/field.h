#pragma once

#include "platform/core/value.h"

namespace kelo::tables {

/// Each type is its letter in the file and in CREATE TABLE.
enum class FieldType : char {
    Character = 'C',
    Varying = 'V',
    Memo = 'M',
    General = 'G',
    Numeric = 'N',
    Float = 'F',
    Integer = 'I',
    Double = 'B',
    Currency = 'Y',
    Date = 'D',
    DateTime = 'T',
    Logical = 'L',
};

/// Nothing for a letter that names no type.
std::optional<FieldType> fieldTypeOf(char letter);

/// A column of a table or of a result.
struct Field {
    QString name; ///< the long name; a `RecordLayout` keeps it in lower case
    FieldType type = FieldType::Character;
    int width = 0; ///< in bytes; a `RecordLayout` fills it in for the types that have a fixed one
    int decimals = 0;
    bool nullable = false;
    bool binary = false; ///< its bytes travel as a text in code page 1250, whatever the table's code page
    bool autoIncrement = false;
    int nextValue = 1; ///< where auto-increment starts; `Table::nextAutoIncrement` tells where it stands
    int step = 1;
    QString defaultValue; ///< an expression; a free table keeps neither this nor the caption
    QString caption;

    bool isMemo() const { return type == FieldType::Memo || type == FieldType::General; }
    /// The type of the values that are read from it.
    Value::Type valueType() const;

    bool operator==(const Field&) const = default;
};

using Fields = std::vector<Field>;

/// A value for the field at a position, counted from 0.
struct FieldValue {
    int field;
    Value value;
};

using FieldValues = std::vector<FieldValue>;

/// Records are numbered from 1.
using RecordNumber = int;

} // namespace kelo::tables
