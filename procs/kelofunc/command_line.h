#pragma once

#include <QString>

namespace kelo {

/// Starts the command line hidden and does not wait for it; only a failure to start is shown.
void WinExecCmd(const QString& commandLine);

} // namespace kelo
