/*
 * Looks for the first row that meets the dialog's conditions. The place is held before anything
 * moves the pointer, and each outcome but a hit puts it back: no conditions, an error, or no
 * match.
 */
#include "kelo_class/trazi/find.h"

#include "kelo_class/trazi/held_place.h"
#include "platform/cursors/cursor.h"
#include "platform/expr/registration.h"
#include "platform/ui/wait.h"

namespace kelo::trazi {

KELO_CLASS(find);

find::find()
    : ConditionDialog({.refusals = findRefusals(),
                       .addCaption = "\\<Add",
                       .runName = "cmdFind",
                       .runCaption = "\\<Find",
                       .runPicture = "find"}) {
    setCaption("Traži");
}

void find::run() {
    HeldPlace held(cursor());
    if (!conditions().hasConditions()) {
        showWait("Nothing to find");
        return held.restore();
    }
    bool found = false;
    try {
        found = cursor().locate(conditions().localCondition(join(), matchesCase()));
    } catch (const Error&) {
        // Put back before the refusal, so the pointer already stands on its old place when the
        // user corrects the value.
        held.restore();
        return refuseCondition();
    }
    if (!found) {
        showWait("Record not found");
        return held.restore();
    }
    showWait("Record found");
    call("Release");
}

} // namespace kelo::trazi
