#include "procs/kelofunc/failed_fill.h"

#include "platform/core/format.h"
#include "platform/expr/object.h"
#include "platform/expr/registration.h"
#include "platform/expr/session.h"
#include "platform/remote/odbc.h"
#include "platform/ui/message_box.h"
#include "procs/kelofunc/error_handler.h"

namespace kelo {
namespace {

constexpr int automationErrors[] = {1427, 1429};

/// For a script: the data cursor's `SelectCmd`, `Alias` and `Name`, and the session's latest error. True
/// when the caller is to repeat the fill.
bool scriptFailedFill(const ObjectPtr& cursor, int attempt) {
    if (!cursor)
        throw Error(errors::badArgument, "caerrormessage treba objekt podataka.");
    const CursorFill fill{cursor->get("SelectCmd").text(), cursor->get("Name").text(),
                          cursor->get("Alias").text()};
    caerrormessage(fill, session().errors.last.value_or(Error(0, {})), std::max(attempt, 1));
    return true;
}

} // namespace

QStringList errorDetails(const Error& error) {
    const QString null = displayText(Value::null(), settings());
    return {QString::number(error.number),
            error.message,
            error.sourceText.isEmpty() ? null : error.sourceText,
            null,
            null,
            null,
            null};
}

QString failedFillText(const CursorFill& fill, const Error& error) {
    return "Objekt :" + fill.objectName + " Alias " + fill.alias + u'\r' + errorDetails(error).join(u'\r');
}

QString failedFillTitle(int errorNumber) {
    if (errorNumber == errors::odbc)
        return "Cursor Adapter ODBC Greška ";
    if (std::ranges::find(automationErrors, errorNumber) != std::end(automationErrors))
        return "Cursor Adapter ADO Greška ";
    return "Cursor Adapter ZEB Greška ";
}

void caerrormessage(const CursorFill& fill, const Error& error, int attempt) {
    messageBox(fill.statement);
    if (error.number == errors::indexNotFound && attempt == 1)
        return;
    messageBox(failedFillText(fill, error), {.title = failedFillTitle(error.number), .icon = BoxIcon::Stop});
    quitAfterFailure();
}

void fillOrEnd(const CursorFill& fill, const std::function<void()>& step) {
    for (int attempt = 1;; ++attempt) {
        try {
            step();
            return;
        } catch (const Error& error) {
            session().errors.last = error;
            caerrormessage(fill, error, attempt);
        }
    }
}

/// Shows a data cursor's failed statement and its error, and ends the application.
KELO_PROCEDURE_AS("caerrormessage", scriptFailedFill);

} // namespace kelo
