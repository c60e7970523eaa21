#include "fuzz/support/fuzz_support.h"

#include "platform/expr/error_handling.h"
#include "platform/expr/session.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace kelo::fuzz {

void setUp(Application application) {
    static bool done = false;
    if (done)
        return;
    done = true;
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    // Made once and never destroyed: a target runs in one process for as long as libFuzzer likes, and
    // Qt's objects cannot be taken down in the order in which the run time ends.
    if (application == Application::Gui) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QGuiApplication(argc, argv);
    } else {
        new QCoreApplication(argc, argv);
    }
    auto* folder = new QTemporaryDir;
    folder->setAutoRemove(false);
    static const std::string folderPath = QFile::encodeName(folder->path()).toStdString();
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(folderPath, ignored);
    });
    QDir::setCurrent(folder->path());
    qputenv("KELO_DRIVES", folder->filePath("drives").toLocal8Bit());
    qputenv("XDG_DATA_HOME", folder->filePath("data").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", folder->filePath("config").toLocal8Bit());
    new Session;
    // A warning of Qt's means that outside bytes reached it unchecked: that is a finding too.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        fprintf(stderr, "%s\n", qPrintable(message));
        if (type != QtDebugMsg && type != QtInfoMsg)
            abort();
    });
}

QString writeFile(const QString& name, const QByteArray& bytes) {
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(name));
    return QDir::current().absoluteFilePath(name);
}

QByteArray readFile(const QString& name) {
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(name));
    return file.readAll();
}

void read(const std::function<void()>& step) {
    (void)attempt(step);
}

void offerSeed(const QString& name, const QByteArray& bytes) {
    const QString folder = qEnvironmentVariable("KELO_FUZZ_SEEDS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    QFile file(QDir(folder).filePath(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write the seed %s", qPrintable(name));
}

} // namespace kelo::fuzz

/// What a target that makes no files of its own starts with; one that does defines this itself.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int*, char***) {
    kelo::fuzz::setUp();
    return 0;
}
