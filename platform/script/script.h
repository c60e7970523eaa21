#pragma once

#include "platform/core/value.h"

// Program text, as docs/scripting.md describes it.

namespace kelo {

/// Reads the whole text, defines its procedures and classes in the session, and runs its statements in a
/// frame of their own. A syntax error is raised, with its line, before anything runs. The result is that of
/// RETURN, else true. `routine` is what errors name as their place.
Value execScript(const QString& text, Arguments arguments = {}, const QString& routine = "SKRIPTA");
/// The same, leaving in `arguments` what the script's parameters hold when it ends.
Value execScriptWith(const QString& text, Arguments& arguments, const QString& routine = "SKRIPTA");

/// Runs statements in the caller's own frame, with its locals and its THIS: a command kept in a property.
void execCommand(const QString& text);

/// Replaces each `<<expression>>` with its value as text. An opening mark that is never closed stays.
QString mergeText(const QString& text, const QString& opening = "<<", const QString& closing = ">>");

} // namespace kelo
