#include "platform/ui/input_router.h"

#include "platform/core/scoped.h"
#include "platform/expr/error_handling.h"
#include "platform/ui/controls/buttons.h"
#include "platform/ui/desktop.h"
#include "platform/ui/main_window.h"
#include "platform/ui/wait.h"

#include <QTimer>

namespace kelo::ui {
namespace {

bool isPress(const QEvent& event) {
    return event.type() == QEvent::MouseButtonPress || event.type() == QEvent::MouseButtonDblClick;
}

bool isMouse(const QEvent& event) {
    return isPress(event) || event.type() == QEvent::MouseButtonRelease || event.type() == QEvent::MouseMove;
}

bool isCommand(const QEvent& event) {
    return isPress(event) || event.type() == QEvent::Shortcut || event.type() == QEvent::Wheel ||
           event.type() == QEvent::ContextMenu || (event.type() == QEvent::Close && event.spontaneous());
}

Form* formOf(const QWidget& widget) {
    return qobject_cast<Form*>(Control::of(widget.window()));
}

/// False for the bars and menus around the main window's central area.
bool isContent(const Form& form, const QWidget& widget) {
    return &widget == form.widget() || form.surface()->isAncestorOf(&widget);
}

QWidget* focusPartOf(const Control& control) {
    QWidget* focused = control.widget()->window()->focusWidget();
    return focused && control.widget()->isAncestorOf(focused) ? focused : control.widget();
}

bool claimedByOwner(const Control& control, Key key) {
    for (Object* object = control.owner(); object; object = object->owner()) {
        if (auto* owner = qobject_cast<Control*>(object); owner && owner->claimsKey(key))
            return true;
    }
    return false;
}

/// The events and then the toolkit's own use of the key; false when it is left to the widget.
bool takenByControls(Form& form, Control& control, Key key) {
    if (form.keyPreview && &control != &form) {
        // A command key may save the row or leave it, so what was typed must be in it.
        if (key.state & keys::ctrl)
            control.storeInput();
        if (!form.raise("KeyPress", {key.code, key.state}))
            return true;
    }
    if (!control.raise("KeyPress", {key.code, key.state}))
        return true;
    if (&control != &form && control.usesKey(key) && !claimedByOwner(control, key))
        return false;
    for (Object* object = &control; object; object = object->owner()) {
        if (auto* handler = qobject_cast<Control*>(object); handler && handler->handleKey(key))
            return true;
    }
    return false;
}

/// Qt has moved its focus by itself, or on the request of a widget.
void followFocus(Control& control, Form& form, Qt::FocusReason reason) {
    const Control* active = form.activeControl();
    const bool isRequest = reason != Qt::MouseFocusReason && reason != Qt::ActiveWindowFocusReason &&
                           reason != Qt::PopupFocusReason;
    if (isRequest && active && active != &control && active->isUsable() && control.takesFocus())
        form.focus().moveTo(control);
}

} // namespace

InputRouter::InputRouter(Desktop& desktop) : desktop_(desktop) {}

bool InputRouter::eventFilter(QObject* receiver, QEvent* event) {
    if (!receiver->isWidgetType() || event == passing_)
        return false;
    bool swallowed = true;
    guardEvent([&] { swallowed = route(*static_cast<QWidget*>(receiver), *event); });
    return swallowed;
}

bool InputRouter::route(QWidget& widget, QEvent& event) {
    if (event.type() == QEvent::KeyPress)
        return routeKey(widget, static_cast<QKeyEvent&>(event));
    if (collecting_ && isCommand(event)) {
        event.ignore();
        return true;
    }
    if (isMouse(event) && isRepeatFromChild(widget, static_cast<QMouseEvent&>(event)))
        return false;
    if (isPress(event) || event.type() == QEvent::Shortcut) {
        if (endKeyWait({}))
            return true;
        clearWait();
    }
    Control* control = Control::of(&widget);
    // Events also come while a control is being constructed.
    const ObjectPtr keepAlive = control ? control->weak_from_this().lock() : nullptr;
    return keepAlive && !control->isReleased() && routeToControl(*control, widget, event);
}

bool InputRouter::routeToControl(Control& control, QWidget& widget, QEvent& event) {
    Form* form = formOf(widget);
    const ObjectPtr keepAlive = form ? form->weak_from_this().lock() : nullptr;
    if (keepAlive && isContent(*form, widget)) {
        if (blocks(*form, widget, event) || (isPress(event) && !focusByClick(control, *form)))
            return true;
        if (event.type() == QEvent::FocusIn && !desktop_.busy)
            followFocus(control, *form, static_cast<QFocusEvent&>(event).reason());
        if (event.type() == QEvent::ToolTip && !form->showTips)
            return true;
    }
    return control.filter(widget, event);
}

bool InputRouter::blocks(Form& form, QWidget& widget, QEvent& event) {
    if (!isCommand(event) && event.type() != QEvent::MouseButtonRelease)
        return false;
    Form* blocker = desktop_.forms.blockerOf(form);
    if (!blocker)
        return false;
    if (isPress(event))
        desktop_.forms.activate(*blocker);
    event.setAccepted(&widget != form.widget() || event.type() != QEvent::Close);
    return true;
}

bool InputRouter::focusByClick(Control& control, Form& form) {
    if (desktop_.forms.active() != &form && &form != desktop_.mainWindow.get())
        desktop_.forms.activate(form);
    if (!control.takesFocus() || !control.isUsable())
        return true;
    const auto* button = qobject_cast<Button*>(&control);
    const int loopsBefore = desktop_.loopsBegun;
    const bool moved = form.focus().moveTo(control, button && button->cancels() ? Focus::Input::Discard
                                                                                : Focus::Input::Confirm);
    // When a box has shown meanwhile, the mouse button was let go there, and the press would hang.
    return moved && desktop_.loopsBegun == loopsBefore;
}

/// Qt offers a mouse event that a widget ignores to each of its parents.
bool InputRouter::isRepeatFromChild(QWidget& widget, const QMouseEvent& event) {
    const bool repeats = lastMouse_.widget && lastMouse_.widget != &widget &&
                         widget.isAncestorOf(lastMouse_.widget) && lastMouse_.type == event.type() &&
                         lastMouse_.time == event.timestamp();
    lastMouse_ = {&widget, event.type(), event.timestamp()};
    return repeats;
}

// Keys

bool InputRouter::routeKey(QWidget& receiver, QKeyEvent& event) {
    const std::optional<Key> key = Key::of(event);
    if (!key)
        return false;
    if (collecting_) {
        desktop_.typedAhead.push_back(*key);
        return true;
    }
    desktop_.lastKey = key->code;
    if (QApplication::activePopupWidget())
        return false;
    if (runHotKey(*key) || endKeyWait(*key))
        return true;
    clearWait();

    Form* form = formForKeys(receiver);
    if (!form)
        return false;
    const ObjectPtr keepForm = form->shared_from_this();
    form->focus().settle();
    Control* active = form->activeControl();
    Control& control = active && active->isUsable() ? *active : *form;
    const ObjectPtr keepControl = control.shared_from_this();
    if (!form->isEnabled() || takenByControls(*form, control, *key) || &control == form)
        return true;
    {
        const Scoped passing(passing_, &event);
        QApplication::sendEvent(focusPartOf(control), &event);
    }
    // The key has been offered to the control and its owners: a widget that ignored it must not make the
    // toolkit hand the same key to the parent widgets, where it would be routed a second time.
    event.accept();
    return true;
}

/// A click on a toolbar makes the main window Qt's active one, but the user still works in the form.
Form* InputRouter::formForKeys(QWidget& receiver) const {
    Form* form = formOf(receiver);
    if (!form)
        return Control::of(&receiver) ? desktop_.forms.active() : nullptr;
    if (!isContent(*form, receiver))
        return nullptr;
    const bool isIdleMainWindow = form == desktop_.mainWindow.get() && !form->activeControl();
    return desktop_.forms.active() && (isIdleMainWindow || desktop_.forms.blockerOf(*form))
               ? desktop_.forms.active()
               : form;
}

QWidget* InputRouter::keyTarget() const {
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    QWidget* window = desktop_.frontWindow();
    if (!window)
        return desktop_.waitWindow.get();
    return window->focusWidget() ? window->focusWidget() : window;
}

bool InputRouter::runHotKey(Key key) {
    const auto bound = std::ranges::find(desktop_.hotKeys, key, &HotKey::key);
    if (bound == desktop_.hotKeys.end())
        return false;
    guardEvent(std::function(bound->action)); // a copy: it may free its own key
    return true;
}

std::optional<Key> InputRouter::waitForKey(std::optional<std::chrono::milliseconds> limit) {
    const Scoped outer(awaited_, std::nullopt);
    EventLoop(EventLoop::Purpose::Key, desktop_.waitWindow.get()).run(limit);
    return awaited_;
}

bool InputRouter::endKeyWait(Key key) {
    EventLoop* loop = desktop_.loops.empty() ? nullptr : desktop_.loops.back();
    if (!loop || loop->purpose() != EventLoop::Purpose::Key || loop->isFinished())
        return false;
    awaited_ = key;
    loop->finish();
    return true;
}

// The type-ahead buffer

void InputRouter::playTypeAhead() {
    if (!desktop_.typedAhead.empty())
        QTimer::singleShot(0, this, [this] { guardEvent([this] { playNextKey(); }); });
}

void InputRouter::playNextKey() {
    if (desktop_.busy)
        return playTypeAhead();
    // What is left when a loop has ended belongs to whoever waits next.
    const EventLoop* loop = desktop_.loops.empty() ? nullptr : desktop_.loops.back();
    const bool isAwaited = loop && loop->purpose() == EventLoop::Purpose::Key;
    QWidget* target = keyTarget();
    if (desktop_.typedAhead.empty() || (loop && loop->isFinished()) || (!target && !isAwaited))
        return;
    const Key key = desktop_.typedAhead.front();
    desktop_.typedAhead.pop_front();
    if (isAwaited) {
        desktop_.lastKey = key.code;
        if (!runHotKey(key))
            endKeyWait(key);
    } else {
        QApplication::sendEvent(target, key.event().get());
    }
    playTypeAhead();
}

void InputRouter::collectPendingKeys() {
    const Scoped collecting(collecting_, true);
    const Scoped busy(desktop_.busy, true);
    QCoreApplication::processEvents();
}

} // namespace kelo::ui
