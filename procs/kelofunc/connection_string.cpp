#include "procs/kelofunc/connection_string.h"

#include "platform/core/text.h"
#include "platform/expr/registration.h"

namespace kelo {

QString GetConnStringParam(const QString& connectionString, const QString& name) {
    const QString wanted = lower(name);
    QString value;
    for (const QString& item : connectionString.split(u';', Qt::SkipEmptyParts)) {
        const QStringList pieces = item.split(u'=');
        if (equalsByPrefix(wanted, lower(trimmed(pieces[0]))))
            value = pieces.size() > 1 ? trimmed(pieces[1]) : QString();
    }
    return value;
}

KELO_PROCEDURE(GetConnStringParam);

} // namespace kelo
