#include "platform/core/paths.h"
#include "platform/expr/registration.h"
#include "platform/expr/session.h"

namespace kelo {
namespace {

Arguments from(const Arguments& arguments, size_t first) {
    return {arguments.begin() + static_cast<std::ptrdiff_t>(std::min(first, arguments.size())),
            arguments.end()};
}

const QString& className(const char* function, const Arguments& arguments) {
    if (arguments.empty())
        detail::failArgumentCount(function);
    return arguments[0].text();
}

/// Class, then the arguments of its `Init`.
Value createByName(Arguments& arguments) {
    return createObject(className("CREATEOBJECT", arguments), from(arguments, 1));
}

/// Class, library, then the arguments of its `Init`.
Value createFromLibrary(Arguments& arguments) {
    const QString& name = className("NEWOBJECT", arguments);
    const QString library = arguments.size() > 1 && arguments[1].isText() ? stemOf(arguments[1].text()) : "";
    const Name qualified = library + u'.' + name;
    return createObject(session().registry.findClass(qualified) ? qualified : name, from(arguments, 2));
}

bool hasPart(const ObjectPtr& object, const QString& name, std::optional<int> /*attribute*/) {
    return object->hasProperty(name) || object->hasMethod(name) || object->member(name);
}

} // namespace

/// Creates an object of a registered or script-defined class, passing the other arguments to its Init.
KELO_BUILT_IN("CREATEOBJECT", createByName);
/// Creates an object of a class from the named class library.
KELO_BUILT_IN("NEWOBJECT", createFromLibrary);
/// Runs the inherited version of the running method.
KELO_BUILT_IN("DODEFAULT", Object::callInherited);
/// Whether an object has a property, method or member of that name.
KELO_BUILT_IN("PEMSTATUS", hasPart);
/// Adds a property, with an optional value, to an object.
KELO_BUILT_IN("ADDPROPERTY", [](const ObjectPtr& object, const QString& name, std::optional<Value> value) {
    object->AddProperty(name, value.value_or(Value()));
});
/// Removes a property that a script added to an object.
KELO_BUILT_IN("REMOVEPROPERTY",
              [](const ObjectPtr& object, const QString& name) { return object->removeProperty(name); });

} // namespace kelo
