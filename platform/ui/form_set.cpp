/*
 * Shows, hides and ends a group of forms and toolbars as one. `setVisible` passes the state on to
 * the members, and a modal `Show` then waits in a loop that hiding or disposing of the set ends
 * through `loop_`. When the last form leaves, the set releases itself.
 */
#include "platform/ui/form_set.h"

#include "platform/core/scoped.h"
#include "platform/expr/error_handling.h"
#include "platform/expr/registration.h"
#include "platform/ui/desktop.h"
#include "platform/ui/toolbar.h"

#include <QScopeGuard>

namespace kelo {

KELO_CLASS(FormSet);

Object* FormSet::activeMember() const {
    Form* form = activeForm();
    return form && form->owner() == this ? form : nullptr;
}

bool FormSet::prepare() {
    return loaded_ = !call("Load").isFalse();
}

void FormSet::dispose() {
    visible_ = false;
    if (loop_)
        loop_->finish();
    std::erase_if(ui::desktop().running, [this](const ObjectPtr& held) { return held.get() == this; });
    if (loaded_)
        result_ = call("Unload");
}

void FormSet::memberRemoved(Object& member) {
    // Toolbars alone do not keep the set alive.
    if (isInitialized() && qobject_cast<Form*>(&member) && forms().empty())
        release();
}

void FormSet::setVisible(bool visible) {
    if (!isInitialized())
        return;
    const ObjectPtr keepAlive = shared_from_this();
    visible_ = visible;
    // Goes through a copy, because the members' code may add or remove members.
    for (const ObjectPtr& member : std::vector(members())) {
        const auto* form = qobject_cast<Form*>(member.get());
        // Hiding reaches all the forms; showing skips those whose Visible was switched off before
        // they were initialised.
        const bool isWindow =
            form ? !visible || form->showsWithSet() : qobject_cast<Toolbar*>(member.get()) != nullptr;
        if (isWindow && member->isInitialized())
            member->set("Visible", visible);
    }
    if (!visible && loop_)
        loop_->finish();
}

void FormSet::Show(int style) {
    const ObjectPtr keepAlive = shared_from_this();
    if (style != 0)
        windowType = style == 1 ? Form::modal : 0;
    setVisible(true);
    throwDeferred();
    // Without an active form of its own the set has no window to wait with.
    if (windowType != Form::modal || !visible_ || loop_ || !activeMember())
        return;
    EventLoop loop(EventLoop::Purpose::Form, activeForm()->widget());
    const Scoped waiting(loop_, &loop);
    const QScopeGuard hide([this] { guardEvent([this] { setVisible(false); }); });
    loop.run();
}

void FormSet::Refresh() {
    for (const ObjectPtr& member : std::vector(members())) {
        if (member->isInitialized() && member->hasMethod("Refresh"))
            member->call("Refresh");
    }
}

} // namespace kelo
