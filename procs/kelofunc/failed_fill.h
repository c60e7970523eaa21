#pragma once

#include "platform/core/error.h"

#include <QStringList>

#include <functional>

namespace kelo {

/// What the user is shown of a data cursor whose fill failed.
struct CursorFill {
    QString statement; ///< as sent, with its parameters as "?name", never their values
    QString objectName;
    QString alias;
};

/// The seven details of an error in their text form: its number, its message, the text that it names, and
/// four more that the platform keeps for the errors of a driver (".NULL." here).
QStringList errorDetails(const Error& error);

/// The text of the error box: "Objekt :", the name, " Alias ", the alias, then each detail on a line of its
/// own, the lines separated by carriage returns.
QString failedFillText(const CursorFill& fill, const Error& error);

/// By the error number: ODBC (1526), an automation object (1427, 1429) or the local engine.
QString failedFillTitle(int errorNumber);

/// Shows the statement, then the error, and ends the application at once: no roll-back and no record in
/// the error log. A missing structural index (1707) at the first attempt shows only the statement and
/// returns, for the caller to repeat the fill, as the error handler repeats a step for that error.
void caerrormessage(const CursorFill& fill, const Error& error, int attempt = 1);

/// Runs a fill of a data cursor, and takes every failure to `caerrormessage`.
void fillOrEnd(const CursorFill& fill, const std::function<void()>& step);

} // namespace kelo
