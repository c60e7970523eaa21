/*
 * A click trims the blanks around `cdatoteka` and hands the path to `openFile`; the button shows a
 * picture instead of a caption.
 */
#include "kelo_class/kelo_class/shellexec.h"

#include "platform/core/text.h"
#include "platform/expr/registration.h"
#include "platform/host/shell.h"

namespace kelo {

shellexec::shellexec() {
    setCaption({});
    setPictureFile("folder");
    setToolTip("Otvori datoteku");
}

void shellexec::Click() {
    openFile(trimmed(cdatoteka));
}

KELO_CLASS(shellexec);

} // namespace kelo
