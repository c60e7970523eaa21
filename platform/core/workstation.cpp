/*
 * Names this computer together with its user, and makes random names for temporary things.
 */
#include "platform/core/workstation.h"

#include <QRandomGenerator>
#include <QSysInfo>

#ifndef Q_OS_WIN
#include <pwd.h>
#include <unistd.h>
#endif

namespace kelo {
namespace {

QString userName() {
#ifdef Q_OS_WIN
    return qEnvironmentVariable("USERNAME");
#else
    // The account may have no entry; then the environment has to name the user.
    const passwd* account = getpwuid(geteuid());
    return account ? QString::fromLocal8Bit(account->pw_name) : qEnvironmentVariable("USER");
#endif
}

} // namespace

QString workstationIdentity() {
    // Worked out at the first call and kept until the process ends.
    static const QString identity = QSysInfo::machineHostName() + " # " + userName();
    return identity;
}

QString uniqueName() {
    constexpr int digits = 9;
    constexpr int base = 36;
    const QString random = QString::number(QRandomGenerator::system()->generate64(), base);
    // Keeps the lowest nine digits and fills a shorter number with zeros: 35 gives "_00000000Z".
    return u'_' + random.right(digits).rightJustified(digits, u'0').toUpper();
}

} // namespace kelo
