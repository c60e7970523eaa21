#pragma once

#include "platform/core/name.h"
#include "platform/expr/operators.h"
#include "platform/expr/registry.h"

namespace kelo {

/// The tree of a parsed expression. It is open to those who look for patterns in it, such as index keys.
struct Node {
    enum class Kind {
        Literal,     ///< `value`
        Identifier,  ///< `name`: a field, else a variable
        Variable,    ///< `m.name`
        Self,        ///< `name` is this, thisform or thisformset
        Member,      ///< `operands[0].name`: a field of an alias, else a property or member
        Element,     ///< `operands[0][operands[1], operands[2]]`
        Call,        ///< `name(operands)`: a built-in function, else an array's element, else a procedure
        MethodCall,  ///< `operands[0].name(operands[1]...)`
        ByReference, ///< `@operands[0]`, as an argument
        Unary,       ///< `operation`
        Binary,      ///< `operation`
        Choice,      ///< IIF and ICASE: conditions and results in turn; only the chosen result is evaluated
    };

    Kind kind = Kind::Literal;
    Operator operation = Operator::Or;
    Name name;
    Value value;
    std::vector<Node> operands;
    const Procedure* builtIn = nullptr; ///< of a call, when its name is one
    int height = 1;
};

/// The variable that a leading point refers to: `.Caption` inside WITH. No program text can spell its name.
constexpr const char* withSubject = "(with)";

} // namespace kelo
