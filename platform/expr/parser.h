#pragma once

#include "platform/expr/node.h"
#include "platform/expr/tokens.h"

namespace kelo {

/// Builds the tree of an expression: a function per rule of the grammar.
class ExpressionParser {
public:
    explicit ExpressionParser(Tokens& tokens) : tokens_(tokens) {}

    Node expression() { return binary(0); }
    /// A primary with its members, calls and subscripts.
    Node postfix();
    Node argument();

private:
    Node binary(int leastPriority);
    Node unary();
    Node primary();
    Node named();
    Node call(const Name& name);
    Node withList(Node node, const char* closing);
    void adopt(Node& parent, Node operand) const;

    Tokens& tokens_;
    int depth_ = 0;
};

} // namespace kelo
