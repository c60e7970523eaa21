#pragma once

#include "platform/expr/expression.h"

// What a bound control needs to know when its source is a field.

namespace kelo::ui {

/// A bare field name gets the alias of the selected cursor, so that it keeps its meaning when another work
/// area is selected. Any other source stays as it is.
Expression withAlias(const Expression& source);

struct BoundField {
    Value::Type type = Value::Type::Text;
    /// The most characters that it holds; 0 when there is no limit.
    int width = 0;
    /// Of a numeric field; -1 for any other source.
    int decimals = -1;
};
/// The defaults when the source is not "alias.field" of an open cursor.
BoundField boundField(const Expression& source);

} // namespace kelo::ui
