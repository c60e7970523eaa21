#include "procs/kelofunc/dialog.h"

#include "platform/core/format.h"
#include "platform/expr/registration.h"
#include "platform/expr/session.h"
#include "platform/ui/wait.h"

namespace kelo {
namespace {

using OptionalText = std::optional<QString>;

QString titleOf(const Value& title) {
    return title.isLogical() ? "Poruka" : displayText(title, settings());
}

int dialogOfScript(const Value& message, const Value& title, const OptionalText& first,
                   const OptionalText& second, const OptionalText& third, const OptionalText& fourth) {
    return dialog(
        displayText(message, settings()), titleOf(title),
        {first.value_or(defaultDialogButton), second.value_or(""), third.value_or(""), fourth.value_or("")});
}

} // namespace

int dialog(const QString& message, const QString& title, const QStringList& captions) {
    return mydialog(message, title, captions.join(u','));
}

int mydialog(const QString& message, const QString& title, const QString& captions) {
    Private result(dialogResultVariable, 1);
    if (const ObjectPtr box = createObject("msgform", {message, title, captions}))
        box->call("Show");
    return result.value().toInt();
}

void UOBRADI(qint64 current, qint64 total) {
    showWait(QString("U obradi %1 od %2 ... ").arg(current).arg(total));
}

/// The message box for every question, warning and notice; returns the number of the button pressed.
KELO_PROCEDURE_AS("dialog", dialogOfScript);
/// The message box of `dialog`, with the captions separated by ",".
KELO_PROCEDURE_AS("mydialog", [](const Value& message, const Value& title, const QString& captions) {
    return mydialog(displayText(message, settings()), titleOf(title), captions);
});
/// Shows "U obradi 3 od 120 ... " without waiting.
KELO_PROCEDURE(UOBRADI);

} // namespace kelo
