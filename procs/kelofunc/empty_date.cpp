#include "platform/core/text.h"
#include "platform/core/value.h"
#include "platform/expr/registration.h"

namespace kelo {
namespace {

/// The empty date of a database kind, "ZEB" when none is given: the blank date for the local engine,
/// 1 January 0001 for PostgreSQL, false for any other kind.
Value emptydate(const Value& kind) {
    const QString name = kind.isText() ? upper(kind.text()) : QString("ZEB");
    if (equalsByPrefix(name, u"ZEB"))
        return QDate();
    if (equalsByPrefix(name, u"PGSQL"))
        return QDate(1, 1, 1);
    return false;
}

KELO_PROCEDURE(emptydate);

} // namespace
} // namespace kelo
