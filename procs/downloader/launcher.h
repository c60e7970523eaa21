#pragma once

#include <QString>

namespace kelo {

/// How the launcher ends: the status of its process. The error handler's close ends it with 1 as well.
enum class LauncherEnd {
    Done = 0,           ///< the script ran to its end
    DownloadFailed = 2, ///< the script could not be downloaded
    Refused = 3,        ///< the script failed its check, and was deleted
    Failed = 4,         ///< an error ended the download or the script
};

/// Whether someone sits at the screen to answer. Off screen nobody does: a failure's message goes to the
/// standard error and the program ends at once with its status; whatever else would wait for the user (a
/// message box, a modal form, a key) is told there as well and ends the program with `Failed`.
enum class Attendance { Attended, Unattended };

/// The start-up of the program `downloader`: prepares the main window, reads `<program stem>.xml`, runs
/// `make_set`, checks the add-on, fetches `zlib.dll` when it is missing, then downloads the upgrade script,
/// verifies it against the key `<program stem>.pub` beside the program file, and runs it with `_config`.
/// It returns when the script has returned; `Quit` passes through.
LauncherEnd downloader(const QString& programFile, Attendance attendance = Attendance::Attended);

} // namespace kelo
