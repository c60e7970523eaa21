/*
 * Gives the entry box its look and its first seek: `Init` applies the theme and seeks after it,
 * and a change of the enabled state hands the box to its recreation helper.
 */
#include "kelo_class/zeb_base/zebtextbox.h"

#include "kelo_class/zeb_base/stored_values.h"
#include "platform/expr/registration.h"
#include "platform/expr/session.h"
#include "procs/kelofunc/settings_store.h"

namespace kelo {

using zeb_base::ThemeRule;

KELO_CLASS(zebtextbox);
KELO_CLASS(zebeditboxq5);

zebtextbox::zebtextbox() : returnarray(zeb_base::nothingChosen()) {
    selectOnEntry = true;
}

bool zebtextbox::Init() {
    if (applyTheme(*this, !isEnabled() || isReadOnly(),
                   ThemeRule{.disabledBack = ThemeRule::DisabledBack::OfParent})) {
        setHeight(21);
        setMargin(2);
    }
    // The seek comes last because its verdict sets the text colours, which have to stand over the
    // theme's.
    seekAtCreation();
    return true;
}

void zebtextbox::GotFocus() {
    settings().textCursor = true;
}

void zebtextbox::setEnabled(bool enabled) {
    TextBox::setEnabled(enabled);
    recreation_.run(*this);
}

void zebtextbox::saveprop(const Value& cproptype, const Value& chkvalue) {
    saveObjectProperty(*this, cproptype, chkvalue);
}

bool zebeditboxq5::Init() {
    settings().textCursor = true;
    return zebtextbox::Init();
}

} // namespace kelo
