#pragma once

#include "platform/expr/expression.h"

#include <span>

namespace kelo {

/// Walks the tree of an expression, to read what it means or to write into what it names.
class Evaluator {
public:
    explicit Evaluator(FieldSource* row) : row_(row) {}

    Value value(const Node& node);
    void assign(const Node& target, const Value& value);
    /// False when the target is no field.
    bool writeField(const Node& target, const Value& value);
    /// Evaluates the arguments, makes the call, and writes back those that were passed by reference.
    Value callWith(std::span<const Node> arguments, const Procedure& callee);

private:
    Value compute(const Node& node);
    std::optional<Value> field(const Name& alias, const Name& name);
    Value member(const Node& node);
    ObjectPtr objectOf(const Node& node);
    Value call(const Node& node);
    Value methodCall(const Node& node);
    Value binary(const Node& node);
    Value choice(const Node& node);
    /// Subscripts stand in round brackets as well as in square ones.
    Value readElement(const Value& array, std::span<const Node> subscripts);
    void writeElement(const Value& array, std::span<const Node> subscripts, const Value& value);
    std::pair<int, std::optional<int>> position(std::span<const Node> subscripts);

    FieldSource* row_;
};

} // namespace kelo
