#include "platform/core/array.h"
#include "platform/expr/session.h"
#include "platform/script/parser.h"

// Declaring, filling and releasing variables.

namespace kelo::script {
namespace {

Action inTurn(std::vector<Action> actions) {
    return [actions = std::move(actions)] {
        for (const Action& action : actions)
            action();
    };
}

/// `name` or `name[rows, columns]`.
template <auto declare>
Action parseDeclaration(Tokens& tokens) {
    const Name name = parseDeclaredName(tokens);
    if (!tokens.at("[") && !tokens.at("("))
        return [name] { (variables().*declare)(name); };
    return [name, dimensions = Dimensions::parse(tokens)] {
        (variables().*declare)(name);
        const Value* held = variables().find(name);
        variables().assign(name, dimensions.apply(held ? *held : Value()));
    };
}

template <auto declare>
Action parseDeclarations(Tokens& tokens) {
    return inTurn(parseList(tokens, parseDeclaration<declare>));
}

/// A variable or a property, then its dimensions.
Action parseArray(Tokens& tokens) {
    const qsizetype start = tokens.peek().offset;
    tokens.accept(".");
    do
        tokens.expectWord();
    while (tokens.accept("."));
    const Expression target(tokens.textFrom(start));
    return [target, dimensions = Dimensions::parse(tokens)] {
        if (target.root().kind == Node::Kind::Member)
            return target.assign(dimensions.apply(target.evaluate()));
        const Value* held = variables().find(target.root().name);
        target.assign(dimensions.apply(held ? *held : Value()));
    };
}

template <Activation::Scope scope>
Action parseParameters(Tokens& tokens) {
    return [names = parseList(tokens, parseDeclaredName)] {
        if (Activation* activation = Activation::current())
            activation->bindParameters(names, scope);
    };
}

Action parseStore(Tokens& tokens) {
    const Expression source = Expression::parse(tokens);
    tokens.expect("TO");
    return [source, targets = parseList(tokens, Expression::parseTarget)] {
        const Value value = source.evaluate();
        for (const Expression& target : targets)
            target.assign(value);
    };
}

Action parseRelease(Tokens& tokens) {
    return [names = parseList(tokens, parseDeclaredName)] {
        for (const Name& name : names)
            variables().release(name);
    };
}

/// Declares variables, or arrays, seen only in the running procedure.
KELO_COMMAND("LOCAL", parseDeclarations<&Variables::declareLocal>);
/// Declares local arrays.
KELO_COMMAND("LOCAL ARRAY", parseDeclarations<&Variables::declareLocal>);
/// Declares variables seen in the running procedure and those it calls.
KELO_COMMAND("PRIVATE", parseDeclarations<&Variables::declarePrivate>);
/// Declares variables seen everywhere until they are released.
KELO_COMMAND("PUBLIC", parseDeclarations<&Variables::declarePublic>);
/// Declares public arrays.
KELO_COMMAND("PUBLIC ARRAY", parseDeclarations<&Variables::declarePublic>);
/// Declares arrays of one or two dimensions, or changes their size.
KELO_COMMAND("DIMENSION", [](Tokens& tokens) { return inTurn(parseList(tokens, parseArray)); });
/// Takes the arguments into local variables.
KELO_COMMAND("LPARAMETERS", parseParameters<Activation::Scope::Local>);
/// Takes the arguments into private variables.
KELO_COMMAND("PARAMETERS", parseParameters<Activation::Scope::Private>);
/// Gives one value to several variables.
KELO_COMMAND("STORE", parseStore);
/// Removes variables.
KELO_COMMAND("RELEASE", parseRelease);
/// The number of arguments that the running procedure was given.
KELO_BUILT_IN("PCOUNT", [] { return Activation::current() ? Activation::current()->argumentCount() : 0; });

} // namespace

Dimensions Dimensions::parse(Tokens& tokens) {
    const bool inBrackets = tokens.accept("[");
    if (!inBrackets)
        tokens.expect("(");
    Dimensions dimensions{Expression::parse(tokens),
                          tokens.accept(",") ? Expression::parse(tokens) : Expression()};
    tokens.expect(inBrackets ? "]" : ")");
    return dimensions;
}

ArrayPtr Dimensions::apply(const Value& held) const {
    ArrayPtr array = held.isArray() ? held.array() : Array::make(1);
    const int rowCount = rows.evaluate().toInt();
    array->resize(rowCount, columns.isNull() ? 0 : columns.evaluate().toInt());
    return array;
}

} // namespace kelo::script
