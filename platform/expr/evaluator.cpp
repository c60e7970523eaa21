/*
 * Evaluates an expression tree by recursion, and writes into the places that a tree can name.
 * Reading goes through value, which hides released objects, to compute, which picks the work by
 * node kind and comes back for the operands. A plain name is looked up as a field first, in the
 * given row and then in the session's source, and after that as a variable. Assignment does not
 * look for fields; writeField does that separately. Calls inside an expression may change
 * variables or release objects midway, so some steps hold a copy of what they use.
 */
#include "platform/expr/evaluator.h"

#include "platform/core/array.h"
#include "platform/expr/conversion.h"
#include "platform/expr/session.h"

namespace kelo {
namespace {

using Kind = Node::Kind;

std::span<const Node> afterFirst(const Node& node) {
    return std::span(node.operands).subspan(1);
}

// Anything but `this` starts from the enclosing form, and `thisformset` steps on to that form's
// owner; a form without an owner stands in for it. Without an object to answer with, this raises
// an error instead of giving null.
Value self(const Name& which) {
    const Frame* frame = variables().frame();
    Object* object = frame ? frame->self().get() : nullptr;
    if (object && which.key() != "this")
        object = object->enclosingForm();
    if (object && which.key() == "thisformset" && object->owner())
        object = object->owner();
    if (!object)
        throw Error(errors::notAnObject, QString("%1 ovdje ne postoji.").arg(which.upper()));
    return object->asValue();
}

Value& elementOf(const Value& array, std::pair<int, std::optional<int>> position) {
    const auto [first, second] = position;
    return second ? array.array()->at(first, *second) : array.array()->at(first);
}

} // namespace

Value Evaluator::value(const Node& node) {
    if (node.kind == Kind::Literal)
        return node.value;
    Value result = compute(node);
    // A variable may still hold an object that has been released, and readers get null for it.
    // objectOf goes round this step to tell a released THIS from other released objects.
    return result.isObject() && result.object()->isReleased() ? Value::null() : result;
}

Value Evaluator::compute(const Node& node) {
    const Session::Nesting nesting;
    switch (node.kind) {
    case Kind::Identifier:
        // A field hides a variable of the same name; a node of kind Variable skips the field
        // lookup.
        if (std::optional<Value> found = field({}, node.name))
            return std::move(*found);
        return variables().get(node.name);
    case Kind::Variable: return variables().get(node.name);
    case Kind::Self: return self(node.name);
    case Kind::Member: return member(node);
    case Kind::Element: return readElement(value(node.operands[0]), afterFirst(node));
    case Kind::Call: return call(node);
    case Kind::MethodCall: return methodCall(node);
    case Kind::ByReference: {
        // A call may make the variable, as the functions that fill an array do.
        const Node& target = node.operands[0];
        // A plain name by reference means the variable even where a field has that name, since
        // callWith writes the result back to the variable.
        const bool isVariable = target.kind == Kind::Identifier || target.kind == Kind::Variable;
        return !isVariable                       ? value(target)
               : variables().exists(target.name) ? variables().get(target.name)
                                                 : Value();
    }
    case Kind::Unary: return applyOperator(node.operation, value(node.operands[0]));
    case Kind::Binary: return binary(node);
    case Kind::Choice: return choice(node);
    default: return node.value;
    }
}

std::optional<Value> Evaluator::field(const Name& alias, const Name& name) {
    if (row_) {
        if (std::optional<Value> found = row_->readField(alias, name))
            return found;
    }
    return session().fields ? session().fields->readField(alias, name) : std::nullopt;
}

Value Evaluator::member(const Node& node) {
    const Node& owner = node.operands[0];
    if (owner.kind == Kind::Identifier) {
        // For `a.b`, a field b under the alias a wins over the property b of an object in the
        // variable a.
        if (std::optional<Value> found = field(owner.name, node.name))
            return std::move(*found);
        if (!variables().exists(owner.name))
            throw Error(
                errors::unknownAlias,
                QString("Polje ili svojstvo %1.%2 ne postoji.").arg(owner.name.upper(), node.name.upper()));
    }
    return objectOf(owner)->get(node.name);
}

ObjectPtr Evaluator::objectOf(const Node& node) {
    // THIS stays usable to the end of a method that has released its own object.
    const Value found = node.kind == Kind::Identifier ? variables().get(node.name) : compute(node);
    if (!found.isObject() || (found.object()->isReleased() && node.kind != Kind::Self))
        throw Error(errors::notAnObject, QString("%1 nije objekt.").arg(node.name.upper()));
    return found.object();
}

Value Evaluator::call(const Node& node) {
    if (node.builtIn)
        return callWith(node.operands, *node.builtIn);
    // Round brackets may be subscripts of an array variable. The value is copied because
    // evaluating the subscripts may run code that replaces the variable.
    if (const Value* variable = variables().find(node.name); variable && variable->isArray())
        return readElement(Value(*variable), node.operands);
    if (!session().registry.findProcedure(node.name)) {
        if (const Procedure* abbreviated = findBuiltIn(node.name, true))
            return callWith(node.operands, *abbreviated);
    }
    return callWith(node.operands,
                    [&](Arguments& arguments) { return callProcedureWith(node.name, arguments); });
}

Value Evaluator::methodCall(const Node& node) {
    const ObjectPtr object = objectOf(node.operands[0]);
    // `object.items(2)` may read an element of a property; a method of that name goes first.
    if (!object->hasMethod(node.name) && object->hasProperty(node.name))
        return readElement(object->get(node.name), afterFirst(node));
    return callWith(afterFirst(node),
                    [&](Arguments& arguments) { return object->callWith(node.name, arguments); });
}

Value Evaluator::callWith(std::span<const Node> arguments, const Procedure& callee) {
    Arguments values;
    values.reserve(arguments.size());
    for (const Node& argument : arguments)
        values.push_back(value(argument));
    Value result = callee(values);
    // Results go back from left to right once the callee has returned: with one variable passed
    // twice, the later value stays, and nothing is written back if the callee throws. The callee
    // can resize the arguments, hence the smaller size.
    for (size_t i = 0; i < std::min(arguments.size(), values.size()); ++i) {
        if (arguments[i].kind != Kind::ByReference)
            continue;
        // What was passed comes back as it is, even a lone value in place of an array.
        const Node& target = arguments[i].operands[0];
        if (target.kind == Kind::Identifier || target.kind == Kind::Variable)
            variables().assign(target.name, values[i]);
        else
            assign(target, values[i]);
    }
    return result;
}

Value Evaluator::binary(const Node& node) {
    Value left = value(node.operands[0]);
    // The left side settles these cases, so the right one is not evaluated: `.F. AND f()` does not
    // call f.
    if ((node.operation == Operator::And && left.isFalse()) ||
        (node.operation == Operator::Or && left.isTrue()))
        return left;
    return applyOperator(node.operation, left, value(node.operands[1]));
}

Value Evaluator::choice(const Node& node) {
    size_t next = 0;
    // Operands are pairs of condition and result, with an odd last one as the fallback. Five
    // operands test 0 and 2 and fall back on 4; four with no condition that holds give null.
    for (; next + 1 < node.operands.size(); next += 2) {
        if (holds(value(node.operands[next])))
            return value(node.operands[next + 1]);
    }
    return next < node.operands.size() ? value(node.operands[next]) : Value::null();
}

std::pair<int, std::optional<int>> Evaluator::position(std::span<const Node> subscripts) {
    if (subscripts.empty() || subscripts.size() > 2)
        throw Error(errors::badSubscript, "Element niza ima jedan ili dva indeksa.");
    const int first = value(subscripts[0]).toInt();
    return {first, subscripts.size() == 2 ? std::optional(value(subscripts[1]).toInt()) : std::nullopt};
}

Value Evaluator::readElement(const Value& array, std::span<const Node> subscripts) {
    return elementOf(array, position(subscripts));
}

void Evaluator::writeElement(const Value& array, std::span<const Node> subscripts, const Value& value) {
    if (value.isArray())
        throw Error(errors::typeMismatch, "Niz ne može biti element niza.");
    // The exchange puts the new value in place before the old one is destroyed, so code run by
    // that destruction finds the element already updated.
    std::exchange(elementOf(array, position(subscripts)), value);
}

void Evaluator::assign(const Node& target, const Value& value) {
    switch (target.kind) {
    case Kind::Identifier:
    case Kind::Variable:
        // A lone value given to an array variable fills it: 0 assigned to three elements leaves
        // three zeros. The extra ArrayPtr keeps the array alive while its old elements are
        // destroyed.
        if (const Value* held = variables().find(target.name); held && held->isArray() && !value.isArray())
            std::ranges::fill(*ArrayPtr(held->array()), value);
        else
            variables().assign(target.name, value);
        return;
    case Kind::Member: return objectOf(target.operands[0])->set(target.name, value);
    case Kind::Element: return writeElement(this->value(target.operands[0]), afterFirst(target), value);
    case Kind::Call: return writeElement(variables().get(target.name), target.operands, value);
    case Kind::MethodCall:
        return writeElement(objectOf(target.operands[0])->get(target.name), afterFirst(target), value);
    default: throw Error(errors::syntax, "Tom se izrazu ne može pridružiti vrijednost.");
    }
}

bool Evaluator::writeField(const Node& target, const Value& value) {
    // The row given to the constructor plays no part here; writes go to the session's source.
    FieldSource* fields = session().fields;
    if (fields && target.kind == Kind::Identifier)
        return fields->writeField({}, target.name, value);
    return fields && target.kind == Kind::Member && target.operands[0].kind == Kind::Identifier &&
           fields->writeField(target.operands[0].name, target.name, value);
}

} // namespace kelo
