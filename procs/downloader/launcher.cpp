#include "procs/downloader/launcher.h"

#include "platform/core/code_page.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "platform/core/text.h"
#include "platform/expr/session.h"
#include "platform/script/script.h"
#include "platform/ui/desktop.h"
#include "platform/ui/event_loop.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/look.h"
#include "platform/ui/main_window.h"
#include "platform/ui/wait.h"
#include "procs/downloader/signed_file.h"
#include "procs/downloader/upgrade_config.h"
#include "procs/kelofunc/downloads.h"
#include "procs/make_set.h"

#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>

#include <cstdio>

namespace kelo {
namespace {

using namespace std::chrono_literals;

constexpr const char* compressionLibrary = "zlib.dll";

/// What the user is told is also written to the standard error, for whoever started the program.
void echo(const QString& text) {
    std::fputs(qPrintable(withLineFeeds(text) + u'\n'), stderr);
    std::fflush(stderr);
}

void prepareMainWindow() {
    MainWindow& window = mainWindow();
    window.setCaption("Nova verzija");
    window.setAutoCenter(true);
    window.Cls();
    if (auto* bar = qobject_cast<QMenuBar*>(window.window().menuWidget()))
        bar->clear();
    window.setVisible(true);
}

/// The title and the texts of a window that waits for an answer, a line each.
QString shownText(const QWidget* window) {
    if (!window)
        return {};
    QStringList lines{window->windowTitle()};
    for (const QLabel* label : window->findChildren<QLabel*>())
        if (label->isVisibleTo(window))
            lines << label->text();
    lines.removeAll(QString());
    return lines.join(u'\n');
}

/// Off screen nobody answers: whatever would wait for the user without a time limit is told on the standard
/// error instead, and the program ends as after a failed upgrade, while `context` lives.
void endEveryWaitForTheUser(QObject& context) {
    QObject::connect(&ui::desktop(), &ui::Desktop::waiting, &context, [](EventLoop* loop) {
        if (loop->isTimed() || loop->purpose() == EventLoop::Purpose::Pause)
            return;
        // Once the loop runs, so that ending it is thrown on from where it was started.
        QTimer::singleShot(0, [shown = shownText(loop->window())] {
            guardEvent([&] {
                if (!shown.isEmpty())
                    echo(shown);
                throw Quit{static_cast<int>(LauncherEnd::Failed)};
            });
        });
    });
}

/// The defaults, and what the configuration file changes. A failure only shows its message.
UpgradeConfig readConfiguration(const QString& programFile) {
    UpgradeConfig config = UpgradeConfig::defaults();
    const std::optional<Error> failure = attempt([&] {
        if (const std::optional<QString> file = findFile(stemOf(programFile) + ".xml", settings().searchPath))
            applyConfigurationFile(config, *file);
    });
    if (failure)
        waitMessage(failure->message, 5s);
    return config;
}

void checkAddOn() {
    if (chkHelix() < 1)
        waitMessage("GREŠKA ==> chkHelix()", 1s);
}

/// Only a library that its publisher signed is left in place. Nothing else here is looked at.
void fetchCompressionLibrary(const QString& keyFile) {
    if (findFile(compressionLibrary, settings().searchPath))
        return;
    const QString address = updateFolder() + compressionLibrary;
    if (downloadFile(address, compressionLibrary) != 0)
        return;
    if (const std::optional<QString> refusal = refusalOf(address, readFile(compressionLibrary), keyFile)) {
        removeFile(compressionLibrary);
        waitMessage(*refusal + " ! ", 5s);
    }
}

/// How long a failure's message waits for a key: until one comes, or not at all when nobody can press one.
using Patience = std::optional<std::chrono::milliseconds>;

Patience patienceFor(Attendance attendance) {
    return attendance == Attendance::Attended ? Patience() : Patience(0ms);
}

/// The bytes that were verified are the bytes that run: the file is read once.
LauncherEnd fetchAndRun(const UpgradeConfig& config, const QString& keyFile, Patience patience) {
    const QString& address = config.UpgScriptSrcPath;
    const QString& file = config.UpgScriptDstName;
    if (const int result = downloadFile(address, file); result != 0) {
        waitMessage("GREŠKA :" + QString::number(result) + " upgrade nije moguće izvršiti ! ", patience);
        return LauncherEnd::DownloadFailed;
    }
    const QByteArray script = readFile(file);
    if (const std::optional<QString> refusal = refusalOf(address, script, keyFile)) {
        removeFile(file);
        waitMessage(*refusal + ", upgrade nije moguće izvršiti ! ", patience);
        return LauncherEnd::Refused;
    }
    showWait("Upgrade u tijeku ... ");
    execScript(decodeText(script), {config.toObject()}, upper(stemOf(file)));
    return LauncherEnd::Done;
}

/// Whatever fails here, the script included, is the launcher's to report, not the error handler's.
LauncherEnd upgrade(const UpgradeConfig& config, const QString& keyFile, Patience patience) {
    LauncherEnd end = LauncherEnd::Done;
    const std::optional<Error> failure =
        attempt([&] { end = fetchAndRun(config, keyFile, patience); }, Protection::Program);
    if (!failure)
        return end;
    echo(QString("%1 (%2, %3)").arg(failure->message, failure->routine).arg(failure->line));
    mainWindow().print(failure->message);
    waitForKey(patience);
    return LauncherEnd::Failed;
}

} // namespace

LauncherEnd downloader(const QString& programFile, Attendance attendance) {
    QObject unattended;
    if (attendance == Attendance::Unattended)
        endEveryWaitForTheUser(unattended);
    followWaitMessages(&mainWindow(), echo);
    prepareMainWindow();
    const UpgradeConfig config = readConfiguration(programFile);
    make_set();
    execCommand("SET PROCEDURE TO kelofunc ADDITIVE");
    // From here on the error handler takes what fails.
    const QString keyFile = trustedKeyFile(programFile);
    guarded(checkAddOn);
    guarded([&] { fetchCompressionLibrary(keyFile); });
    guarded([&] {
        if (fileExists(config.UpgScriptDstName))
            removeFile(config.UpgScriptDstName);
    });
    return upgrade(config, keyFile, patienceFor(attendance));
}

} // namespace kelo
