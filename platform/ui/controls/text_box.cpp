/*
 * Shows a value in a line edit in two forms: the formatted one at rest and an editable one while
 * the control has the focus. Showing goes through showValue, which derives the format from the
 * properties and the value's type; the setters that affect it store their part and call it again.
 * What the user types comes back through textEdited, is parsed by the same format and passed on as
 * typed input. enter and leave switch between the forms by editing_. The spinner adds steps, by
 * buttons and arrow keys, that count as typing.
 */
#include "platform/ui/controls/text_box.h"

#include "platform/core/format.h"
#include "platform/expr/registration.h"
#include "platform/expr/session.h"
#include "platform/ui/form.h"
#include "platform/ui/icons.h"
#include "platform/ui/look.h"

#include <QAction>
#include <QValidator>

namespace kelo {
namespace {

// Refuses a keystroke outright, by Invalid, when the format does not admit the text it would give.
class EntryValidator : public QValidator {
public:
    EntryValidator(const EntryFormat& format, QObject* parent) : QValidator(parent), format_(format) {}

    State validate(QString& text, int&) const override {
        // With an input mask the line edit itself checks each place, so the validator lets
        // everything through.
        return !format_.places().isEmpty() || format_.admits(text) ? Acceptable : Invalid;
    }

private:
    // A reference to the control's own format, so what showValue changes there applies at once,
    // with no new validator.
    const EntryFormat& format_;
};

} // namespace

KELO_CLASS(TextBox);
KELO_CLASS(Spinner);

TextBox::TextBox() : BoundControl(new QLineEdit, "") {
    setColorRoles(QPalette::Base, QPalette::Text);
    // QLineEdit's default limit of 32767 characters would cut off longer values; MaxLength goes
    // through the format instead.
    edit().setMaxLength(std::numeric_limits<int>::max() / 2);
    edit().setValidator(new EntryValidator(format_, this));
    // Qt sends textEdited for the user's editing and not for setText, so showValue does not set it
    // off.
    connect(&edit(), &QLineEdit::textEdited, this, [this] { guardEvent([this] { textEdited(); }); });
}

QLineEdit& TextBox::edit() const {
    return *static_cast<QLineEdit*>(widget());
}

// Showing and typing

void TextBox::showValue() {
    // Worked out on each showing, as the type and the source's width can change between calls.
    format_.type = valueType();
    format_.maxLength = maxLength_ > 0 ? maxLength_ : sourceWidth();
    // A century of 2 follows the setting, 1 turns it on, and other values turn it off.
    format_.century = century == 2 ? settings().century : century == 1;
    // Alignment 3 depends on the type: numbers give 1, everything else 0.
    edit().setAlignment(toAlignment(alignment_ == 3 ? format_.isNumeric() : alignment_) | Qt::AlignVCenter);

    const bool changeable = editing_ && !isReadOnly();
    const QString places = changeable ? format_.places() : QString();
    // Set before the text, which the mask shapes, and just when it differs, since setting a mask
    // resets the content.
    if (places != edit().inputMask())
        edit().setInputMask(places);
    const QString wanted = changeable ? format_.editable(value()) : format_.shown(value());
    // Setting an equal text would lose the cursor position and the selection.
    if (wanted == text())
        return;
    // What is stored shows as it is, even when it could not be typed.
    const QValidator* validator = edit().validator();
    // The line edit does not own its validator, so it survives being taken out and can be put
    // back.
    edit().setValidator(nullptr);
    edit().setText(wanted);
    edit().setValidator(validator);
    if (editing_)
        placeCursor();
    else
        edit().setCursorPosition(0);
}

QString TextBox::text() const {
    // Under a mask, text() leaves out blank places, and cursor positions would no longer fit;
    // displayText() keeps them. For a password, displayText() would give the masking characters.
    return edit().inputMask().isEmpty() || !passwordChar_.isEmpty() ? edit().text() : edit().displayText();
}

void TextBox::textEdited() {
    // typed may run event code that releases the control, which is still used below.
    const ObjectPtr keepAlive = shared_from_this();
    typed(format_.parse(text()));
    Form* holder = form();
    // A full field moves the focus on by itself unless the confirm setting is on. That code may
    // have moved the focus already, hence the test of the active control.
    if (!settings().confirm && holder && holder->activeControl() == this &&
        format_.isFull(text(), edit().cursorPosition()))
        holder->focus().step(true);
}

void TextBox::typeValue(const Value& value) {
    edit().setText(format_.editable(value));
    edit().selectAll();
    // setText sends no textEdited, so the value is reported here.
    typed(value);
}

QString TextBox::inputProblem() const {
    const QString problem = BoundControl::inputProblem();
    const bool isDay = format_.type == Value::Type::Date || format_.type == Value::Type::DateTime;
    // The base class decides whether there is a problem; only its wording depends on the type.
    return problem.isEmpty()     ? problem
           : isDay               ? "Neispravan datum."
           : format_.isNumeric() ? "Neispravan broj."
                                 : problem;
}

// Focus

void TextBox::enter() {
    // Has to be set before showValue, which picks the editable form by it. The cursor is placed
    // again because showValue returns early when the text stays the same.
    editing_ = true;
    showValue();
    placeCursor();
}

void TextBox::placeCursor() {
    // With a mask typing starts at the first place, otherwise after the last character.
    edit().setCursorPosition(edit().inputMask().isEmpty() ? static_cast<int>(text().size()) : 0);
    if (selectsOnEntry())
        edit().selectAll();
}

void TextBox::leave() {
    editing_ = false;
    showValue();
    // Brings the beginning of a long text back into view.
    edit().setCursorPosition(0);
}

bool TextBox::usesKey(Key key) const {
    // Leaves the arrows to handleKey, where the spinner steps with them.
    return !key.is("Up") && !key.is("Down") && Control::usesKey(key);
}

bool TextBox::filter(QWidget& part, QEvent& event) {
    // Set just for a focus brought by the mouse; the next press uses it up, so later clicks place
    // the cursor as usual.
    if (event.type() == QEvent::FocusIn)
        justEntered_ = !editing_ && static_cast<QFocusEvent&>(event).reason() == Qt::MouseFocusReason;
    // The click that brings the focus must not undo the selection.
    const bool keepsSelection =
        event.type() == QEvent::MouseButtonPress && std::exchange(justEntered_, false) && selectsOnEntry();
    // The base filter sees the press in any case. Returning true then keeps it from the line edit,
    // which would drop the selection.
    return Control::filter(part, event) || keepsSelection;
}

// Properties

void TextBox::setInputMask(const QString& mask) {
    format_.mask = mask;
    showValue();
}

void TextBox::setFormat(const QString& functions) {
    format_.functions = functions;
    showValue();
}

void TextBox::setMaxLength(int length) {
    maxLength_ = length;
    showValue();
}

void TextBox::setAlignment(int alignment) {
    alignment_ = alignment;
    showValue();
}

void TextBox::setReadOnly(bool readOnly) {
    BoundControl::setReadOnly(readOnly);
    edit().setReadOnly(readOnly);
    discardInput();
    showValue();
}

void TextBox::setPasswordChar(const QString& character) {
    // One character is enough: "*x" is stored as "*", and an empty text turns masking off.
    passwordChar_ = character.left(1);
    setPasswordCharacter(edit(), passwordChar_.isEmpty() ? QChar() : passwordChar_[0]);
    edit().setEchoMode(passwordChar_.isEmpty() ? QLineEdit::Normal : QLineEdit::Password);
}

int TextBox::margin() const {
    return edit().textMargins().left();
}

void TextBox::setMargin(int pixels) {
    edit().setTextMargins(pixels, 0, pixels, 0);
}

int TextBox::borderStyle() const {
    return edit().hasFrame();
}

void TextBox::setBorderStyle(int style) {
    // Any style but 0 draws the frame and reads back as 1.
    edit().setFrame(style != 0);
}

int TextBox::selectionStart() const {
    // After selecting from 2 to 5 the cursor stands at 5, so the start comes from the selection.
    return edit().hasSelectedText() ? edit().selectionStart() : edit().cursorPosition();
}

void TextBox::setSelectionStart(int position) {
    // Moving the cursor drops the selection, so a start has to be set before its length.
    edit().setCursorPosition(std::clamp(position, 0, static_cast<int>(text().size())));
}

int TextBox::selectionLength() const {
    return edit().selectionLength();
}

void TextBox::setSelectionLength(int length) {
    edit().setSelection(selectionStart(), std::max(length, 0));
}

// Spinner

Spinner::Spinner() {
    // Makes the value a number, without which spin does nothing.
    setValue(0);
    for (const int direction : {1, -1}) {
        const QAction* button =
            edit().addAction(icon(direction > 0 ? "up" : "down"), QLineEdit::TrailingPosition);
        connect(button, &QAction::triggered, this,
                [this, direction] { guardEvent([&] { spin(direction); }); });
    }
}

bool Spinner::handleKey(Key key) {
    if (!key.is("Up") && !key.is("Down"))
        return false;
    spin(key.is("Up") ? 1 : -1);
    return true;
}

void Spinner::spin(int direction) {
    // The result is held within the spinner's limits: from 9, a step of 5 with a high of 10 gives
    // 10. typeValue makes the step count as typing.
    if (!isReadOnly() && value().isNumber())
        typeValue(std::max(spinnerLow, std::min(value().number() + increment * direction, spinnerHigh)));
}

QString Spinner::inputProblem() const {
    // The keyboard limits are separate from the spinner's, and both ends are allowed. A value that
    // is no number gets the text box's message.
    if (!value().isNumber() || (value().number() >= keyboardLow && value().number() <= keyboardHigh))
        return TextBox::inputProblem();
    return QString("Dopušteno je od %1 do %2.")
        .arg(displayText(keyboardLow, settings()), displayText(keyboardHigh, settings()));
}

} // namespace kelo
