/*
 * Reads a class definition once into a list of changes and replays them on each object that the
 * returned factory makes. The base object is built first, and the changes follow in the order of
 * the source, so a path can go through a member added above it. Property values and array
 * dimensions are evaluated during that replay, not while reading. Each change runs under its own
 * line through `runAt`.
 */
#include "platform/expr/session.h"
#include "platform/script/parser.h"

// DEFINE CLASS. A script's class is its base class and a list of changes that every new object undergoes.

namespace kelo::script {
namespace {

using Change = std::function<void(Object& object)>;

/// A name in the class, or in one of its members: `grid1.column1.Width`.
struct MemberPath {
    QStringList owners;
    QString name;

    static MemberPath parse(Tokens& tokens) {
        MemberPath path{.name = tokens.expectWord()};
        // Each dot moves the name read so far to the owners: `grid1.column1.Width` ends with the
        // owners grid1 and column1 and the name Width.
        while (tokens.accept("."))
            path.owners.append(std::exchange(path.name, tokens.expectWord()));
        return path;
    }

    // Without owners this is the object itself. The owners are looked up when an object is built,
    // so each must exist by then.
    Object& ownerIn(Object& object) const {
        Object* owner = &object;
        for (const QString& member : owners)
            owner = owner->get(member).object().get();
        return *owner;
    }
};

/// `AS name [OF library]`. The library counts only where two of them use the name.
struct ClassName {
    QString name;
    QString library;

    static ClassName parse(Tokens& tokens) {
        tokens.expect("AS");
        // The braces fix the order of evaluation, left to right, so the name is read before OF.
        return {tokens.expectWord(), tokens.accept("OF") ? tokens.expectWord() : QString()};
    }

    ObjectPtr construct() const {
        // The registry is asked when an object is built, not when the class is read. If the
        // qualified name is not registered, the plain one is used and the library has no effect.
        const Name qualified = library + u'.' + name;
        return constructObject(session().registry.findClass(qualified) ? qualified : Name(name));
    }
};

struct Property {
    MemberPath path;
    Expression value;

    static Property parse(Tokens& tokens) {
        MemberPath path = MemberPath::parse(tokens);
        tokens.expect("=");
        return {std::move(path), Expression::parse(tokens)};
    }

    void setIn(Object& object) const { path.ownerIn(object).set(path.name, value.evaluate()); }
};

/// Only the class itself gets new properties, so that a misspelt one of a member is an error.
Change parseProperty(Tokens& tokens) {
    return [property = Property::parse(tokens)](Object& object) {
        if (property.path.owners.isEmpty())
            object.AddProperty(property.path.name, property.value.evaluate());
        else
            property.setIn(object);
    };
}

Change parseArrayProperty(Tokens& tokens) {
    const QString name = tokens.expectWord();
    return [name, dimensions = Dimensions::parse(tokens)](Object& object) {
        object.AddProperty(name, dimensions.apply({}));
    };
}

Change parseMember(Tokens& tokens) {
    const MemberPath path = MemberPath::parse(tokens);
    const ClassName type = ClassName::parse(tokens);
    const auto properties =
        tokens.accept("WITH") ? parseList(tokens, Property::parse) : std::vector<Property>();
    // The paths after WITH start at the new member, not at the class: for `grid1 ... WITH
    // column1.Width = 50` the owner column1 is sought in grid1.
    return [=](Object& object) {
        const ObjectPtr member = type.construct();
        path.ownerIn(object).addMember(path.name, member);
        for (const Property& property : properties)
            property.setIn(*member);
    };
}

Change parseMethod(Parser& parser) {
    const MemberPath path = MemberPath::parse(parser.tokens());
    // The objects share one parsed routine, which the closure keeps alive after the parser is
    // gone.
    return [path, routine = std::make_shared<const Routine>(parser.routine())](Object& object) {
        path.ownerIn(object).overrideMethod(
            path.name, [routine](Object&, Arguments& arguments) { return routine->run(arguments); });
    };
}

/// Stops on the statement after it.
Change parseChange(Parser& parser) {
    if (parser.accept("PROCEDURE") || parser.accept("FUNCTION"))
        return parseMethod(parser);
    Change change = parser.accept("ADD OBJECT")  ? parseMember(parser.tokens())
                    : parser.accept("DIMENSION") ? parseArrayProperty(parser.tokens())
                                                 : parseProperty(parser.tokens());
    parser.advance();
    return change;
}

struct Class {
    QString name;
    Line line;
    ClassName base;
    std::vector<std::pair<Line, Change>> changes;

    ObjectPtr construct() const {
        ObjectPtr object = runAt(line, [this] { return base.construct(); });
        // The name is set after the base is built, since a base that is itself a script class has
        // just set its own.
        object->setClassName(name);
        for (const auto& change : changes)
            runAt(change.first, [&] { change.second(*object); });
        return object;
    }
};

} // namespace

std::pair<Name, Factory> parseClass(Parser& parser) {
    const auto definition = std::make_shared<Class>(
        Class{parser.tokens().expectWord(), parser.line(), ClassName::parse(parser.tokens())});
    parser.advance();
    while (!parser.accept("ENDDEFINE")) {
        // The error names the line that opened the class, as the end of the program says little
        // about where ENDDEFINE is wanted.
        if (parser.tokens().atEnd())
            Parser::failUnclosed(definition->line, "ENDDEFINE");
        // Taken before the change is read, because `parseChange` leaves the parser on the
        // following statement.
        const Line line = parser.line();
        definition->changes.emplace_back(line, parseChange(parser));
    }
    return {definition->name, [definition] { return definition->construct(); }};
}

} // namespace kelo::script
