/*
 * Stamps the selected cursor's current row with the user, the time and the kind of save. A
 * character field korisnik is the condition for any stamp, while tip_upd and datum_upd are each
 * filled only where they exist.
 */
#include "procs/q5PublicFunc/audit_stamp.h"

#include "platform/core/date_time.h"
#include "platform/core/text.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/registration.h"
#include "procs/kelofunc/session_object.h"

namespace kelo {

QString saveKind(const Value& storedUser) {
    return trimmed(storedUser.textOrEmpty()).isEmpty() ? "U" : "I";
}

void azurkorisnik() {
    const cursors::CursorPtr rows =
        cursors::WorkAreas::current().cursorIn(cursors::WorkAreas::current().selected());
    if (!rows)
        return;
    const int user = rows->findField("korisnik");
    if (user < 0 || rows->layout().field(user).type != tables::FieldType::Character)
        return;
    // The kind depends on the old korisnik, so it must be set before that field is overwritten
    // below.
    if (const int kind = rows->findField("tip_upd"); kind >= 0)
        rows->setValue(kind, saveKind(rows->value(user)));
    if (const int when = rows->findField("datum_upd"); when >= 0)
        rows->setValue(when, DateTime::now());
    rows->setValue(user, auditUser().left(rows->layout().field(user).width));
}

KELO_PROCEDURE(azurkorisnik);

} // namespace kelo
