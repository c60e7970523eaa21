#pragma once

#include "platform/ui/control.h"

namespace kelo::zeb_base {

/// What a class takes from the visual theme: the public TXTE_* (enabled look) and TXTD_* (disabled look)
/// texts of the suite's start-up. Font name and size are always taken. A variable that is missing or holds
/// no text leaves its property as it is.
struct ThemeRule {
    enum class DisabledBack { None, OfTheme, OfParent };

    /// The theme applies only while this variable exists.
    const char* switchedBy = "TXTE_BACKCOLORX";
    DisabledBack disabledBack = DisabledBack::OfTheme;
    bool backColor = true;
    bool foreColor = true;
    bool boldAndItalic = true;
    bool border = true;
    bool specialEffect = true;
};

/// Gives the control the disabled look or the enabled one. False when the theme is not in force.
bool applyTheme(Control& control, bool looksDisabled, const ThemeRule& rule = {});

/// The number in a variable of the theme, such as "TXTE_FORECOLORX"; a text that is no number is 0.
std::optional<int> themeNumber(const Name& variable);

/// Nothing when the owner has no BackColor.
std::optional<int> parentBackColor(const Object& member);

/// For the classes whose Enabled runs their creation again. An `Init` may itself assign Enabled.
class Recreation {
public:
    void run(Object& control);

private:
    bool running_ = false;
};

} // namespace kelo::zeb_base
