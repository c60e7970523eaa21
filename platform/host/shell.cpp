#include "platform/host/shell.h"

#include "platform/core/paths.h"
#include "platform/expr/session.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

#include <algorithm>

namespace kelo {

bool openAddress(const QString& address) {
    return QDesktopServices::openUrl(QUrl(address));
}

bool openFile(const QString& path) {
    const QString native = nativePath(path);
    return !path.isEmpty() && QFile::exists(native) && QDesktopServices::openUrl(QUrl::fromLocalFile(native));
}

bool startProgram(const QString& program, const QStringList& arguments) {
    return QProcess::startDetached(program, arguments);
}

namespace {

/// The program, found in the search path, and its arguments; empty for an empty line.
QStringList wordsOf(const QString& commandLine) {
    const auto fileOf = [](const QString& name) { return findFile(name, settings().searchPath); };
    QStringList words = fileOf(commandLine) ? QStringList{commandLine} : QProcess::splitCommand(commandLine);
    if (!words.isEmpty())
        words.first() = fileOf(words.first()).value_or(words.first());
    return words;
}

} // namespace

bool runAndWait(const QString& commandLine) {
    QStringList words = wordsOf(commandLine);
    if (words.isEmpty())
        return false;
    const QString program = words.takeFirst();
    constexpr int notStarted = -2;
    return QProcess::execute(program, words) != notStarted;
}

bool startCommandLine(const QString& commandLine) {
    QStringList words = wordsOf(commandLine);
    if (words.isEmpty())
        return false;
    QProcess process;
    process.setProgram(words.takeFirst());
    process.setArguments(words);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
#ifdef Q_OS_WIN
    process.setCreateProcessArgumentsModifier(
        [](QProcess::CreateProcessArguments* arguments) { arguments->flags |= CREATE_NO_WINDOW; });
#endif
    return process.startDetached();
}

bool startCalculator() {
#ifdef Q_OS_WIN
    const QStringList programs{"calc"};
#else
    const QStringList programs{"gnome-calculator", "kcalc", "galculator", "mate-calc", "xcalc"};
#endif
    return std::ranges::any_of(programs, [](const QString& name) {
        const QString program = QStandardPaths::findExecutable(name);
        return !program.isEmpty() && startProgram(program);
    });
}

bool startTextEditor(const QString& path) {
#ifdef Q_OS_WIN
    return startProgram("notepad", {nativePath(path)});
#else
    return openFile(path);
#endif
}

QString roamingDataFolder() {
#ifdef Q_OS_WIN
    return qEnvironmentVariable("APPDATA");
#else
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
#endif
}

} // namespace kelo
