#include "platform/ui/controls/label.h"

#include "platform/expr/registration.h"
#include "platform/ui/look.h"

namespace kelo {

/// A caption, whose access key gives the focus to the control that follows it.
KELO_CLASS(Label);

Label::Label() : Control(new QLabel) {
    label().setTextFormat(Qt::PlainText);
    // Qt honours an access key only in a label that has a buddy; `filter` finds the real one.
    label().setBuddy(&label());
}

QLabel& Label::label() const {
    return *static_cast<QLabel*>(widget());
}

void Label::setCaption(const QString& caption) {
    caption_ = caption;
    label().setText(withMnemonic(withLineFeeds(caption)));
    fitToContents();
}

void Label::setAlignment(int alignment) {
    alignment_ = alignment;
    label().setAlignment(toAlignment(alignment) | Qt::AlignVCenter);
}

bool Label::wordWrap() const {
    return label().wordWrap();
}

void Label::setWordWrap(bool on) {
    label().setWordWrap(on);
    fitToContents();
}

bool Label::filter(QWidget& part, QEvent& event) {
    if (event.type() != QEvent::Shortcut)
        return Control::filter(part, event);
    SetFocus();
    return true;
}

} // namespace kelo
