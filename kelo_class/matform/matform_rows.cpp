// Adding, editing and deleting rows, their default values and the table-permission check.

#include "kelo_class/acursoradapter/datacursor.h"
#include "kelo_class/crecordset/default_values.h"
#include "kelo_class/crecordset/row_saving.h"
#include "kelo_class/crecordset/table_permission.h"
#include "kelo_class/matform/matform.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/expression.h"
#include "platform/expr/session.h"
#include "platform/expr/variables.h"
#include "platform/ui/grid/grid.h"
#include "procs/kelofunc/dialog.h"
#include "procs/kelofunc/session_object.h"

namespace kelo {

// Looked up afresh on each call, so a changed `ctable` takes effect at once.
datacursor* matform::dataCursor() const {
    return ctable.trimmed().isEmpty() ? nullptr : datacursor::owning(ctable.trimmed());
}

void matform::runEditForm() {
    selectTable();
    runForm(ceditform);
}

int matform::novizap() {
    // Refusal comes before any change to the screen, so 0 means that options, toolbar and rows are
    // untouched. The check goes by name so that an override decides.
    if (arhivamod || !call("chkpristup").isTrue())
        return 0;
    setOptionsVisible(false);
    selectTable();
    enableToolbar(false);
    if (!ceditform.trimmed().isEmpty()) {
        call("beforeappendblank");
        // The hook may have selected another work area, and cursorOf() takes whichever is
        // selected.
        selectTable();
        const cursors::CursorPtr rows = cursors::cursorOf();
        // The screen's changes stay in the buffer until the edit form saves or throws them away; unbuffered,
        // a cancelled row would stay written.
        if (rows->buffering() == cursors::Buffering::None)
            rows->setBuffering(cursors::Buffering::Table);
        rows->appendBlank();
        call("afterappendblank");
        // Defaults follow the hook, so they are applied over what it wrote into the new row.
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
        // Without an edit form nothing opens, and the toolbar is left as it is.
        enableToolbar(false);
        runEditForm();
        enableToolbar(true);
    }
    setOptionsVisible(true);
    Refresh();
    return 1;
}

// Writes who, when and the mark B into the row about to be deleted, if the text in `loginx` starts
// with T or t. Fields the table lacks are passed over: one with only `datum_upd` gets just the
// time.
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
    // The dialog answers with the number of the button, counted from 1, so 2 is " Da ". With
    // `lforceda` the question is not asked.
    if (lforceda || dialog(" Sigurni ste da želite obrisati zapis ? ", "Poruka", {" Ne ", " Da "}) == 2) {
        const cursors::CursorPtr rows = cursors::cursorOf();
        if (!rows->isPastLast()) {
            // The stamp has to be in the row before the row is deleted.
            stampDeletion();
            deleteCurrentRow(*rows);
        }
    }
    Refresh();
    // Means that the change was permitted, not that a row went: it is also the result after " Ne "
    // and when the pointer was past the last row.
    return 1;
}

void matform::replacedefaultvalue() {
    selectTable();
    applyDefaultValues(cdefaultvalue);
}

bool matform::chkpristup() {
    // Adding, editing, deleting and importing all ask through this method by name, so one override
    // governs them all.
    return mayChangeTable(changedTable(ctable));
}

} // namespace kelo
