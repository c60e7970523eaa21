/*
 * Answers a value or operator that failed: the warning comes first, then the focus returns for the
 * correction.
 */
#include "kelo_class/trazi/invalid_value.h"

#include "platform/ui/control.h"
#include "platform/ui/message_box.h"

namespace kelo::trazi {

void refuseInvalidValue(Control& valueBox) {
    messageBox("You might have enter an invalid value or operator for this field, please re-enter",
               {.title = "Error", .icon = BoxIcon::Warning});
    valueBox.SetFocus();
}

} // namespace kelo::trazi
