#pragma once

#include <QPoint>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace kelo {

struct MenuItem {
    /// May mark an access key. "\-" is a separator.
    QString caption;
    std::function<void()> action;
    bool enabled = true;
    bool checked = false;
    /// As a Picture property names it.
    QString picture;

    static MenuItem separator() { return {.caption = "\\-"}; }
};

/// Shows a menu at a point of the screen, or else at the mouse pointer, and waits. The action of the chosen
/// item runs after the menu has closed. Returns the item's number from 1, or 0 when none was chosen.
int showShortcutMenu(const std::vector<MenuItem>& items, std::optional<QPoint> position = {});

} // namespace kelo
