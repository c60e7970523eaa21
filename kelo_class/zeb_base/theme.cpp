/*
 * Reads the theme from variables and applies it to a control. The readers give nothing for a
 * variable that is missing or holds no text, and `applyTheme` passes such results over, so the
 * control keeps its own setting there. A small guard lets a control run its `Init` again without
 * entering it twice.
 */
#include "kelo_class/zeb_base/theme.h"

#include "platform/core/scoped.h"
#include "platform/expr/session.h"

namespace kelo::zeb_base {
namespace {

std::optional<QString> themeText(const Name& variable) {
    const Value* value = variables().find(variable);
    return value && value->isText() ? std::optional(value->text()) : std::nullopt;
}

std::optional<bool> themeFlag(const Name& variable) {
    // "1" gives true, "0" or an empty text false; only a missing text gives nothing.
    const std::optional<QString> text = themeText(variable);
    return text ? std::optional(text->startsWith(u'1')) : std::nullopt;
}

std::optional<int> themeSpecialEffect() {
    const QString text = themeText("TXT_SPECIALEFFECTX").value_or("");
    int style = 0;
    // The position in the list is the style: "3D" gives 0, "Plan" 1, "Tracking" 2. Their order
    // must therefore stay.
    for (const char* word : {"3D", "Plan", "Tracking"}) {
        if (text.startsWith(word))
            return style;
        ++style;
    }
    return std::nullopt;
}

} // namespace

std::optional<int> themeNumber(const Name& variable) {
    const std::optional<QString> text = themeText(variable);
    if (!text)
        return std::nullopt;
    const Decimal number = Decimal::parseLeading(*text);
    // The range is tested before the conversion: "3000000000" does not fit an int and gives 0.
    return number.abs() > std::numeric_limits<int>::max() ? 0 : number.toInt();
}

std::optional<int> parentBackColor(const Object& member) {
    Object* parent = member.owner();
    return parent && parent->hasProperty("BackColor") ? std::optional(parent->get("BackColor").toInt())
                                                      : std::nullopt;
}

bool applyTheme(Control& control, bool looksDisabled, const ThemeRule& rule) {
    // Nothing has been touched yet; callers use the false to leave out their own changes as well.
    if (!variables().exists(rule.switchedBy))
        return false;
    const QString look = looksDisabled ? "TXTD_" : "TXTE_";
    const auto take = [&](bool isTaken, const char* property, const auto& value) {
        if (isTaken && value)
            control.set(property, *value);
    };
    using enum ThemeRule::DisabledBack;
    // The disabled look sets only the Disabled colours, so BackColor and ForeColor keep their
    // values for the enabled state.
    if (looksDisabled) {
        take(rule.disabledBack == OfTheme, "DisabledBackColor", themeNumber("TXTD_BACKCOLORX"));
        take(rule.disabledBack == OfParent, "DisabledBackColor", parentBackColor(control));
        take(true, "DisabledForeColor", themeNumber("TXTD_FORECOLORX"));
    } else {
        take(rule.backColor, "BackColor", themeNumber("TXTE_BACKCOLORX"));
        take(rule.foreColor, "ForeColor", themeNumber("TXTE_FORECOLORX"));
    }
    take(true, "FontName", themeText(look + "FONTNAMEX"));
    take(true, "FontSize", themeNumber(look + "FONTSIZEX"));
    take(rule.boldAndItalic, "FontBold", themeFlag(look + "FONTBOLDX"));
    take(rule.boldAndItalic, "FontItalic", themeFlag(look + "FONTITALICX"));
    take(rule.border, "BorderColor", themeNumber(look + "BORDERCOLORX"));
    take(rule.specialEffect, "SpecialEffect", themeSpecialEffect());
    return true;
}

void Recreation::run(Object& control) {
    // Before the first `Init` there is nothing to repeat. While one started here runs, an Enabled
    // assigned inside it comes back to this point and stops, which prevents endless recursion.
    if (running_ || !control.isInitialized())
        return;
    const Scoped running(running_, true);
    control.call("Init");
}

} // namespace kelo::zeb_base
