#pragma once

#include <QPointer>

#include <vector>

namespace kelo {

class Control;
class Form;

/// Which control of a form is the active one. Qt's focus follows it, and not the other way round, because
/// a control may refuse to be left or entered. A move raises, in this order: `Valid` of the control that is
/// left, `When` of the target, `LostFocus`, `GotFocus`.
class Focus {
public:
    enum class Input { Confirm, Discard };

    explicit Focus(Form& form) : form_(form) {}

    /// Null when there is none.
    Control* active() const;

    /// False when the move was refused. Asked for from within the events of another move, it takes place
    /// when that one has ended. On a form that is not showing it chooses the control to start with.
    bool moveTo(Control& target, Input input = Input::Confirm);
    /// To the next tab stop after `from` (the active control when null) that accepts the focus.
    bool step(bool forward, Control* from = nullptr);
    /// To the first tab stop inside a container.
    bool moveInto(Control& container);
    /// Stores and validates the active control's input and stays there.
    bool confirm();
    /// Moves on when no control is active or the active one can no longer be used.
    void settle();
    /// The same, once the running code has returned: it may be about to choose a control itself.
    void settleLater();
    /// Gives Qt's focus back to the active control.
    void restore();

private:
    bool moveToFirstOf(const std::vector<Control*>& candidates, Input input);
    bool isLive() const;
    bool change(const std::vector<Control*>& candidates, Input input);

    Form& form_;
    QPointer<Control> active_;
    QPointer<Control> wanted_;
    bool moving_ = false;
    bool settling_ = false;
};

} // namespace kelo
