#include "procs/kelofunc/closing.h"

#include "platform/expr/registration.h"
#include "platform/expr/session.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/main_window.h"

namespace kelo {
namespace {

using namespace std::chrono_literals;

constexpr const char* formLeftOpen = "p_notreleased";

std::vector<std::shared_ptr<Form>> newestFormsFirst() {
    std::vector<std::shared_ptr<Form>> forms = openForms();
    std::ranges::reverse(forms);
    return forms;
}

void releaseIfOpen(Form& form) {
    if (!form.isReleased())
        form.call("Release");
}

} // namespace

bool ReleaseAllForms() {
    for (const auto& form : newestFormsFirst()) {
        if (!form->isReleased() && !form->mayClose())
            return false;
        releaseIfOpen(*form);
    }
    for (const auto& form : newestFormsFirst())
        releaseIfOpen(*form);

    Private leftOpen(formLeftOpen, false);
    // One is left over when an error has ended an earlier wait.
    if (Object* earlier = mainWindow().member("ExitTimer"))
        earlier->release();
    const ObjectPtr timer = mainWindow().add<ExitTimer>("ExitTimer").shared_from_this();
    waitForKey(2s);
    timer->release(); // a key ends the wait before the tick
    return !leftOpen.value().isTrue();
}

bool ExitTimer::Init() {
    setInterval(1500);
    return true;
}

void ExitTimer::Timer() {
    setEnabled(false);
    if (!openForms().empty())
        variables().assign(formLeftOpen, true);
    release();
}

KELO_PROCEDURE(ReleaseAllForms);
KELO_CLASS(ExitTimer);

} // namespace kelo
