#pragma once

namespace kelo {

/// Closes every work area but the suite's own cursors of the company, user and copied lines, and selects
/// `sektor`.
void zatvori();

/// Ends the running program.
[[noreturn]] void izlaz();

} // namespace kelo
