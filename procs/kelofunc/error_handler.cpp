#include "procs/kelofunc/error_handler.h"

#include "platform/core/code_page.h"
#include "platform/core/files.h"
#include "platform/core/scoped.h"
#include "platform/core/text.h"
#include "platform/core/workstation.h"
#include "platform/expr/registration.h"
#include "platform/expr/session.h"
#include "platform/script/script.h"
#include "platform/tables/transaction.h"
#include "platform/ui/event_loop.h"
#include "platform/ui/message_box.h"
#include "platform/ui/wait.h"
#include "procs/kelofunc/closing.h"
#include "procs/kelofunc/dialog.h"
#include "procs/kelofunc/main_window_setup.h"
#include "procs/kelofunc/version_block.h"

namespace kelo {
namespace {

QString adviceFor(int number) {
    return number == errors::badSeek || number == errors::readFailed
               ? "Ako radite u mrežnom okruženju problem je u mreži ako ne problem je sa diskom !"
               : "Molimo vas da podatke o greški zapišete i javite proizvođaču ";
}

QString reportOf(const Error& error) {
    return QStringList{"Kod greške   :" + QString::number(error.number),
                       "Program     : " + error.routine,
                       "Linija        " + QString::number(error.line).rightJustified(4),
                       "Naziv greške: " + error.message,
                       QString(14, u' ') + error.sourceText,
                       adviceFor(error.number)}
        .join(u'\r');
}

void appendToLog(const QString& report) {
    const QString folder = "\\q_5\\exe\\";
    const QString moment = QDateTime::currentDateTime().toString("dd.MM.yyyy HH:mm:ss");
    makeFolder(folder);
    appendToFile(folder + "error_log_" + lower(internalName()) + ".txt",
                 to1250("*_*" + workstationIdentity() + moment + u'\r' + report + u'\r'));
}

void rollBackEverything() {
    while (tables::transactionLevel() > 0)
        tables::rollBackTransaction();
}

/// Neither a roll-back nor a log that fails may keep the application from closing.
void report(const Error& error) {
    const QString text = reportOf(error);
    messageBox(text, {.title = "Sistemska greška", .icon = BoxIcon::Stop});
    attempt(rollBackEverything);
    attempt([&] { appendToLog(text); });
}

void removeMainMenu() {
    Object* menu = mainMenuObject();
    if (!menu)
        return;
    menu->get("cbm").object()->call("RemoveCommandBar");
    variables().release("oglmenu");
}

struct Closing {
    bool begun = false;
};

[[noreturn]] void closeApplication() {
    // A form that fails while it is asked to close must not be asked again.
    bool& begun = session().service<Closing>().begun;
    if (begun)
        throw Quit{1};
    const Scoped closing(begun, true);
    const auto despiteErrors = [](const std::function<void()>& step) {
        if (const std::optional<Error> error = attempt(step))
            report(*error);
    };
    despiteErrors(removeMainMenu);
    showWait("Zatvaranje aplikacije ... ");
    try {
        despiteErrors(ReleaseAllForms);
    } catch (const Quit&) {
        // A form that quits as it closes must not turn the failure into a success.
    } catch (const Cancel&) {
    }
    quitAfterFailure();
}

Recovery handle(const Error& error, int attempt) {
    if (error.number == errors::indexNotFound && attempt == 1)
        return Recovery::Retry;
    if (error.number == errors::fileInUse) {
        if (tables::transactionLevel() > 0)
            tables::rollBackTransaction();
        dialog(" Datoteka je u upotrebi zadnja naredba neče biti izvršena ! ", "Pazite", {" Ok "});
        return Recovery::GoOn;
    }
    report(error);
    closeApplication();
}

/// For a script's `ON ERROR G_PORUKA(ERROR(), MESSAGE(), MESSAGE(1), PROGRAM(), LINENO())`.
void G_PORUKA(int number, const QString& message, const QString& sourceText, const QString& routine,
              int line) {
    Error error(number, message);
    error.sourceText = sourceText;
    error.routine = routine;
    error.line = line;
    Recovering calledDirectly;
    Recovering& state = recovering() ? *recovering() : calledDirectly;
    state.answer = handle(error, state.attempt);
}

/// The suite's error handler, for a script's ON ERROR: retries, goes on or ends the application.
KELO_PROCEDURE(G_PORUKA);

} // namespace

void quitAfterFailure() {
    clearEvents();
    throw Quit{1};
}

void installErrorHandler() {
    session().errors.handler = {handle};
}

} // namespace kelo
