#pragma once

#include <QString>

#include <optional>

namespace kelo {

/// Starts the command line hidden and does not wait for it; only a failure to start is shown.
void WinExecCmd(const QString& commandLine);

/// Runs a command line and waits for its end; false when it was not started. Unless `check` is false, the
/// whole line must name a file.
bool RUNMODAL(const QString& commandLine, std::optional<bool> check = {});

} // namespace kelo
