#pragma once

#include "platform/core/name.h"
#include "platform/core/value.h"

#include <functional>

namespace kelo {

using Procedure = std::function<Value(Arguments&)>;
/// Makes an object with its class's defaults and members, not yet initialised.
using Factory = std::function<ObjectPtr()>;

/// Procedures and classes by name. A form is a class. What a session defines (a script's procedures and
/// classes, a test's substitutes) goes before what is compiled into the program (`registration.h`).
class Registry {
public:
    void defineProcedure(const Name& name, Procedure procedure);
    void defineClass(const Name& name, Factory factory);

    /// Empty when there is none.
    Procedure findProcedure(const Name& name) const;
    /// A class registered as "library.name" is found by that name, and by its plain name while its library
    /// is among the class libraries in effect.
    Factory findClass(const Name& name) const;

private:
    QHash<Name, Procedure> procedures_;
    QHash<Name, Factory> classes_;
};

/// Runs a procedure in a frame of its own. A missing one is error 1, which names it.
Value callProcedureWith(const Name& name, Arguments& arguments);

template <typename... Values>
Value callProcedure(const Name& name, Values&&... values) {
    Arguments arguments{Value(std::forward<Values>(values))...};
    return callProcedureWith(name, arguments);
}

/// An object whose properties can still be set before `initialize`. A missing class is error 1733.
/// A name that two libraries use is told apart as "library.name".
ObjectPtr constructObject(const Name& className);
/// An initialised object; empty when its `Init` refused.
ObjectPtr createObject(const Name& className, Arguments arguments = {});

/// A function of the language itself. Unlike a procedure it runs in its caller's frame and cannot be
/// redefined. Null when there is none; four letters or more of a name are enough when `abbreviated`.
const Procedure* findBuiltIn(const Name& name, bool abbreviated = false);

/// The libraries that the compiled procedures and classes belong to. What they hold is reachable at all
/// times; a library is named only so that program text that opens one can be checked.
enum class LibraryKind { Procedures, Classes };
/// The name as the program spells it; empty when no library of that kind has the name.
QString libraryNamed(LibraryKind kind, const Name& name);

/// What is compiled into the program. It is filled before `main` and never changes afterwards.
namespace catalogue {
bool addBuiltIn(const char* name, Procedure function);
bool addProcedure(const char* name, Procedure procedure);
bool addClass(const char* name, Factory factory);
bool addLibrary(LibraryKind kind, const char* name);
} // namespace catalogue

} // namespace kelo
