#include "procs/kelofunc/form_utilities.h"

#include "platform/core/array.h"
#include "platform/expr/expression.h"
#include "platform/expr/registration.h"
#include "platform/expr/session.h"
#include "platform/ui/form.h"
#include "platform/ui/tone.h"
#include "platform/ui/wait.h"

namespace kelo {
namespace {

constexpr const char* recordedStates = "enablestatus";

void requireObjects(const Object* container, const Object* form) {
    if (!container || !form)
        throw Error(errors::notAnObject, "Potrebni su spremnik i forma.");
}

ArrayPtr statesOf(const std::vector<ObjectPtr>& members) {
    const ArrayPtr states = Array::make(std::max(1, static_cast<int>(members.size())), 2);
    int row = 0;
    for (const ObjectPtr& member : members) {
        const bool hasState = member->hasProperty("Enabled");
        states->at(++row, 1) = hasState ? member->name() + ".Enabled" : QString();
        states->at(row, 2) = hasState ? member->get("Enabled") : Value();
    }
    return states;
}

Value evaluateForCaller(const QString& expression) {
    for (const Frame* frame = variables().frame(); frame; frame = frame->caller()) {
        if (frame->self())
            return evaluate(expression, *frame->self());
    }
    return evaluate(expression);
}

} // namespace

void returnenabledf(Object* container, Object* form) {
    requireObjects(container, form);
    const std::vector<ObjectPtr> members = container->members();
    if (!form->hasProperty(recordedStates))
        form->AddProperty(recordedStates, statesOf(members));
    for (const ObjectPtr& member : members) {
        if (member->hasProperty("Enabled"))
            member->set("Enabled", false);
    }
}

void restoreenabledf(Object* container, Object* form) {
    requireObjects(container, form);
    if (!form->hasProperty(recordedStates))
        return;
    const ArrayPtr states = form->get(recordedStates).array();
    for (int row = 1; row <= states->rows(); ++row) {
        if (const Value& property = states->at(row, 1); !property.isEmpty())
            container->get(property.text().section(u'.', 0, 0)).object()->set("Enabled", states->at(row, 2));
    }
}

Object& firstInTabOrder(Object& container) {
    for (const ObjectPtr& member : container.members()) {
        if (member->hasProperty("TabIndex") && member->get("TabIndex") == 1)
            return *member;
    }
    return container;
}

QString GetFrstTabIndex(const QString& containerPath) {
    const ObjectPtr container = evaluateForCaller(containerPath).object();
    const Object& first = firstInTabOrder(*container);
    return &first == container.get() ? containerPath : containerPath + '.' + first.name();
}

void doForm(const QString& name) {
    runForm(name);
}

void ClearKeyboarBuffer() {
    clearTypeAhead();
    typeAhead({keys::del});
    readKey();
}

void Talk(bool on) {
    if (on)
        showWait(" Radim ... ");
    else
        clearWait();
}

void TON(std::optional<int> hertz, std::optional<int> milliseconds) {
    soundTone(hertz.value_or(100), milliseconds.value_or(500));
}

KELO_PROCEDURE(returnenabledf);
KELO_PROCEDURE(restoreenabledf);
/// The path of the member of a container whose tab index is 1.
KELO_PROCEDURE(GetFrstTabIndex);
/// Opens a form by name.
KELO_PROCEDURE(doForm);
KELO_PROCEDURE(ClearKeyboarBuffer);
KELO_PROCEDURE(Talk);
/// Sounds a tone, 100 hertz for half a second unless told otherwise.
KELO_PROCEDURE(TON);

} // namespace kelo
