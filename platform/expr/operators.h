#pragma once

#include "platform/core/value.h"

namespace kelo {

enum class Operator {
    Or,
    And,
    Not,
    Equal,     ///< `=`: texts as the setting `exact` says
    Identical, ///< `==`: texts with all their blanks
    NotEqual,
    Less,
    LessOrEqual,
    Greater,
    GreaterOrEqual,
    Within, ///< `$`
    Add,
    Subtract,
    Multiply,
    Divide,
    Modulo,
    Power,
    Negate,
};

// What the operators of expressions do. Null makes the result null; types that do not go together are
// error 107.
Value applyOperator(Operator operation, const Value& operand);
Value applyOperator(Operator operation, const Value& left, const Value& right);

/// A value as a condition: null counts as false, and anything but a logical is error 9.
bool holds(const Value& condition);

} // namespace kelo
