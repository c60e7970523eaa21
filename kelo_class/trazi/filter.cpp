/*
 * Turns the dialog's conditions into the row filter of its cursor. `run` sets the filter first,
 * then goes to the top so that the pointer lands on a row that passes it, and releases the dialog
 * last; an error returns before both steps.
 */
#include "kelo_class/trazi/filter.h"

#include "platform/cursors/cursor.h"
#include "platform/expr/registration.h"
#include "platform/ui/wait.h"

namespace kelo::trazi {

KELO_CLASS(filter);

filter::filter()
    : ConditionDialog(
          {.refusals = {.betweenMessage = "Molim koristiti samo jedan zarez(,) za odvajanje vrijednost",
                        .betweenTitle = "Poruka",
                        .numberMessage = "Unesite numerički podatak",
                        .numberTitle = "Greška"},
           .addCaption = "\\<Dodaj",
           .runName = "cmdFilter",
           .runCaption = "\\<Filter",
           .runPicture = "filter"}) {
    setCaption("Filter");
}

bool filter::Init() {
    ConditionDialog::Init();
    setCaption("Filter " + cursor().alias().upper());
    return true;
}

void filter::run() {
    const bool clears = !conditions().hasConditions();
    try {
        // `localCondition` throws before `setFilter` is entered, so a value that does not fit
        // leaves the earlier filter in force.
        cursor().setFilter(clears ? QString() : conditions().localCondition(join(), matchesCase()));
    } catch (const Error&) {
        return refuseCondition();
    }
    showWait(clears ? "Filter je resetiran" : "Filter je postavljen");
    cursor().goTop();
    call("Release");
}

} // namespace kelo::trazi
