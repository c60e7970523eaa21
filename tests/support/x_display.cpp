/*
 * Runs a private Xvfb server and acts on its windows by starting xdotool for each action. The
 * constructor learns the display number, and xdotool() hands it to its child as DISPLAY. press(),
 * focus() and click() first look up their window by title, while keys() and type() go to whatever
 * holds the keyboard, so focus() belongs before them.
 */
#include "tests/support/x_display.h"

#include "tests/support/session_test.h"

#include <QElapsedTimer>
#include <QTemporaryFile>
#include <QThread>

namespace kelo::test {

XDisplay::XDisplay() {
    // Xvfb chooses a free display and writes its number to the descriptor that it is given.
    QTemporaryFile number;
    EXPECT_TRUE(number.open());
    server_.setStandardOutputFile(QProcess::nullDevice());
    server_.setStandardErrorFile(QProcess::nullDevice());
    // The shell opens descriptor 3 on the file passed as $0, then exec puts Xvfb in the shell's
    // place, so terminate() reaches the server itself.
    server_.start("/bin/sh", {"-c", "exec Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>\"$0\"",
                              number.fileName()});
    EXPECT_TRUE(server_.waitForStarted()) << "Xvfb cannot be started";
    // Up to 200 looks 25 ms apart give the server about 5 seconds; a written "3" becomes ":3".
    for (int tries = 0; tries < 200 && name_.isEmpty(); ++tries) {
        QThread::msleep(25);
        number.seek(0);
        const QByteArray written = number.readAll().trimmed();
        if (!written.isEmpty())
            name_ = ":" + QString::fromLatin1(written);
    }
    EXPECT_FALSE(name_.isEmpty()) << "Xvfb did not say its display";
}

XDisplay::~XDisplay() {
    server_.terminate();
    if (!server_.waitForFinished(5000))
        server_.kill();
    // Waits for a killed server to end before QProcess is destroyed.
    server_.waitForFinished();
}

QString XDisplay::window(const QString& title, int patienceMilliseconds) const {
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        // xdotool takes the title as a regular expression, anchored here so that "Save" does not
        // find "Save as". A search without a match exits with a failure code, which is no test
        // failure here, hence the false.
        const QString found =
            xdotool({"search", "--onlyvisible", "--name", "^" + title + "$"}, false).section(u'\n', 0, 0);
        // The patience is checked after a search, so 0 still looks once; closed() relies on that.
        if (!found.isEmpty() || waited.hasExpired(patienceMilliseconds))
            return found;
        QThread::msleep(50);
    }
}

bool XDisplay::press(const QString& windowTitle, const QString& key, int patienceMilliseconds) const {
    const QString found = window(windowTitle, patienceMilliseconds);
    // Without a window manager the keys go to the window under the pointer.
    return !found.isEmpty() && (xdotool({"mousemove", "--window", found, "10", "10", "key", key}), true);
}

bool XDisplay::focus(const QString& windowTitle, int patienceMilliseconds) const {
    const QString found = window(windowTitle, patienceMilliseconds);
    // True says that the window was found; a failing xdotool shows as a test failure instead. With
    // --sync, xdotool returns only once the window has the focus, so keys sent next arrive there.
    return !found.isEmpty() && (xdotool({"windowfocus", "--sync", found}), true);
}

void XDisplay::keys(const QStringList& keys) const {
    if (!keys.isEmpty())
        xdotool(QStringList{"key", "--delay", "80"} + keys);
}

void XDisplay::type(const QString& text) const {
    xdotool({"type", "--delay", "40", text});
}

bool XDisplay::click(const QString& windowTitle, int x, int y) const {
    const QString found = window(windowTitle, 10'000);
    return !found.isEmpty() &&
           (xdotool({"mousemove", "--window", found, QString::number(x), QString::number(y), "click", "1"}),
            true);
}

bool XDisplay::closed(const QString& windowTitle, int patienceMilliseconds) const {
    QElapsedTimer waited;
    waited.start();
    while (!window(windowTitle, 0).isEmpty()) {
        if (waited.hasExpired(patienceMilliseconds))
            return false;
        QThread::msleep(50);
    }
    return true;
}

QString XDisplay::xdotool(const QStringList& arguments, bool mustSucceed) const {
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Only the child gets this DISPLAY; the test process keeps its own.
    environment.insert("DISPLAY", name_);
    tool.setProcessEnvironment(environment);
    tool.start("xdotool", arguments);
    EXPECT_TRUE(tool.waitForFinished(30'000) && (!mustSucceed || tool.exitCode() == 0))
        << "xdotool " << arguments.join(u' ').toStdString() << ": "
        << tool.readAllStandardError().toStdString();
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

} // namespace kelo::test
