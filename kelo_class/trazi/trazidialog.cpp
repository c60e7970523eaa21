#include "kelo_class/trazi/trazidialog.h"

#include "platform/expr/registration.h"

namespace kelo::trazi {

KELO_CLASS(trazidialog);

trazidialog::trazidialog() {
    windowType = modal;
    alwaysOnTop = true;
    setAutoCenter(true);
}

} // namespace kelo::trazi
