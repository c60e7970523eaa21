/*
 * Looks up procedures, classes, built-in functions and libraries by name, and runs or constructs
 * what it finds. The registration macros fill the catalogue while static variables are
 * initialised; for procedures and classes the session's own tables are asked before it. Calls and
 * constructions go through the current session, so one must exist by then. A later definition in a
 * session replaces an earlier one, whereas a duplicate in the catalogue ends the program.
 */
#include "platform/expr/registry.h"

#include "platform/expr/registration.h"
#include "platform/expr/session.h"

#include <map>

namespace kelo {
namespace {

// Sorted rather than hashed, because `findBuiltIn` searches by prefix with `lower_bound`.
template <typename Entry>
using Table = std::map<QString, Entry>;

struct Catalogue {
    Table<Procedure> builtIns;
    Table<Procedure> procedures;
    Table<Factory> classes;
    Table<QString> procedureLibraries;
    Table<QString> classLibraries;
};

// Made on the first call: the registering initialisers of different .cpp files run in no fixed
// order, and whichever comes first must already find the tables.
Catalogue& compiled() {
    static Catalogue catalogue;
    return catalogue;
}

// With a table for each kind, one name can be both a procedure library and a class library without
// counting as a duplicate.
Table<QString>& librariesOf(LibraryKind kind) {
    return kind == LibraryKind::Procedures ? compiled().procedureLibraries : compiled().classLibraries;
}

// Spellings that give the same `Name` key collide here. The result is always true and serves to
// initialise the static variable in `KELO_REGISTER`.
template <typename Entry>
bool addOnce(Table<Entry>& table, const char* name, Entry entry) {
    if (!table.emplace(Name(name).key(), std::move(entry)).second)
        qFatal("%s is registered twice", name);
    return true;
}

template <typename Entry>
Entry findIn(const QHash<Name, Entry>& defined, const Table<Entry>& table, const Name& name) {
    // An entry of the session wins even when it is an empty function, which then hides the
    // compiled one.
    if (const auto own = defined.constFind(name); own != defined.constEnd())
        return *own;
    const auto found = table.find(name.key());
    return found == table.end() ? Entry() : found->second;
}

} // namespace

void Registry::defineProcedure(const Name& name, Procedure procedure) {
    procedures_[name] = std::move(procedure);
}

void Registry::defineClass(const Name& name, Factory factory) {
    classes_[name] = std::move(factory);
}

Procedure Registry::findProcedure(const Name& name) const {
    return findIn(procedures_, compiled().procedures, name);
}

Factory Registry::findClass(const Name& name) const {
    if (const auto own = classes_.constFind(name); own != classes_.constEnd())
        return *own;
    // A name that two libraries use is registered as "library.name"; the libraries in effect are tried in
    // the order they were set, so the first of them that has the name wins.
    const Table<Factory>& table = compiled().classes;
    // With libraries a and b in effect, x is tried as a.x, then b.x, then plain x. A name that
    // already has a dot goes straight to the last lookup.
    if (!name.key().contains(u'.')) {
        for (const QString& library : settings().classLibraries) {
            if (const auto found = table.find(Name(library + u'.' + name.key()).key()); found != table.end())
                return found->second;
        }
    }
    const auto found = table.find(name.key());
    return found == table.end() ? Factory() : found->second;
}

Value callProcedureWith(const Name& name, Arguments& arguments) {
    // A copy, so the function stays alive while it runs even if its body redefines the same name.
    const Procedure procedure = session().registry.findProcedure(name);
    if (!procedure)
        throw Error(errors::notFound, QString("Procedura %1 ne postoji.").arg(name.upper()));
    // Declared outside the `try`, because the handler still needs the frame to name the routine.
    const Frame frame(name.upper());
    try {
        return procedure(arguments);
    } catch (Error& error) {
        // The innermost call names the routine; the outer calls that the error passes through
        // leave that name alone.
        if (error.routine.isEmpty())
            error.routine = frame.routine();
        throw;
    }
}

ObjectPtr constructObject(const Name& className) {
    const Factory factory = session().registry.findClass(className);
    if (!factory)
        throw Error(errors::unknownClass, QString("Klasa ili forma %1 ne postoji.").arg(className.upper()));
    const Session::Nesting nesting; // a script's class can name itself as its base or member
    return factory();
}

ObjectPtr createObject(const Name& className, Arguments arguments) {
    const ObjectPtr object = constructObject(className);
    // A missing class has already thrown, so null here means that `initialize` returned false.
    return object->initialize(std::move(arguments)) ? object : nullptr;
}

const Procedure* findBuiltIn(const Name& name, bool abbreviated) {
    constexpr qsizetype shortestAbbreviation = 4;
    // The first key not less than the name. If any key starts with the name, this one does, and an
    // exact match sorts ahead of its own extensions.
    const auto found = compiled().builtIns.lower_bound(name.key());
    if (found == compiled().builtIns.end())
        return nullptr;
    // ALLT can find ALLTRIM, but ALL is too short and must match a whole name. When several names
    // share the prefix, the first in key order is taken.
    const bool byPrefix = abbreviated && name.key().size() >= shortestAbbreviation;
    return (byPrefix ? found->first.startsWith(name.key()) : found->first == name.key()) ? &found->second
                                                                                         : nullptr;
}

bool catalogue::addBuiltIn(const char* name, Procedure function) {
    return addOnce(compiled().builtIns, name, std::move(function));
}

bool catalogue::addProcedure(const char* name, Procedure procedure) {
    return addOnce(compiled().procedures, name, std::move(procedure));
}

bool catalogue::addClass(const char* name, Factory factory) {
    return addOnce(compiled().classes, name, std::move(factory));
}

bool catalogue::addLibrary(LibraryKind kind, const char* name) {
    return addOnce(librariesOf(kind), name, QString::fromUtf8(name));
}

QString libraryNamed(LibraryKind kind, const Name& name) {
    const Table<QString>& libraries = librariesOf(kind);
    const auto found = libraries.find(name.key());
    return found == libraries.end() ? QString() : found->second;
}

void detail::failArgument(const char* routine, size_t position) {
    // Positions count from 0 in the code and from 1 in the message.
    throw Error(errors::badArgument, QString("Neispravan %1. argument u pozivu %2().")
                                         .arg(QString::number(position + 1), Name(routine).upper()));
}

void detail::failArgumentCount(const char* routine) {
    throw Error(errors::badArgument,
                QString("Neispravan broj argumenata u pozivu %1().").arg(Name(routine).upper()));
}

} // namespace kelo
