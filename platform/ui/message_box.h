#pragma once

#include <QString>

namespace kelo {

// The numbers are those of the script function MESSAGEBOX().
enum class BoxIcon { None = 0, Stop = 16, Question = 32, Warning = 48, Information = 64 };
enum class BoxButtons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class BoxAnswer { TimedOut = -1, Ok = 1, Cancel, Abort, Retry, Ignore, Yes, No };

struct BoxOptions {
    /// The main window's caption when it is null.
    QString title;
    BoxIcon icon = BoxIcon::None;
    BoxButtons buttons = BoxButtons::Ok;
    int defaultButton = 1;
    /// 0 waits without end.
    int milliseconds = 0;
};

/// The system message box: `messageBox(text, {.title = "Greška", .icon = BoxIcon::Stop})`.
BoxAnswer messageBox(const QString& text, const BoxOptions& options = {});

} // namespace kelo
