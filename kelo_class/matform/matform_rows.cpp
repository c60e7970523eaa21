// Adding, editing and deleting rows, their default values and the table-permission check.

#include "kelo_class/acursoradapter/datacursor.h"
#include "kelo_class/matform/matform.h"
#include "platform/core/array.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/expression.h"
#include "platform/expr/session.h"
#include "platform/expr/variables.h"
#include "platform/ui/grid/grid.h"
#include "procs/kelofunc/dialog.h"
#include "procs/q5PublicFunc/audit_stamp.h"

namespace kelo {

datacursor* matform::dataCursor() const {
    return ctable.trimmed().isEmpty() ? nullptr : datacursor::owning(ctable.trimmed());
}

void matform::runEditForm() {
    selectTable();
    runForm(ceditform);
}

int matform::novizap() {
    if (arhivamod || !call("chkpristup").isTrue())
        return 0;
    setOptionsVisible(false);
    selectTable();
    enableToolbar(false);
    if (!ceditform.trimmed().isEmpty()) {
        call("beforeappendblank");
        selectTable();
        cursors::cursorOf()->appendBlank();
        call("afterappendblank");
        if (!cdefaultvalue.trimmed().isEmpty())
            call("replacedefaultvalue");
        focusMainGrid();
        runEditForm();
    }
    enableToolbar(true);
    setOptionsVisible(true);
    Refresh();
    return 1;
}

int matform::izmjena() {
    selectTable();
    if (arhivamod || !call("chkpristup").isTrue())
        return 0;
    setOptionsVisible(false);
    if (!ceditform.trimmed().isEmpty()) {
        enableToolbar(false);
        runEditForm();
        enableToolbar(true);
    }
    setOptionsVisible(true);
    Refresh();
    return 1;
}

void matform::stampDeletion() {
    const Value* scheme = variables().find("loginx");
    if (!scheme || !scheme->isText() || !scheme->text().trimmed().startsWith('T', Qt::CaseInsensitive))
        return;
    const cursors::CursorPtr rows = cursors::cursorOf();
    const auto stamp = [&](const char* field, const Value& value) {
        if (const int number = rows->field(field); number >= 0)
            rows->setValue(number, value);
    };
    stamp("korisnik", auditUser());
    stamp("datum_upd", DateTime::now());
    stamp("tip_upd", "B");
}

int matform::brisi(bool lforceda) {
    selectTable();
    if (arhivamod || !call("chkpristup").isTrue())
        return 0;
    if (lforceda || dialog(" Sigurni ste da želite obrisati zapis ? ", "Poruka", {" Ne ", " Da "}) == 2) {
        const cursors::CursorPtr rows = cursors::cursorOf();
        if (!rows->isPastLast()) {
            stampDeletion();
            rows->setDeleted(true);
            if (attempt([&] { rows->update(true, false); })) {
                rows->revert(true);
                dialog(" Brisanje nije uspjelo ! ");
            }
        }
    }
    Refresh();
    return 1;
}

void matform::replacedefaultvalue() {
    selectTable();
    const cursors::CursorPtr rows = cursors::cursorOf();
    for (const QString& entry : cdefaultvalue.split(';', Qt::SkipEmptyParts)) {
        const QStringList parts = entry.split('=');
        if (parts.size() < 2 || parts[0].trimmed().isEmpty())
            continue;
        const int field = rows->field(parts[0].trimmed());
        if (field < 0)
            throw Error(errors::unknownVariable, "Polje " + parts[0].trimmed() + " ne postoji.");
        rows->setValue(field, evaluate(parts[1], *this));
    }
}

bool matform::chkpristup() {
    if (const Value* application = variables().find("aaplikacija");
        application && application->isArray() && application->array()->size() >= 5) {
        const QString name = application->array()->at(5).textOrEmpty().trimmed().toUpper();
        if (name == "KVL" || name == "TEMPRA")
            return true;
    }
    const datacursor* data = dataCursor();
    const cursors::CursorPtr user = cursors::WorkAreas::current().find("KORISNIK");
    if (!data || !user || user->field("tableprop") < 0)
        return true;
    const QString table = data->cupdatetable;
    QString refused = user->value(user->field("tableprop")).textOrEmpty();
    refused.remove("\r\n");
    for (const QString& entry : refused.split(';', Qt::SkipEmptyParts))
        if (entry.trimmed().toUpper() == table.trimmed().toUpper()) {
            dialog("Korisnik nema dozvole mjenjati podatke u tabeli  " + table);
            return false;
        }
    return true;
}

} // namespace kelo
