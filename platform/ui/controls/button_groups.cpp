/*
 * Turns presses of the buttons in a frame into one bound value. A pressed button reports to its
 * group, which stores the button's number or caption through choose() and then raises both `Click`
 * events. In the other direction, chosenButton() finds the button that the value names, from which
 * an option group sets its marks and its tab stop. The layout made in the constructor holds the
 * buttons and must be there before the border style or a button is set.
 */
#include "platform/ui/controls/button_groups.h"

#include "platform/core/text.h"
#include "platform/expr/registration.h"
#include "platform/ui/look.h"

namespace kelo {

/// A group of command buttons, named Command1, Command2 and so on.
KELO_CLASS(CommandGroup);
/// A group of option buttons of which one is chosen, named Option1, Option2 and so on.
KELO_CLASS(OptionGroup);

// The value starts as the number 1, so the first button is the chosen one, and the type stays a
// number until a text is assigned or read.
ButtonGroup::ButtonGroup() : BoundControl(new QFrame, 1) {
    (new QVBoxLayout(widget()))->setSpacing(4);
    setBorderStyle(1);
}

QBoxLayout& ButtonGroup::layout() const {
    return *static_cast<QBoxLayout*>(widget()->layout());
}

int ButtonGroup::borderStyle() const {
    return static_cast<QFrame*>(widget())->frameShape() != QFrame::NoFrame;
}

void ButtonGroup::setBorderStyle(int style) {
    static_cast<QFrame*>(widget())->setFrameShape(style == 0 ? QFrame::NoFrame : QFrame::StyledPanel);
    const int margin = style == 0 ? 0 : 6;
    layout().setContentsMargins(margin, margin, margin, margin);
}

Button& ButtonGroup::button(int number) const {
    return memberAt(buttons(), number);
}

// Shows the value again because the button it names may have just appeared.
void ButtonGroup::setButtonCount(int count) {
    setMemberCount<Button>(*this, count, [this](int number) { addButton(number); });
    showValue();
    fitToContents();
}

void ButtonGroup::memberAdded(Object& member) {
    Control::memberAdded(member);
    // Members other than buttons do not join the column.
    if (const auto* added = qobject_cast<Button*>(&member))
        layout().addWidget(added->widget());
}

Button* ButtonGroup::chosenButton() const {
    int number = 0;
    for (Button* candidate : buttons()) {
        const bool isNamed =
            value().isText() && equalsExactly(withoutMarker(candidate->caption()), value().text());
        // The count must stay on the left of ||, where it runs for each candidate; on the right, a
        // match by caption would skip it. The value 2 finds the second button.
        if (value() == Value(++number) || isNamed)
            return candidate;
    }
    return nullptr;
}

void ButtonGroup::buttonPressed(Button& pressed) {
    const std::vector<Button*> all = buttons();
    // Positions count from 0 and values from 1, so the third button gives 2 + 1 = 3.
    const qsizetype number = std::ranges::find(all, &pressed) - all.begin() + 1;
    // A group whose value is a text stores the caption without its marker. When the choice is
    // refused, neither `Click` is raised.
    if (!choose(valueType() == Value::Type::Text ? Value(withoutMarker(pressed.caption())) : Value(number)))
        return;
    pressed.raise("Click");
    raise("Click");
}

void CommandGroup::addButton(int number) {
    const QString name = QString("Command%1").arg(number);
    add<CommandButton>(name).setCaption(name);
}

void OptionGroup::addButton(int number) {
    const QString name = QString("Option%1").arg(number);
    add<OptionButton>(name).setCaption(name);
}

// Sets each mark anew, so a value that names no button clears them all.
// QAbstractButton::setChecked() emits no clicked signal, so this does not come back as a press.
void OptionGroup::showValue() {
    const Button* chosen = chosenButton();
    for (const Button* option : buttons())
        option->button().setChecked(option == chosen);
}

// Lists the group itself and at most one option: the chosen one if it is usable, else the first
// usable one. The others are reached with the arrow keys.
void OptionGroup::listInTabOrder(std::vector<Control*>& order) {
    order.push_back(this);
    const std::vector<Button*> options = buttons();
    const auto firstUsable = std::ranges::find_if(options, &Button::isUsable);
    if (Button* chosen = chosenButton(); chosen && chosen->isUsable())
        order.push_back(chosen);
    else if (firstUsable != options.end())
        order.push_back(*firstUsable);
}

} // namespace kelo
