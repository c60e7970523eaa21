#pragma once

#include <QStringList>

// The platform's own file dialogs, PUTFILE() and GETFILE(): the types are extensions, and a name typed
// without one gets the extension of the type chosen in the dialog.

namespace kelo {

/// The save dialog. Returns the chosen file's path, empty when the dialog was cancelled.
QString chooseFileToSave(const QString& prompt, const QString& suggested, const QStringList& types);

/// The open dialog, for an existing file. Returns its path, empty when the dialog was cancelled.
QString chooseFileToOpen(const QStringList& types, const QString& nameCaption, const QString& buttonCaption,
                         const QString& title);

} // namespace kelo
