#include "kelo_class/zeb_base/zebform.h"

#include "platform/expr/registration.h"
#include "platform/expr/session.h"

namespace kelo {

KELO_CLASS(zebform);
/// The form set of every screen, with one form, Form1.
KELO_CLASS(zebformset);
/// The toolbar of every screen, docked and fixed in size.
KELO_CLASS(zebtoolbar);
/// The gap between the controls of a toolbar.
KELO_CLASS(zebseparator);

zebform::zebform() {
    showTips = true;
    closable = false;
    halfHeightCaption = true;
    minButton = false;
    clipControls = false;
}

bool zebform::Init() {
    settings().textCursor = true;
    return true;
}

void zebform::Activate() {
    settings().textCursor = true;
}

zebformset::zebformset() {
    add<zebform>("Form1");
}

zebtoolbar::zebtoolbar() {
    setMovable(false);
    sizable = false;
    controlBox = false;
}

} // namespace kelo
