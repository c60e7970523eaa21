#include "kelo_class/zeb_base/controls.h"

#include "platform/core/text.h"
#include "platform/expr/registration.h"
#include "platform/expr/session.h"
#include "platform/ui/form.h"
#include "platform/ui/look.h"
#include "procs/kelofunc/main_window_setup.h"
#include "procs/kelofunc/settings_store.h"

namespace kelo {
namespace {

using zeb_base::applyTheme;
using enum zeb_base::ThemeRule::DisabledBack;

bool looksDisabled(const BoundControl& control) {
    return !control.isEnabled() || control.isReadOnly();
}

/// Nothing without the suite's main-menu object.
std::optional<int> pageColor() {
    constexpr int numberInScheme = 61;
    Object* menu = mainMenuObject();
    if (!menu)
        return std::nullopt;
    for (const ObjectPtr& member : menu->members()) {
        if (member->hasMethod("GetColor"))
            return member->call("GetColor", numberInScheme).toInt();
    }
    return std::nullopt;
}

} // namespace

/// The edit box of every screen, in the theme's look.
KELO_CLASS(zebeditbox);
/// The combo box of every screen, which sets the keyboard to the DOS-compatible mode while it has the focus.
KELO_CLASS(zebcombobox);
/// The list box of every screen, in the theme's look.
KELO_CLASS(zeblistbox);
/// The label of every screen, in the theme's look, which follows its enabled state.
KELO_CLASS(zeblabel);
/// The command button of every screen, whose first character is its access key under the theme.
KELO_CLASS(zebcommandbutton);
/// The check box of every screen, which can store its value as a setting.
KELO_CLASS(zebcheckbox);
/// A transparent container without a border.
KELO_CLASS(zebcontainer);
/// A transparent shape.
KELO_CLASS(zebshape);
/// A page frame of two pages, in the colour of the main menu's command bars.
KELO_CLASS(zebpageframe);
/// A group of two command buttons.
KELO_CLASS(zebcommandgroup);
/// A group of two option buttons.
KELO_CLASS(zeboptiongroup);
/// The picture of every screen.
KELO_CLASS(zebimage);
/// The line of every screen.
KELO_CLASS(zebline);
/// The number box of every screen.
KELO_CLASS(zebspinner);
/// The timer of every screen.
KELO_CLASS(zebtimer);
/// The option button of every screen.
KELO_CLASS(zeboptionbutton);
/// The picture of a binary field on every screen.
KELO_CLASS(zeboleboundcontrol);

bool zebeditbox::Init() {
    applyTheme(*this, looksDisabled(*this));
    return true;
}

bool zebcombobox::Init() {
    applyTheme(*this, looksDisabled(*this));
    return true;
}

void zebcombobox::GotFocus() {
    settings().dosKeys = true;
}

void zebcombobox::LostFocus() {
    settings().dosKeys = false;
}

/// The box stays its form's active control while the user works in another window.
bool zebcombobox::filter(QWidget& part, QEvent& event) {
    const bool isActivation = event.type() == QEvent::WindowActivate;
    if ((isActivation || event.type() == QEvent::WindowDeactivate) && form() &&
        form()->activeControl() == this)
        settings().dosKeys = isActivation;
    return ComboBox::filter(part, event);
}

/// A form that closes raises no `LostFocus`.
void zebcombobox::Destroy() {
    if (form() && form()->activeControl() == this)
        LostFocus();
}

bool zeblistbox::Init() {
    applyTheme(*this, !isEnabled(), {.backColor = false, .foreColor = false});
    return true;
}

bool zeblabel::Init() {
    applyTheme(*this, !isEnabled(), {.disabledBack = OfParent, .border = false, .specialEffect = false});
    return true;
}

void zeblabel::setEnabled(bool enabled) {
    Label::setEnabled(enabled);
    recreation_.run(*this);
}

bool zebcommandbutton::Init() {
    if (!applyTheme(*this, !isEnabled(),
                    {.disabledBack = None, .backColor = false, .boldAndItalic = false, .border = false}))
        return true;
    if (!caption().isEmpty() && !caption().startsWith("...") && !caption().contains(accessKeyMarker))
        setCaption(accessKeyMarker.toString() + caption());
    const QString word = upper(trimmed(withoutMarker(caption())));
    setFontBold(word.startsWith("SNIMI") || word.startsWith("OK"));
    return true;
}

bool zebcheckbox::Init() {
    if (applyTheme(*this, looksDisabled(*this), {.switchedBy = "TXTE_FORECOLORX", .border = false})) {
        setHeight(17);
        setBackStyle(0);
    }
    return true;
}

void zebcheckbox::saveprop(const Value& cproptype, const Value& chkvalue) {
    saveObjectProperty(*this, cproptype, chkvalue);
}

zebcontainer::zebcontainer() {
    setBorderWidth(0);
}

bool zebcontainer::Init() {
    if (const std::optional<int> color = zeb_base::parentBackColor(*this))
        setBackColor(*color);
    setBackStyle(0);
    return true;
}

bool zebshape::Init() {
    setBackStyle(0);
    return true;
}

zebpageframe::zebpageframe() {
    setPageCount(2);
    erasePage = true;
}

bool zebpageframe::Init() {
    if (const std::optional<int> color = pageColor()) {
        for (Page* page : pages())
            page->setBackColor(*color);
    }
    return true;
}

} // namespace kelo
