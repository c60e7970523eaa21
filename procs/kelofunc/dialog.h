#pragma once

#include <QStringList>

namespace kelo {

/// The message box for every question, warning and notice. Returns the number, from 1, of the button that
/// was pressed, and 1 when the box was closed without one. A caption with a comma gives two buttons, and an
/// empty one none; without any there is "U redu".
/// `dialog("Obrisati ?", "Pazite", {" Ne ", " Da "}) == 2`
int dialog(const QString& message, const QString& title = "Poruka", const QStringList& captions = {});

/// The same, with the captions separated by ",".
int mydialog(const QString& message, const QString& title, const QString& captions);

/// Shows "U obradi 3 od 120 ... " without waiting.
void UOBRADI(qint64 current, qint64 total);

// What `msgform` and these procedures have agreed on
constexpr const char* dialogResultVariable = "pnMsgIzbor";
constexpr const char* defaultDialogButton = "U redu";

} // namespace kelo
