#include "procs/kelofunc/alias_list.h"

#include "platform/core/text.h"
#include "platform/expr/registration.h"

namespace kelo {

QString removealias(const QString& list) {
    QStringList items = list.split(u',');
    for (QString& item : items) {
        item = trimmed(item);
        // Only the part between the first point and the next one stays.
        if (const qsizetype point = item.indexOf(u'.'); point >= 0)
            item = item.mid(point + 1).section(u'.', 0, 0);
    }
    return items.join(u',');
}

KELO_PROCEDURE(removealias);

} // namespace kelo
