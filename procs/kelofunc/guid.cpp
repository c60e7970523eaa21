#include "procs/kelofunc/guid.h"

#include "platform/expr/registration.h"

#include <QUuid>

namespace kelo {

QString GetGUID() {
    QByteArray bytes = QUuid::createUuid().toRfc4122();
    // The first three groups are little-endian numbers in memory.
    std::reverse(bytes.begin(), bytes.begin() + 4);
    std::reverse(bytes.begin() + 4, bytes.begin() + 6);
    std::reverse(bytes.begin() + 6, bytes.begin() + 8);
    return QString::fromLatin1(bytes.toHex()).toUpper();
}

KELO_PROCEDURE(GetGUID);

} // namespace kelo
