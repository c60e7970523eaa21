/*
 * Holds the colours of the themes and turns a chosen set into a Qt style sheet. Theme::of picks
 * the set by number, and styleSheet puts its colours in place of the @ names in a template. The
 * colours of disabled text and of highlighted buttons are not stored but worked out from the
 * others on each call.
 */
#include "platform/ui/command_bars/theme.h"

#include "platform/core/error.h"

#include <cmath>

namespace kelo::command_bars {
namespace {

// An index into the table below, whose row 6 serves for the schemes that have no set of their own.
constexpr int themeWithSchemes = 6;

// The bars are light in every theme, since the icons are dark.
// strip, its text, bar top, bar bottom, text, menu, highlight, its text, border, page, radius
const std::array<Theme, 8> themes{{
    {0xefede4, 0x1c1c1c, 0xe2dfd2, 0xe2dfd2, 0x1c1c1c, 0xfbfaf6, 0xbccdea, 0x101820, 0x8b8878, 0xf3f1e9, 0},
    {0xc9c6bf, 0x0a0a0a, 0xc9c6bf, 0xc9c6bf, 0x0a0a0a, 0xd6d3cc, 0x14286e, 0xffffff, 0x6a6863, 0xd6d3cc, 0},
    {0xa9c4f0, 0x0c1c3a, 0xe2edfd, 0x8fb2e6, 0x0c1c3a, 0xf5f7fb, 0xffdf9e, 0x231700, 0x41639c, 0xd5e3f8, 2},
    {0xf1e9cf, 0x221d0e, 0xfffcf0, 0xe6dbb8, 0x221d0e, 0xffffff, 0x2c62bd, 0xffffff, 0xa59a73, 0xf8f3e1, 3},
    {0xcbd6a8, 0x1a230a, 0xf1f5de, 0xaebf83, 0x1a230a, 0xf7f9ee, 0xf8c887, 0x231700, 0x667a3e, 0xe5ebcf, 3},
    {0xdedfea, 0x1b1b28, 0xfafafd, 0xcacbdb, 0x1b1b28, 0xfcfcff, 0x55508f, 0xffffff, 0x8586a0, 0xebecf3, 1},
    {0x1c6b7a, 0xffffff, 0xe6f7f9, 0xa8dae2, 0x082a31, 0xf4fcfd, 0xffe38f, 0x231b00, 0x3b8c9b, 0xd9f0f3, 4},
    {0x27559b, 0xffffff, 0xf0f5fc, 0xcddcf2, 0x11284c, 0xfafcff, 0xffd978, 0x231b00, 0x7f9cc8, 0xe2ebf8, 4},
}};
const Theme black{0x26282c, 0xf4f4f4, 0xd9dbde, 0xaeb2b8, 0x111214, 0xe9eaec,
                  0xf5c85c, 0x1c1500, 0x4b4e54, 0xdcdde0, 4};
const Theme silver{0x646b76, 0xffffff, 0xf7f8fa, 0xc6cbd3, 0x20242b, 0xf9fafb,
                   0xffe7ad, 0x231b00, 0x8d949f, 0xe6e8ec, 4};

// Every @ name used here needs a replacement in styleSheet, or it reaches Qt as it stands. The
// selected menu item has 1px less padding on each side to make up for its border, so its text does
// not shift: 3 + 1 is the usual 4, and 23 + 1 the usual 24.
constexpr auto sheet = R"(
QMenuBar { background: @strip; color: @stripText; padding: 2px; }
QMenuBar::item { background: transparent; padding: 4px 10px; border-radius: @radius; }
QMenuBar::item:disabled { color: @stripDisabled; }
QMenu { background: @menu; color: @text; border: 1px solid @border; padding: 3px; }
QMenu::item { padding: 4px 24px 4px 8px; border-radius: @radius; }
QMenu::separator { height: 1px; background: @border; margin: 3px 4px; }
QMenuBar::item:selected { background: @highlight; color: @highlightText; }
QMenu::item:selected:enabled { background: @buttonHighlight; color: @text; border: 1px solid @highlight;
    padding: 3px 23px 3px 7px; }
QToolBar, QTabWidget::pane { border: none; border-bottom: 1px solid @border; spacing: 2px; padding: 2px;
    background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 @barTop, stop: 1 @barBottom); }
QToolBar::separator { width: 1px; background: @border; margin: 3px 4px; }
QToolButton { background: transparent; color: @text; padding: 3px; border: 1px solid transparent;
    border-radius: @radius; }
QToolButton:hover:enabled, QToolButton:focus { background: @buttonHighlight; border-color: @border; }
QToolButton:checked { background: @buttonHighlight; border-color: @highlight; }
QToolButton:disabled, QMenu::item:disabled { color: @disabled; }
QTabWidget { background: @strip; }
QTabWidget::tab-bar { left: 6px; }
QTabBar::tab { color: @stripText; padding: 5px 16px; margin-top: 3px;
    border-top-left-radius: @radius; border-top-right-radius: @radius; }
QTabBar::tab:selected { background: @barTop; color: @text; border: 1px solid @border; border-bottom: none; }
QTabBar::tab:hover:!selected { background: @highlight; color: @highlightText; }
QFrame[ribbonGroup="true"] { border: 1px solid @border; border-radius: @radius; }
QFrame[ribbonGroup="true"] QToolBar { background: none; border: none; padding: 0; }
QLabel { color: @text; }
)";

// Whole-number division rounds down: 28 and 251 give 139.
QColor halfway(const QColor& a, const QColor& b) {
    return {(a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2};
}

/// `share` of the way from a to b.
QColor blend(const QColor& a, const QColor& b, double share) {
    // A share of 0 gives a itself and 1 gives b. From 40 to 255, a share of 0.85 gives 222.75,
    // rounded to 223.
    const auto mix = [share](int from, int to) { return qRound(from + (to - from) * share); };
    return {mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue())};
}

/// The ratio of the lighter colour's luminance to the darker one's, each plus 0.05, as for text on screens.
double contrast(const QColor& a, const QColor& b) {
    // The channels are made linear before they are weighted, since sRGB values do not grow evenly
    // with light. The added 0.05 also keeps the divisor above zero for black. The result runs from
    // 1 for equal colours to 1.05 / 0.05 = 21 for black and white, in either order.
    const auto luminance = [](const QColor& colour) {
        const auto linear = [](double v) {
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.05 + 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
               0.0722 * linear(colour.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return std::max(la, lb) / std::min(la, lb);
}

// The inks of the icons, the darkest first; 3 is the least contrast for a drawing's lines.
const QColor inks[] = {0x2b333d, 0x44505e, 0x2468c4, 0x2b8a4a};
constexpr double inkContrast = 3;

} // namespace

// The scheme counts only for theme 6, and an unknown one is no error: (6, 1) gives black, (6, 3)
// silver, (6, 2) row 6, and (2, 1) row 2. The reference is to a constant of this file, so callers
// may keep it.
const Theme& Theme::of(int visualTheme, int colourScheme) {
    if (visualTheme < 0 || visualTheme >= std::ssize(themes))
        throw Error(errors::badArgument, QString("Vizualna tema %1 ne postoji.").arg(visualTheme));
    if (visualTheme == themeWithSchemes && colourScheme == 1)
        return black;
    if (visualTheme == themeWithSchemes && colourScheme == 3)
        return silver;
    return themes.at(static_cast<size_t>(visualTheme));
}

// Lightens the highlight in steps of a twentieth and takes the first tint on which all the inks
// show, so it stays as near to the theme's colour as it can. The green ink, 0x2b8a4a, is the
// lightest and so decides. On 0xffd978 it has a contrast of about 3.2, and that highlight stays as
// it is. The dark 0x14286e gives only about 2.9 at step 16 and becomes 0xdcdfe9 at step 17.
QColor Theme::buttonHighlight() const {
    for (int step = 0; step < 20; ++step) {
        const QColor tint = blend(highlight, Qt::white, step / 20.0);
        if (std::ranges::all_of(inks, [&](const QColor& ink) { return contrast(tint, ink) >= inkContrast; }))
            return tint;
    }
    return Qt::white;
}

QString Theme::styleSheet() const {
    // A name stands before any other with which it begins.
    const std::pair<const char*, QColor> colours[] = {{"@stripText", stripText},
                                                      {"@stripDisabled", halfway(stripText, strip)},
                                                      {"@strip", strip},
                                                      {"@barTop", barTop},
                                                      {"@barBottom", barBottom},
                                                      {"@text", text},
                                                      {"@menu", menu},
                                                      {"@highlightText", highlightText},
                                                      {"@buttonHighlight", buttonHighlight()},
                                                      {"@highlight", highlight},
                                                      {"@border", border},
                                                      {"@disabled", halfway(text, menu)}};
    QString result = sheet;
    // The replacement also matches the beginning of a longer name, hence the order above. With
    // @strip first, a strip of 0x27559b would turn @stripText into #27559bText, which is no
    // colour.
    for (const auto& [name, colour] : colours)
        result.replace(name, colour.name());
    return result.replace("@radius", QString("%1px").arg(radius));
}

} // namespace kelo::command_bars
