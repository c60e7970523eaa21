/*
 * Parses program text, registers its procedures and classes in the session, and runs its main
 * block in a new Activation. execScript and execScriptWith first open a Frame that carries the
 * routine's name; execCommand opens none.
 */
#include "platform/script/script.h"

#include "platform/expr/session.h"
#include "platform/script/parser.h"

namespace kelo {
namespace {

Value run(const QString& text, Arguments& arguments) {
    // Parsing comes first, so a syntax error leaves the registry as it was.
    const script::Program program = script::Parser(text).program();
    for (const auto& [name, procedure] : program.procedures)
        session().registry.defineProcedure(name, procedure);
    for (const auto& [name, factory] : program.classes)
        session().registry.defineClass(name, factory);
    return script::Activation(arguments).run(program.main);
}

} // namespace

Value execScript(const QString& text, Arguments arguments, const QString& routine) {
    return execScriptWith(text, arguments, routine);
}

Value execScriptWith(const QString& text, Arguments& arguments, const QString& routine) {
    const Frame frame(routine);
    return run(text, arguments);
}

void execCommand(const QString& text) {
    Arguments none;
    run(text, none);
}

} // namespace kelo
