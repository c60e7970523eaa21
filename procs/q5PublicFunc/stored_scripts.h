#pragma once

#include "platform/core/value.h"

// Stored scripts and the forms that the suite opens by name.

namespace kelo {

/// Runs the program text of the stored script with exactly that identifier; a failure in it is shown and
/// contained. Without such a script the user is told so. The result is null.
Value runscript(const QString& idskripte);

/// The key of the folder that the user picks in the folder picker over the cursor `cfolder`; "" when the
/// user gives up.
QString getkvldir(const Value& cfolder);

/// Opens the term lookup form as the public object `opojam`.
void RUNPOJAMFORM(const Value& pcaption, const Value& pfilter, const Value& pdefault, const Value& lookupobj);

/// The text of the message that shows a failure of a stored script.
QString storedScriptFailure(const Error& error);

} // namespace kelo
