#include "procs/downloader/launcher.h"
#include "procs/kelofunc/version_block.h"

#include "platform/expr/session.h"

#include <QApplication>

#include <cstdio>

// The program `downloader`: fetches the current upgrade script, checks it and runs it. It ends with status 0
// when the script has run, and otherwise with the status that says why not (`LauncherEnd`, or 1 when the
// error handler has closed it).

int main(int argc, char** argv) {
    const QApplication application(argc, argv);
    kelo::Session session;
    kelo::setVersionBlock({.comments = "Nova verzija",
                           .companyName = KELO_COMPANY,
                           .fileDescription = "Preuzimanje i pokretanje nadogradnje",
                           .fileVersion = KELO_VERSION,
                           .internalName = "DOWNLOADER",
                           .originalFileName = KELO_PROGRAM_FILE,
                           .productName = KELO_PRODUCT,
                           .productVersion = KELO_VERSION});
    try {
        const auto attendance = QGuiApplication::platformName() == QLatin1String("offscreen")
                                    ? kelo::Attendance::Unattended
                                    : kelo::Attendance::Attended;
        return static_cast<int>(kelo::downloader(QCoreApplication::applicationFilePath(), attendance));
    } catch (const kelo::Quit& quit) {
        return quit.status;
    } catch (const kelo::Cancel&) {
        return 0;
    } catch (const kelo::Error& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
