/*
 * Shows a QMessageBox with buttons and icons of its own and turns the button pressed back into an
 * answer. The list of answers and the list of buttons are filled in the same order, and the
 * position in one gives the entry in the other.
 */
#include "platform/ui/message_box.h"

#include "platform/ui/desktop.h"
#include "platform/ui/icons.h"
#include "platform/ui/look.h"
#include "platform/ui/main_window.h"

#include <QMessageBox>

namespace kelo {
namespace {

std::vector<BoxAnswer> answersOf(BoxButtons buttons) {
    using enum BoxAnswer;
    switch (buttons) {
    case BoxButtons::OkCancel: return {Ok, Cancel};
    case BoxButtons::AbortRetryIgnore: return {Abort, Retry, Ignore};
    case BoxButtons::YesNoCancel: return {Yes, No, Cancel};
    case BoxButtons::YesNo: return {Yes, No};
    case BoxButtons::RetryCancel: return {Retry, Cancel};
    default: return {Ok};
    }
}

QString captionOf(BoxAnswer answer) {
    // The order follows the numbers of BoxAnswer, which start at 1: Yes is 6 and takes the caption
    // at index 5.
    static const QStringList captions{"U redu", "Odustani", "&Prekini", "P&onovi", "&Zanemari", "&Da", "&Ne"};
    return captions[static_cast<int>(answer) - 1];
}

QIcon iconOf(BoxIcon kind) {
    switch (kind) {
    case BoxIcon::Stop: return icon("stop");
    case BoxIcon::Question: return icon("question");
    case BoxIcon::Warning: return icon("alert");
    case BoxIcon::Information: return icon("info");
    default: return {};
    }
}

} // namespace

BoxAnswer messageBox(const QString& text, const BoxOptions& options) {
    // Only a null title is replaced; one that is empty but not null stays. Asking for the caption
    // makes the main window if there is none yet.
    const QString title = options.title.isNull() ? mainWindow().caption() : options.title;
    ui::desktop(); // the look must be in place before the first widget
    QMessageBox box;
    box.setWindowTitle(title);
    box.setTextFormat(Qt::PlainText);
    box.setText(withLineFeeds(text));
    box.setIconPixmap(iconOf(options.icon).pixmap(36));

    const std::vector<BoxAnswer> answers = answersOf(options.buttons);
    QList<QAbstractButton*> buttons;
    for (const BoxAnswer answer : answers) {
        // One role for all keeps them in their order on every desktop.
        QPushButton* button = box.addButton(captionOf(answer), QMessageBox::ActionRole);
        buttons.append(button);
        // The first button is the default until the chosen one replaces it, and remains so when
        // the number matches no button.
        if (buttons.size() == 1 || buttons.size() == options.defaultButton)
            box.setDefaultButton(button);
        // With YesNo and AbortRetryIgnore no button is set here, and as the shared role gives Qt
        // nothing to go by, Esc does not close the box.
        if (answer == BoxAnswer::Cancel || answers.size() == 1)
            box.setEscapeButton(button);
    }

    const auto limit = std::chrono::milliseconds(options.milliseconds);
    if (!runDialog(box, limit.count() > 0 ? std::optional(limit) : std::nullopt))
        return BoxAnswer::TimedOut;
    const qsizetype pressed = buttons.indexOf(box.clickedButton());
    return pressed < 0 ? answers.back() : answers[pressed];
}

} // namespace kelo
