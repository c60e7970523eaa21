#pragma once

#include <QString>

namespace kelo {

/// The suite's per-user folder, with a trailing backslash. It is made when it is missing.
QString GetUserAAplicationPath();

/// Switches help on with a copy of the configured help file in the per-user folder, or off when there is no
/// such file. The copy is renewed when it is from an earlier day.
void SET_HELP_FILE();

} // namespace kelo
