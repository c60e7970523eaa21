#include "procs/kelofunc/field_lists.h"

#include "platform/core/text.h"

namespace kelo {

QString qualifiedFieldList(const QString& fieldList, const QString& prefix, const QString& alias,
                           const QString& delimiter) {
    const QString separator = delimiter.isEmpty() ? QString(",") : delimiter;
    QStringList items = fieldList.split(separator, Qt::SkipEmptyParts);
    const QString qualifier = prefix + upper(trimmed(alias)) + ".";
    for (QString& item : items)
        item.prepend(qualifier);
    return items.join(separator);
}

} // namespace kelo
