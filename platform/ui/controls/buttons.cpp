/*
 * Brings mouse clicks, mnemonics and keys together into one path per control. For a button, the
 * keys and mnemonics go through press(), which moves the focus first, and end like a mouse click
 * in clicked(), which settles pending input and passes the press to the group or raises `Click`. A
 * check box has a value of its own and does the same through toggle() and choose(). Both keep
 * themselves alive meanwhile, as a handler may release them.
 */
#include "platform/ui/controls/buttons.h"

#include "platform/expr/error_handling.h"
#include "platform/expr/registration.h"
#include "platform/ui/controls/button_groups.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form.h"
#include "platform/ui/icons.h"
#include "platform/ui/look.h"

#include <QCheckBox>
#include <QRadioButton>

namespace kelo {

/// A push button with a caption and a picture.
KELO_CLASS(CommandButton);
/// An option button of a group, whose value is 1 while it is chosen.
KELO_CLASS(OptionButton);
/// A check box whose value is logical, or 0 and 1.
KELO_CLASS(CheckBox);

// Button

Button::Button(QAbstractButton* button) : Control(button) {
    // The clicked signal comes from a press and not from setChecked(), so marks set by code do not
    // arrive here.
    connect(button, &QAbstractButton::clicked, this, [this] { guardEvent([this] { clicked(); }); });
}

QAbstractButton& Button::button() const {
    return *static_cast<QAbstractButton*>(widget());
}

void Button::setCaption(const QString& caption) {
    caption_ = caption;
    button().setText(withMnemonic(caption));
    fitToContents();
}

void Button::setPictureFile(const QString& path) {
    pictureFile_ = path;
    button().setIcon(picture(path));
    fitToContents();
}

// Without a form, or when the button takes no focus, there is no focus to move and the click
// follows at once. Otherwise a control that refuses to be left stops the click.
void Button::press() {
    const ObjectPtr keepAlive = shared_from_this();
    Form* holder = form();
    // A cancelling button drops the input that is being typed, so its being wrong cannot hold the
    // user back.
    const auto input = cancels() ? Focus::Input::Discard : Focus::Input::Confirm;
    if (isUsable() && (!holder || !takesFocus() || holder->focus().moveTo(*this, input)))
        clicked();
}

// Moves no focus to the button, unlike press(), and checks visibility and enabling itself.
void Button::pressFromMirror() {
    if (!isReleased() && isVisible() && widget()->isEnabled())
        clicked();
}

void Button::clicked() {
    // The click may release the form, with whose members its handler is still working.
    std::vector<ObjectPtr> keepAlive;
    for (Object* object = this; object; object = object->owner())
        keepAlive.push_back(object->shared_from_this());
    // Leaves Esc as the last key however the button was pressed, so a handler that looks at it
    // sees a cancel with the mouse too.
    if (cancels())
        ui::desktop().lastKey = keys::escape;
    // A button that takes no focus has not made the user leave the control that is being typed in.
    if (Form* working = activeForm(); working && !takesFocus()) {
        working->SetFocus();
        // Input that is refused ends the click before any handler runs. A cancelling button goes
        // on without confirming.
        if (!cancels() && !working->focus().confirm())
            return;
    }
    // In a group the value must be stored before the handlers run, so the group raises `Click`
    // itself.
    if (auto* group = qobject_cast<ButtonGroup*>(owner()))
        group->buttonPressed(*this);
    else
        raise("Click");
}

bool Button::filter(QWidget& part, QEvent& event) {
    if (event.type() != QEvent::Shortcut)
        return Control::filter(part, event);
    // When several widgets share the mnemonic, it does not say which one is meant, so this one
    // just takes the focus.
    if (static_cast<QShortcutEvent&>(event).isAmbiguous())
        SetFocus();
    else
        press();
    return true;
}

// CommandButton

CommandButton::CommandButton() : Button(new QPushButton) {
    // As the background role is not Window, applyBackStyle() leaves the automatic filling alone
    // and the button paints itself.
    setColorRoles(QPalette::Button, QPalette::ButtonText);
}

bool CommandButton::isDefault() const {
    return static_cast<QPushButton&>(button()).isDefault();
}

void CommandButton::setDefault(bool on) {
    static_cast<QPushButton&>(button()).setDefault(on);
}

void CommandButton::setSpecialEffect(int effect) {
    Control::setSpecialEffect(effect);
    static_cast<QPushButton&>(button()).setFlat(static_cast<Relief>(effect) == Relief::HotTracking);
}

bool CommandButton::usesKey(Key) const {
    return false;
}

bool CommandButton::handleKey(Key key) {
    if (!key.is("Enter") && !key.is("Space"))
        return false;
    press();
    return true;
}

// OptionButton

OptionButton::OptionButton() : Button(new QRadioButton) {
    // The group's value says which one is marked, and it may name none.
    button().setAutoExclusive(false);
}

int OptionButton::value() const {
    return button().isChecked();
}

// Changes the mark alone; the group's value stays as it is.
void OptionButton::setValue(int value) {
    button().setChecked(value != 0);
}

void OptionButton::clicked() {
    // With auto-exclusion off, a click on a marked radio button clears it, so the mark is set
    // again first. The group then shows its value, which clears the other marks, or restores the
    // old one if the choice is refused.
    setValue(1);
    Button::clicked();
}

bool OptionButton::usesKey(Key) const {
    return false;
}

bool OptionButton::handleKey(Key key) {
    if (key.is("Space")) {
        press();
        return true;
    }
    const auto* group = qobject_cast<ButtonGroup*>(owner());
    const int step = key.is("Down") || key.is("Right") ? 1 : key.is("Up") || key.is("Left") ? -1 : 0;
    if (!group || step == 0)
        return false;
    std::vector<Button*> options = group->buttons();
    // The arrows pass over options that cannot be used.
    std::erase_if(options, [](const Button* option) { return !option->isUsable(); });
    const qsizetype count = std::ssize(options);
    // Adding count keeps the remainder from being negative, so the steps wrap around: of three
    // options, Up on the first gives (0 - 1 + 3) % 3 = 2, the last, and Down on the last gives 6 %
    // 3 = 0, the first.
    options[(std::ranges::find(options, this) - options.begin() + step + count) % count]->press();
    return true;
}

// CheckBox

CheckBox::CheckBox() : BoundControl(new QCheckBox, 0) {
    // The initial 0 makes the value a number until a logical one is assigned or read.
    connect(static_cast<QCheckBox*>(widget()), &QCheckBox::clicked, this,
            [this] { guardEvent([this] { toggle(); }); });
}

void CheckBox::setCaption(const QString& caption) {
    caption_ = caption;
    static_cast<QCheckBox*>(widget())->setText(withMnemonic(caption));
    fitToContents();
}

bool CheckBox::isChecked() const {
    // Any number but zero counts as checked, so 5 shows a mark; a null value shows none.
    return value().isTrue() || (value().isNumber() && !value().number().isZero());
}

void CheckBox::showValue() {
    static_cast<QCheckBox*>(widget())->setChecked(isChecked());
}

void CheckBox::toggle() {
    const ObjectPtr keepAlive = shared_from_this();
    // Starts from the stored value and not from the widget, whose mark Qt has already changed on a
    // mouse click. The type is kept: 5 becomes 0 and then 1, while a logical false becomes true. A
    // refused choice puts the mark back and raises no `Click`.
    if (choose(valueType() == Value::Type::Number ? Value(isChecked() ? 0 : 1) : Value(!isChecked())))
        raise("Click");
}

bool CheckBox::usesKey(Key) const {
    return false;
}

bool CheckBox::handleKey(Key key) {
    if (key.is("Space"))
        toggle();
    return key.is("Space");
}

bool CheckBox::filter(QWidget& part, QEvent& event) {
    if (event.type() != QEvent::Shortcut)
        return Control::filter(part, event);
    // The focus moves first, so the control being left can refuse and the box then stays as it
    // was.
    if (!form() || form()->focus().moveTo(*this))
        toggle();
    return true;
}

} // namespace kelo
