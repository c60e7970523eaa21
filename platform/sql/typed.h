#pragma once

#include "platform/sql/sqlite_values.h"

// What an expression of a statement gives, as far as it is known before any row is read.

namespace kelo::sql {

bool isTextKind(Kind kind);
bool isNumberKind(Kind kind);
/// A name as SQLite reads it.
QString quoted(const QString& name);

/// An expression as SQLite gets it, with what it gives.
struct Typed {
    QString sql;
    tables::Field field; ///< type, width and decimals; the name is the column's default name
    Kind kind;
    bool exactDecimals = true;
    bool aggregate = false;
    bool column = false; ///< a plain column of a source
};

tables::Field fieldOfType(tables::FieldType type, int width = 0, int decimals = 0);
/// What a value gives: a text its length, a number its digits.
Typed typedValue(const Value& value, QString sql);
/// A value of the kind with which a built-in function may be tried to learn what it gives.
std::optional<Value> sampleOf(const Typed& typed);

} // namespace kelo::sql
