// A control's colours and font.

#include "platform/ui/control.h"
#include "platform/ui/look.h"

namespace kelo {

// The colour getters and setters below go through these two roles, so a control with other roles
// than the default ones chooses them before any colour is set, as CommandButton does in its
// constructor. A colour set earlier stays in the palette under its old role.
void Control::setColorRoles(QPalette::ColorRole back, QPalette::ColorRole fore) {
    backRole_ = back;
    foreRole_ = fore;
}

// Changes a copy of the surface's palette and sets it back, so the other roles and the other
// colour groups keep their colours.
void Control::setColor(QPalette::ColorRole role, bool ofDisabled, int color) {
    QPalette palette = surface()->palette();
    if (ofDisabled) {
        palette.setColor(QPalette::Disabled, role, toColor(color));
    } else {
        // Active and Inactive get the same colour, so the control looks the same when its window
        // loses activation, and the getters need to read just Active.
        palette.setColor(QPalette::Active, role, toColor(color));
        palette.setColor(QPalette::Inactive, role, toColor(color));
    }
    surface()->setPalette(palette);
    // Once set, this stays true: a later text colour does not take the own background away.
    hasOwnBackColor_ = hasOwnBackColor_ || role == backRole_;
    applyBackStyle();
}

int Control::backColor() const {
    return colorNumber(surface()->palette().color(QPalette::Active, backRole_));
}

int Control::foreColor() const {
    return colorNumber(surface()->palette().color(QPalette::Active, foreRole_));
}

int Control::disabledBackColor() const {
    return colorNumber(surface()->palette().color(QPalette::Disabled, backRole_));
}

int Control::disabledForeColor() const {
    return colorNumber(surface()->palette().color(QPalette::Disabled, foreRole_));
}

int Control::borderColor() const {
    // Until a valid border colour is set, the palette's Mid stands in for it.
    return colorNumber(borderColor_.isValid() ? borderColor_ : widget_->palette().color(QPalette::Mid));
}

void Control::setBackColor(int color) {
    setColor(backRole_, false, color);
}

void Control::setForeColor(int color) {
    setColor(foreRole_, false, color);
}

void Control::setDisabledBackColor(int color) {
    setColor(backRole_, true, color);
}

void Control::setDisabledForeColor(int color) {
    setColor(foreRole_, true, color);
}

void Control::setBorderColor(int color) {
    borderColor_ = toColor(color);
    setFrameLook(*widget_, borderColor_, static_cast<Relief>(specialEffect_));
}

void Control::setSpecialEffect(int effect) {
    // Keeps the number within 0 to 2 for the casts to Relief: 5 becomes 2 and -1 becomes 0.
    specialEffect_ = std::clamp(effect, 0, 2);
    setFrameLook(*widget_, borderColor_, static_cast<Relief>(specialEffect_));
}

void Control::setBackStyle(int style) {
    backStyle_ = style;
    applyBackStyle();
}

/// Entry widgets and buttons paint their own background; the others let their owner's show through.
void Control::applyBackStyle() {
    // Filling takes both a back style other than 0 and a background colour that was set; with
    // either missing, the owner's background shows.
    if (backRole_ == QPalette::Window)
        surface()->setAutoFillBackground(backStyle_ != 0 && hasOwnBackColor_);
    surface()->update();
}

// Starts from the present font, so a change of one property leaves the others alone.
void Control::changeFont(const std::function<void(QFont&)>& change) {
    QFont font = widget_->font();
    change(font);
    widget_->setFont(font);
    // A new font changes the room that the text needs. A control with members is not refitted here
    // and keeps its size.
    if (controlCount() == 0)
        fitToContents();
}

void Control::setFontName(const QString& name) {
    if (!name.isEmpty())
        changeFont([&](QFont& font) { font.setFamilies({name}); });
}

void Control::setFontSize(int points) {
    constexpr int largest = 127;
    // Zero and negative sizes are ignored, as QFont takes no such point size; 200 becomes 127.
    if (points > 0)
        changeFont([&](QFont& font) { font.setPointSize(std::min(points, largest)); });
}

void Control::setFontBold(bool on) {
    changeFont([&](QFont& font) { font.setBold(on); });
}

void Control::setFontItalic(bool on) {
    changeFont([&](QFont& font) { font.setItalic(on); });
}

void Control::setFontUnderline(bool on) {
    changeFont([&](QFont& font) { font.setUnderline(on); });
}

} // namespace kelo
