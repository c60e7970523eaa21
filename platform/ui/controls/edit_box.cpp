#include "platform/ui/controls/edit_box.h"

#include "platform/core/format.h"
#include "platform/core/scoped.h"
#include "platform/core/text.h"
#include "platform/expr/registration.h"
#include "platform/expr/session.h"
#include "platform/ui/look.h"

#include <QPlainTextEdit>

namespace kelo {

KELO_CLASS(EditBox);

EditBox::EditBox() : BoundControl(new QPlainTextEdit, "") {
    setColorRoles(QPalette::Base, QPalette::Text);
    connect(&edit(), &QPlainTextEdit::textChanged, this, [this] {
        if (!showing_)
            guardEvent([this] { typed(text()); });
    });
}

QPlainTextEdit& EditBox::edit() const {
    return *static_cast<QPlainTextEdit*>(widget());
}

QString EditBox::text() const {
    return edit().toPlainText().replace(u'\n', "\r\n");
}

void EditBox::showValue() {
    const Scoped showing(showing_, true);
    const QString wanted = withLineFeeds(displayText(value(), settings()));
    if (!equalsExactly(wanted, edit().toPlainText()))
        edit().setPlainText(trimmedRight(wanted));
}

QString EditBox::inputProblem() const {
    const int limit = maxLength > 0 ? maxLength : sourceWidth();
    const bool fits = limit == 0 || trimmedRight(text()).size() <= limit;
    return fits ? QString() : QString("Tekst smije imati najviše %1 znakova.").arg(limit);
}

bool EditBox::usesKey(Key key) const {
    if (key.is("Enter") || key.is("Tab"))
        return !isReadOnly() && (key.is("Enter") || allowTabs);
    return Control::usesKey(key);
}

void EditBox::enter() {
    if (selectOnEntry)
        edit().selectAll();
}

void EditBox::setReadOnly(bool readOnly) {
    BoundControl::setReadOnly(readOnly);
    edit().setReadOnly(readOnly);
    if (readOnly)
        edit().setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

int EditBox::scrollBars() const {
    return edit().verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff ? 0 : 2;
}

void EditBox::setScrollBars(int bars) {
    edit().setVerticalScrollBarPolicy(bars == 0 ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
}

void EditBox::setAlignment(int alignment) {
    const Scoped showing(showing_, true);
    alignment_ = alignment;
    QTextOption option = edit().document()->defaultTextOption();
    option.setAlignment(toAlignment(alignment));
    edit().document()->setDefaultTextOption(option);
}

int EditBox::borderStyle() const {
    return edit().frameShape() != QFrame::NoFrame;
}

void EditBox::setBorderStyle(int style) {
    edit().setFrameShape(style == 0 ? QFrame::NoFrame : QFrame::StyledPanel);
}

} // namespace kelo
