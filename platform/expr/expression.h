#pragma once

#include "platform/expr/node.h"
#include "platform/expr/tokens.h"

namespace kelo {

/// Where an expression finds fields. `alias` is empty for a bare name.
class FieldSource {
public:
    virtual ~FieldSource() = default;
    /// Nothing when there is no such field: the name is then tried as a variable.
    virtual std::optional<Value> readField(const Name& alias, const Name& field) = 0;
    /// False when there is no such field.
    virtual bool writeField(const Name& /*alias*/, const Name& /*field*/, const Value&) { return false; }
};

/// An expression, parsed once. Copies share the tree. It obeys the settings of the current session.
class Expression {
public:
    /// No expression at all: see `isNull`.
    Expression() = default;
    /// The whole text must be one expression; otherwise error 10.
    explicit Expression(const QString& text);
    /// Reads as many tokens as make an expression.
    static Expression parse(Tokens& tokens);
    /// Reads what can stand left of an assignment's "=", or a call: a name with members and subscripts.
    static Expression parseTarget(Tokens& tokens);
    /// Reads an argument of a call, which may be `@variable`.
    static Expression parseArgument(Tokens& tokens);

    bool isNull() const { return !root_; }
    const QString& text() const { return text_; }
    const Node& root() const { return *root_; }

    /// Names are looked up in `row` when there is one, then among the open cursors, then the variables.
    Value evaluate(FieldSource* row = nullptr) const;
    /// As a condition: null counts as false.
    bool holds(FieldSource* row = nullptr) const { return kelo::holds(evaluate(row)); }

    /// `target = value`: sets the variable, element or property that the expression names, never a field.
    void assign(const Value& value) const;
    /// As a bound control stores: into the field when the expression names one, else as `assign`.
    void store(const Value& value) const;

    /// Evaluates the arguments, makes the call, and writes back those that were passed by reference.
    static Value callWith(const std::vector<Expression>& arguments, const Procedure& callee);

private:
    Expression(Node root, QString text);

    std::shared_ptr<const Node> root_;
    QString text_;
};

Value evaluate(const QString& text);
/// With THIS and THISFORM as they are in a method of `self`.
Value evaluate(const QString& text, Object& self);

} // namespace kelo
