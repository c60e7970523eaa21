#pragma once

#include <QStringList>

// What the user's desktop does for the program. Only `runAndWait` waits for what it has started.

namespace kelo {

/// Opens a web address in the user's browser. False when there is none.
bool openAddress(const QString& address);
/// Opens a file with the program that the desktop has for it. False when there is no such file or program.
bool openFile(const QString& path);
/// The arguments reach the program as they are: no shell reads them. False when it cannot be started.
bool startProgram(const QString& program, const QStringList& arguments = {});
/// Runs a program with its arguments, of which double quotes hold blanks together, until it ends. No shell
/// reads the line. False when it cannot be started.
bool runAndWait(const QString& commandLine);
/// Starts a program with its arguments, of which double quotes hold blanks together, without a window of its
/// own and without waiting. No shell reads the line. False when it cannot be started.
bool startCommandLine(const QString& commandLine);
/// False when the desktop has none.
bool startCalculator();
/// Opens a text file in the text editor, without waiting; off Windows, in the desktop's own. False when
/// there is none.
bool startTextEditor(const QString& path);

/// The native path of the folder for applications' data that roams with the user.
QString roamingDataFolder();

} // namespace kelo
