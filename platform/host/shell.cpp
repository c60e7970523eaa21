#include "platform/host/shell.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>

namespace kelo {

bool openAddress(const QString& address) {
    return QDesktopServices::openUrl(QUrl(address));
}

bool startProgram(const QString& program, const QStringList& arguments) {
    return QProcess::startDetached(program, arguments);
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

QString roamingDataFolder() {
#ifdef Q_OS_WIN
    return qEnvironmentVariable("APPDATA");
#else
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
#endif
}

} // namespace kelo
