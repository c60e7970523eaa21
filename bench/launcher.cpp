// The launcher's start-up, from the start of the process to the first line of a signed script, against a
// bare Qt program that shows an empty window and fetches the same two files: the script and its signature.
// Each program says when it got there by the clock of the day, in milliseconds; what follows (the script's
// end, the programs' tear-down) is not counted.

#include "bench/harness.h"
#include "platform/core/files.h"
#include "tests/support/publisher.h"
#include "tests/support/session_test.h"

#include <QProcess>
#include <QTime>

namespace kelo {
namespace {

constexpr int runs = 15;

class LauncherStart : public test::SessionTest {
protected:
    LauncherStart() {
        makeFolder("site");
        makeFolder("bin");
        // The program finds its key beside itself, so it runs from a copy.
        QFile::copy(programFolder + "/downloader", sandbox.path("bin/downloader"));
        writeFile("bin/downloader.pub", publisher.publicKey());
        writeFile("site/upgrade_tovix.txt", script);
        writeFile("site/upgrade_tovix.txt.minisig", publisher.sign("upgrade_tovix.txt", script));
        writeFile("zlib.dll", "present");
        writeFile("downloader.xml", "<data><curconf><upgscriptsrcpath>" +
                                        site.address("/upgrade_tovix.txt").toUtf8() +
                                        "</upgscriptsrcpath></curconf></data>");
    }

    /// The seconds from starting the program to the moment that it tells, the quickest of several runs.
    static double quickestStart(const QString& program, const QStringList& arguments,
                                const std::function<QByteArray(QProcess&)>& moment) {
        constexpr int millisecondsADay = 86'400'000;
        double quickest = std::numeric_limits<double>::max();
        for (int run = 0; run < runs; ++run) {
            QProcess process;
            const int begun = QTime::currentTime().msecsSinceStartOfDay();
            process.start(program, arguments);
            EXPECT_TRUE(process.waitForFinished(60'000));
            EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
            const int reached = moment(process).trimmed().toInt();
            quickest = std::min(quickest, ((reached - begun + millisecondsADay) % millisecondsADay) / 1000.0);
        }
        return quickest;
    }

    const QString programFolder = QCoreApplication::applicationDirPath();
    /// Its first line notes the time.
    const QByteArray script = "STRTOFILE(STR(SECONDS() * 1000, 12), 'reached.txt')\nQUIT\n";
    const test::Signer publisher;
    const test::FileServer site{sandbox.path("site")};
};

TEST_F(LauncherStart, ToTheScriptsFirstLine) {
    const double ours =
        quickestStart(sandbox.path("bin/downloader"), {}, [](QProcess&) { return readFile("reached.txt"); });
    const QStringList files{site.address("/upgrade_tovix.txt"), site.address("/upgrade_tovix.txt.minisig")};
    const double baseline = quickestStart(programFolder + "/bare_window_fetch", files,
                                          [](QProcess& process) { return process.readAllStandardOutput(); });
    EXPECT_EQ(readFile("fetched"), script);
    bench::report("downloader: start to the script's first line", ours, baseline, 1.5);
}

} // namespace
} // namespace kelo
