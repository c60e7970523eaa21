#include "kelo_class/zeb_base/zebform.h"

#include "platform/expr/registration.h"
#include "platform/expr/session.h"

namespace kelo {

KELO_CLASS(zebform);
KELO_CLASS(zebformset);
KELO_CLASS(zebtoolbar);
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
