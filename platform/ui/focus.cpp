#include "platform/ui/focus.h"

#include "platform/core/scoped.h"
#include "platform/expr/session.h"
#include "platform/ui/controls/container.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form.h"

#include <QTimer>

namespace kelo {
namespace {

std::vector<Control*> orderWithin(Control& container) {
    std::vector<Control*> order;
    container.listInTabOrder(order);
    return order;
}

void keepTabStops(std::vector<Control*>& controls) {
    std::erase_if(controls, [](const Control* control) {
        return !control->tabStop || !control->takesFocus() || !control->isUsable();
    });
}

} // namespace

Control* Focus::active() const {
    return active_ && !active_->isReleased() ? active_.data() : nullptr;
}

bool Focus::isLive() const {
    return form_.isInitialized() && form_.isVisible();
}

bool Focus::moveTo(Control& target, Input input) {
    if (moving_ || !isLive()) {
        wanted_ = &target;
        return true;
    }
    if (&target != active())
        return moveToFirstOf({&target}, input);
    if (input == Input::Discard)
        target.discardInput();
    restore();
    return true;
}

bool Focus::step(bool forward, Control* from) {
    std::vector<Control*> order = orderWithin(form_);
    if (!forward)
        std::ranges::reverse(order);
    // A control that is not listed, such as a grid's cell, stands where its owner does.
    for (Object* start = from ? from : active(); start; start = start->owner()) {
        if (const auto found = std::ranges::find(order, start); found != order.end()) {
            std::ranges::rotate(order, found + 1);
            break;
        }
    }
    keepTabStops(order);
    return moveToFirstOf(order, Input::Confirm);
}

bool Focus::moveInto(Control& container) {
    std::vector<Control*> order = orderWithin(container);
    keepTabStops(order);
    // The user starts on a page, not on its tab.
    std::ranges::stable_partition(order, [](Control* control) { return !qobject_cast<PageFrame*>(control); });
    return moveToFirstOf(order, Input::Confirm);
}

bool Focus::moveToFirstOf(const std::vector<Control*>& candidates, Input input) {
    if (candidates.empty())
        return false;
    if (moving_ || !isLive())
        return moveTo(*candidates.front());
    const ObjectPtr keepAlive = form_.shared_from_this();
    const Session::Nesting nesting;
    const bool moved = change(candidates, input);
    // What the events asked for. A `Valid` that names the next control is not asked again.
    const QPointer<Control> wanted = std::exchange(wanted_, nullptr);
    if (wanted && wanted != active() && wanted->isUsable() && isLive())
        moveToFirstOf({wanted.data()}, Input::Discard);
    restore();
    return moved && (!wanted || wanted == candidates.front());
}

bool Focus::change(const std::vector<Control*>& candidates, Input input) {
    const Scoped moving(moving_, true);
    // The events may release any of them.
    std::vector<ObjectPtr> keepAlive;
    for (Control* candidate : candidates)
        keepAlive.push_back(candidate->shared_from_this());
    Control* left = active();
    if (left)
        keepAlive.push_back(left->shared_from_this());

    const bool mayRefuse = left && left->isUsable() && input == Input::Confirm;
    if (mayRefuse && (!left->confirmInput() || wanted_))
        return false;
    if (left)
        left->discardInput();

    const auto accepting = std::ranges::find_if(
        candidates, [](Control* candidate) { return candidate->isUsable() && candidate->raise("When"); });
    if (accepting == candidates.end() || !isLive())
        return false;
    if (left) {
        if (!left->raise("LostFocus") && mayRefuse && !left->isReleased())
            return false;
        left->leave();
    }
    Control& entered = **accepting;
    active_ = &entered;
    restore();
    entered.enter();
    entered.raise("GotFocus");
    return true;
}

bool Focus::confirm() {
    Control* control = active();
    if (moving_ || !control || !control->isUsable())
        return true;
    const ObjectPtr keepAlive = control->shared_from_this();
    return control->confirmInput();
}

void Focus::settle() {
    if (moving_ || !isLive())
        return;
    const ObjectPtr keepAlive = form_.shared_from_this();
    if (const QPointer<Control> wanted = std::exchange(wanted_, nullptr); wanted && wanted->isUsable())
        moveTo(*wanted);
    if (!active())
        moveInto(form_);
    else if (!active()->isUsable())
        step(true);
    restore();
}

void Focus::settleLater() {
    if (!isLive() || std::exchange(settling_, true))
        return;
    QTimer::singleShot(0, &form_, [this] {
        settling_ = false;
        if (ui::desktop().busy)
            settleLater();
        else
            guardEvent([this] { settle(); });
    });
}

void Focus::restore() {
    const Control* control = active();
    if (!control || !control->isUsable())
        return;
    if (Control::of(form_.widget()->focusWidget()) != control)
        control->widget()->setFocus(Qt::OtherFocusReason);
}

} // namespace kelo
