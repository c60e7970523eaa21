#pragma once

#include "platform/core/value.h"
#include "platform/expr/error_handling.h"

// Program text, as docs/scripting.md describes it.

namespace kelo {

/// Reads the whole text, defines its procedures and classes in the session, and runs its statements in a
/// frame of their own. A syntax error is raised, with its line, before anything runs. The result is that of
/// RETURN, else true. `routine` is what errors name as their place.
Value execScript(const QString& text, Arguments arguments = {}, const QString& routine = "SKRIPTA");
/// The same, leaving in `arguments` what the script's parameters hold when it ends.
Value execScriptWith(const QString& text, Arguments& arguments, const QString& routine = "SKRIPTA");

/// As DO: the procedure of that name, else the program file, which is looked for on the search path.
Value runProcedureOrFile(const QString& name, Arguments& arguments);

/// Runs statements in the caller's own frame, with its locals and its THIS: a command kept in a property.
void execCommand(const QString& text);

/// Replaces each `<<expression>>` with its value as text. An opening mark that is never closed stays.
QString mergeText(const QString& text);

/// What a script's ON ERROR command is deciding about the statement that failed.
struct Recovering {
    int attempt = 1;
    Recovery answer = Recovery::GoOn;
};
/// Null unless such a command is running.
Recovering* recovering();

} // namespace kelo
