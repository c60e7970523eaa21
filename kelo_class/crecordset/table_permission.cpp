/*
 * Checks a table against the deny list in the signed-in user's row. `changedTable` turns a cursor
 * alias into the table name that `mayChangeTable` compares.
 */
#include "kelo_class/crecordset/table_permission.h"

#include "kelo_class/acursoradapter/datacursor.h"
#include "platform/core/text.h"
#include "platform/cursors/work_areas.h"
#include "procs/kelofunc/dialog.h"
#include "procs/kelofunc/version_block.h"

namespace kelo {

QString changedTable(const QString& alias) {
    if (const datacursor* cursor = datacursor::owning(alias);
        cursor && !trimmed(cursor->cupdatetable).isEmpty())
        return cursor->cupdatetable;
    return alias;
}

bool mayChangeTable(const QString& table) {
    const QString application = trimmed(internalName()).toUpper();
    if (application == "KVL" || application == "TEMPRA")
        return true;
    const cursors::CursorPtr user = cursors::WorkAreas::current().find("KORISNIK");
    if (!user)
        return true;
    const int field = user->field("TABLEPROP");
    QString listed = user->value(field).textOrEmpty();
    // Line ends are removed, not turned into separators, so "RO\r\nBA;SKLAD" reads as
    // "ROBA;SKLAD".
    listed.remove("\r\n");
    const QString wanted = trimmed(table).toUpper();
    for (const QString& entry : listed.split(u';', Qt::SkipEmptyParts)) {
        // Whole names are compared: an entry "ROBA" does not refuse "ROBA2". The first match shows
        // the message and ends the search.
        if (trimmed(entry).toUpper() == wanted) {
            dialog("Korisnik nema dozvole mjenjati podatke u tabeli  " + table, "Poruka",
                   {defaultDialogButton});
            return false;
        }
    }
    return true;
}

} // namespace kelo
