#pragma once

#include <QStringList>

// What the user's desktop does for the program. Nothing here waits for what it has started.

namespace kelo {

/// Opens a web address in the user's browser. False when there is none.
bool openAddress(const QString& address);
/// The arguments reach the program as they are: no shell reads them. False when it cannot be started.
bool startProgram(const QString& program, const QStringList& arguments = {});
/// False when the desktop has none.
bool startCalculator();

/// The native path of the folder for applications' data that roams with the user.
QString roamingDataFolder();

} // namespace kelo
