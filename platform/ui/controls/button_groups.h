#pragma once

#include "platform/ui/controls/buttons.h"

class QBoxLayout;

namespace kelo {

/// Buttons in a column. The value is the number of the one pressed last, or its caption when the value is a
/// text. A press sets the value and raises the button's `Click`, then the group's.
class ButtonGroup : public BoundControl {
    Q_OBJECT
    Q_PROPERTY(int ButtonCount READ buttonCount WRITE setButtonCount)
    Q_PROPERTY(kelo::ArrayPtr Buttons READ buttonArray)
    Q_PROPERTY(int BorderStyle READ borderStyle WRITE setBorderStyle)

public:
    std::vector<Button*> buttons() const { return membersOf<Button>(*this); }
    /// From 1; error 31 when there is none.
    Button& button(int number) const;
    int buttonCount() const { return static_cast<int>(buttons().size()); }
    void setButtonCount(int count);
    /// 0 none, 1 a line.
    int borderStyle() const;
    void setBorderStyle(int style);
    /// Its direction makes the column a row.
    QBoxLayout& layout() const;

    /// Called by the button.
    void buttonPressed(Button& pressed);

protected:
    ButtonGroup();
    void memberAdded(Object& member) override;
    bool clicksOnRelease() const override { return false; }
    virtual void addButton(int number) = 0;
    /// Null when the value names none.
    Button* chosenButton() const;

private:
    ArrayPtr buttonArray() const { return arrayOfObjects(buttons()); }
};

/// Its buttons are named Command1, Command2 and so on.
class CommandGroup : public ButtonGroup {
    Q_OBJECT

protected:
    void addButton(int number) override;
    void showValue() override {}
};

/// Its buttons are named Option1, Option2 and so on. Tab stops at the chosen one; the arrows choose.
class OptionGroup : public ButtonGroup {
    Q_OBJECT

public:
    void listInTabOrder(std::vector<Control*>& order) override;

protected:
    void addButton(int number) override;
    void showValue() override;
};

} // namespace kelo
