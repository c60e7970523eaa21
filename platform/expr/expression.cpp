/*
 * Keeps a parsed expression as a shared constant tree with its source text, and hands evaluation
 * and assignment to a short-lived Evaluator. Copies of an expression share the tree.
 */
#include "platform/expr/expression.h"

#include "platform/expr/evaluator.h"
#include "platform/expr/object.h"
#include "platform/expr/parser.h"
#include "platform/expr/session.h"

namespace kelo {

Expression::Expression(Node root, QString text)
    : root_(std::make_shared<const Node>(std::move(root))), text_(std::move(text)) {}

Expression::Expression(const QString& text) {
    Tokens tokens(text);
    *this = parse(tokens);
    tokens.expectEnd();
}

Expression Expression::parse(Tokens& tokens) {
    const qsizetype start = tokens.peek().offset;
    // A braced list is evaluated from left to right, so the parser has consumed its tokens before
    // textFrom takes the text.
    return {ExpressionParser(tokens).expression(), tokens.textFrom(start)};
}

Expression Expression::parseTarget(Tokens& tokens) {
    const qsizetype start = tokens.peek().offset;
    return {ExpressionParser(tokens).postfix(), tokens.textFrom(start)};
}

Expression Expression::parseArgument(Tokens& tokens) {
    const qsizetype start = tokens.peek().offset;
    return {ExpressionParser(tokens).argument(), tokens.textFrom(start)};
}

Value Expression::evaluate(FieldSource* row) const {
    // The tree is held, since what the expression calls may replace the expression itself.
    const std::shared_ptr<const Node> root = root_;
    return Evaluator(row).value(*root);
}

void Expression::assign(const Value& value) const {
    const std::shared_ptr<const Node> root = root_;
    Evaluator(nullptr).assign(*root, value);
}

void Expression::store(const Value& value) const {
    // A field takes the value when the target names one; a variable, property or element is left
    // to assign.
    if (!Evaluator(nullptr).writeField(*root_, value))
        assign(value);
}

Value Expression::callWith(const std::vector<Expression>& arguments, const Procedure& callee) {
    // The nodes are copied, so the write-back after the call does not depend on the caller's
    // expressions staying unchanged.
    std::vector<Node> nodes;
    nodes.reserve(arguments.size());
    for (const Expression& argument : arguments)
        nodes.push_back(argument.root());
    return Evaluator(nullptr).callWith(nodes, callee);
}

Value evaluate(const QString& text) {
    return Expression(text).evaluate();
}

Value evaluate(const QString& text, Object& self) {
    // THIS in the text means the given object while this frame lives. shared_from_this needs an
    // object that a shared pointer already owns.
    const Frame frame(self.name().toUpper(), self.shared_from_this());
    return evaluate(text);
}

} // namespace kelo
