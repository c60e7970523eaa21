/*
 * A plain click opens the editor on the field as it is; a right click, once confirmed, first
 * rebuilds the text from the template. `gendok` serves both: `locatedok` moves the template
 * cursor, and the expression `cizpolja` is evaluated only after that, since it depends on the row.
 */
#include "kelo_class/kelo_class/tekst.h"

#include "platform/core/text.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/expression.h"
#include "platform/expr/registration.h"
#include "platform/script/script.h"
#include "platform/ui/form.h"
#include "procs/kelofunc/dialog.h"

namespace kelo {
namespace {

constexpr const char* templates = "vtempldoc";

/// Leaves the cursor on the row when it finds one.
bool findTemplate(const QString& code) {
    const cursors::CursorPtr rows = cursors::WorkAreas::current().find(Name(templates));
    if (!rows)
        return false;
    const int field = rows->field(Name("sifratdok"));
    // Both sides are trimmed and upper-cased, so ` p01 ` finds `P01`. Rows whose code is not a
    // text are passed over.
    const QString wanted = upper(trimmed(code));
    for (rows->goTop(); !rows->isPastLast(); rows->skip()) {
        const Value value = rows->value(field);
        if (value.isText() && equalsExactly(upper(trimmed(value.text())), wanted))
            return true;
    }
    return false;
}

} // namespace

KELO_CLASS(tekst);

tekst::tekst() {
    setToolTip("Pregled dokumenta");
    setPictureFile("document");
}

bool tekst::locatedok() {
    // Restores the selected work area on return, while the template cursor keeps its new row for
    // `gendok`.
    const cursors::SelectedArea kept(cursors::WorkAreas::current().selected());
    if (findTemplate(csifradok))
        return true;
    dialog(" Dokument " + csifradok + " ne postoji ! ", " Poruka ", {" Ok "});
    return false;
}

void tekst::gendok(bool lforcegen) {
    if (lforcegen && call("locatedok").isTrue()) {
        const Value text = evaluate(cizpolja, *this);
        Expression(cupolje).store(mergeText(text.textOrEmpty()));
    }
    runForm(rundok.isEmpty() ? QString("ed_tekst") : rundok, {cupolje});
}

void tekst::Click() {
    call("gendok", false);
}

void tekst::RightClick() {
    // Answers are numbered from 1, so 2 is "Da"; another result leaves the text alone.
    if (dialog(" Sigurni ste da želite postoječi dokument zamjeniti novim ?", "Poruka", {"Ne", "Da"}) == 2)
        call("gendok", true);
}

} // namespace kelo
