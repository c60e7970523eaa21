/*
 * A modal message box that sizes itself to its text and buttons. Initialisation sets up the
 * buttons from a comma-separated list and then the message; a click stores the chosen button's
 * value in a shared variable and releases the form, so the caller reads the answer from there.
 */
#include "kelo_class/mymsgbox/msgform.h"

#include "platform/core/text.h"
#include "platform/expr/registration.h"
#include "platform/expr/session.h"
#include "platform/ui/look.h"
#include "procs/kelofunc/dialog.h"

#include <QPlainTextEdit>
#include <QScreen>
#include <QTextDocument>

namespace kelo {
namespace {

constexpr int leastButtonWidth = 84;
constexpr int buttonHeight = 24;
constexpr int leastMessageWidth = 230;
constexpr int mostMessageWidth = 520;

/// With its lines wrapped where they are too long, and a line to spare.
QSize messageSize(const QString& message, const QFont& font) {
    QTextDocument document;
    document.setDefaultFont(font);
    document.setPlainText(withLineFeeds(message));
    // An ideal width of 100 gives 116, raised to 230; one of 600 gives 616, cut to 520, and the
    // text then wraps at 512.
    const int width =
        std::clamp(static_cast<int>(document.idealWidth()) + 16, leastMessageWidth, mostMessageWidth);
    document.setTextWidth(width - 8);
    return {width, static_cast<int>(document.size().height()) + QFontMetrics(font).lineSpacing()};
}

} // namespace

KELO_CLASS(msgform);

msgform::msgform() : opcije_(add<zebcommandgroup>("opcije")), poruka_(add<zebeditbox>("Poruka")) {
    setCaption("Poruka");
    windowType = modal;
    exclusive = true;
    alwaysOnTop = true;
    borderStyle = fixedDialog;
    setAutoCenter(true);

    opcije_.setBorderStyle(0);
    opcije_.after("Click", [this] { call("opcije_click"); });
    poruka_.setEnabled(false);
    poruka_.setScrollBars(0);
    poruka_.setBorderStyle(0);

    auto* row = new QHBoxLayout(surface());
    row->addWidget(poruka_.widget(), 1, Qt::AlignTop);
    row->addWidget(opcije_.widget(), 0, Qt::AlignTop);
}

bool msgform::Init(const QString& message, const QString& title, const QString& captions) {
    zebform::Init();
    // The message box is normally disabled, so its disabled colours are what the user sees: black
    // on the form's own background.
    poruka_.setDisabledBackColor(backColor());
    poruka_.setDisabledForeColor(rgb(0, 0, 0));
    setCaption(title);
    call("set_opcije", captions);
    call("set_poruka", message);
    poruka_.setAlignment(0);
    return true;
}

void msgform::set_opcije(const QString& captions) {
    QStringList words = splitWords(captions, u",");
    // The box has no close box, so without a button nobody could leave it.
    if (words.isEmpty())
        words.append(defaultDialogButton);
    opcije_.setButtonCount(static_cast<int>(words.size()));
    // Two passes, as the common width is known only after every caption is set: hints of 60 and
    // 110 make both buttons 110 wide, while 60 and 70 stay at the least width, 84.
    int width = leastButtonWidth;
    for (Button* button : opcije_.buttons()) {
        // There are as many buttons as words, so the list cannot run out here.
        button->setCaption(words.takeFirst());
        width = std::max(width, button->widget()->sizeHint().width());
    }
    for (Button* button : opcije_.buttons())
        button->widget()->setMinimumSize(width, buttonHeight);
}

void msgform::set_poruka(const QString& message) {
    poruka_.setValue(message);
    QSize size = messageSize(message, poruka_.widget()->font());
    // The message may take three quarters of the usable screen height, 750 of 1000; a longer one
    // is cut to that and made scrollable, but read-only.
    const int room = widget()->screen()->availableGeometry().height() * 3 / 4;
    if (size.height() > room) {
        // Only an enabled box can be scrolled.
        size.setHeight(room);
        poruka_.setReadOnly(true);
        poruka_.setEnabled(true);
        poruka_.setScrollBars(2);
    }
    poruka_.widget()->setFixedSize(size);
}

void msgform::opcije_click() {
    // Stored before the release, while the button group still exists.
    variables().assign(dialogResultVariable, opcije_.value());
    call("Release");
}

} // namespace kelo
