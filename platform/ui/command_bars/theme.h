#pragma once

#include <QColor>
#include <QString>

namespace kelo::command_bars {

/// The look of menus, tool bars and the ribbon.
struct Theme {
    QColor strip; ///< behind the menu bar and the ribbon's tabs; also the window's frame
    QColor stripText;
    QColor barTop; ///< tool bars and ribbon pages shade from this colour to the next
    QColor barBottom;
    QColor text; ///< on bars and in menus
    QColor menu;
    QColor highlight; ///< under the pointer or the keyboard's selection
    QColor highlightText;
    QColor border;
    QColor page; ///< for the pages of the screens' page frames
    int radius = 0;

    /// Themes 0 to 7. Only theme 6 has colour schemes (1 black, 2 aqua, 3 silver; any other is aqua).
    /// Another theme number is error 11.
    static const Theme& of(int visualTheme, int colourScheme);

    /// Under a menu item or a button that is pointed at, or a button that is checked: the highlight,
    /// lightened towards white as far as the icons' inks need to stand out on it.
    QColor buttonHighlight() const;

    QString styleSheet() const;
};

} // namespace kelo::command_bars
