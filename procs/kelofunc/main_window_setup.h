#pragma once

#include <QString>

#include <optional>

namespace kelo {

class Control;
class Object;

/// Gives the main window its look and its member `statusbox`, and shows it maximised. The caption is by
/// default the comments of the program's version block, and the icon a picture named after the program.
void main_w(const std::optional<QString>& caption = {}, const std::optional<QString>& iconFile = {});

/// Writes the caption with the company and the business year of `sektor`.
void main_w1();

/// Lays the box along the bottom of the main window.
void placeStatusBox(Control& box);

/// What the variable `oglmenu` holds; null when the application has no main menu.
Object* mainMenuObject();

} // namespace kelo
