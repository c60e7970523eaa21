#include "kelo_class/kelo_class/lookup_combo.h"

#include "kelo_class/zeb_base/stored_values.h"
#include "platform/core/text.h"
#include "platform/core/workstation.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/expression.h"
#include "platform/expr/registration.h"
#include "procs/kelofunc/data_access.h"
#include "procs/kelofunc/form_utilities.h"

namespace kelo {

KELO_CLASS(lookup_combo);

using cursors::WorkAreas;

bool lookup_combo::Init() {
    zebcombobox::Init();
    call("Requery");
    showRecordSource();
    return true;
}

void lookup_combo::Refresh() {
    zebcombobox::Refresh();
    showRecordSource();
}

bool lookup_combo::listIsOpen() const {
    return !cthisalias.isEmpty() && WorkAreas::current().find(Name(cthisalias));
}

void lookup_combo::Requery() {
    const cursors::SelectedArea kept(WorkAreas::current().selected());
    if (cthisalias.isEmpty())
        cthisalias = uniqueName();
    if (trimmed(cselect).isEmpty())
        return;
    if (listIsOpen())
        WorkAreas::current().close(Name(cthisalias));
    crecursor(cselect, cthisalias, asValue());
    const cursors::CursorPtr rows = WorkAreas::current().get(Name(cthisalias));
    cfrstfild = rows->layout().field(0).name;
    const QStringList extras = splitWords(cadditem, u";");
    for (const QString& item : extras)
        rows->append({{0, item}});
    loadItems(*rows);
    if (value().isEmpty()) {
        if (!extras.isEmpty())
            setValue(extras.first());
        else if (!rows->isPastLast())
            setValue(rows->value(0));
    }
    goToChosenRow();
    call("addstoredvalues");
}

void lookup_combo::loadItems(cursors::Cursor& rows) {
    Clear();
    itemRows_.clear();
    for (rows.goTop(); !rows.isPastLast(); rows.skip(1)) {
        const Value first = rows.value(0);
        AddItem(first.isText() ? first.text()
                               : evaluate("TRANSFORM(" + cthisalias + "." + cfrstfild + ")").text());
        itemRows_.push_back(rows.recordNumber());
    }
    rows.goTop();
}

void lookup_combo::goToChosenRow() {
    const int index = listIndex();
    if (!listIsOpen() || index < 1 || index > std::ssize(itemRows_))
        return;
    WorkAreas::current().get(Name(cthisalias))->go(itemRows_[index - 1]);
}

void lookup_combo::addstoredvalues() {
    if (storedvalues.isEmpty() || !listIsOpen())
        return;
    storedvalues = upper(storedvalues);
    const cursors::CursorPtr rows = WorkAreas::current().get(Name(cthisalias));
    zeb_base::storeValues(
        *this, storedvalues,
        [&rows](const QString& field) {
            const int index = rows->findField(Name(field));
            if (index < 0 || rows->isPastLast())
                return Value(false);
            return rows->value(index);
        },
        zeb_base::MissingMember::Assign, true);
}

void lookup_combo::showRecordSource() {
    if (trimmed(crecordsource).isEmpty())
        return;
    setValue(evaluate(crecordsource, *this));
    goToChosenRow();
    call("addstoredvalues");
}

void lookup_combo::Click() {
    zebcombobox::Click();
    goToChosenRow();
    call("addstoredvalues");
    const qsizetype point = crecordsource.indexOf(u'.');
    if (point > 0) {
        const Name alias(trimmed(crecordsource.left(point)));
        if (WorkAreas::current().find(alias)) {
            WorkAreas::current().select(alias);
            WorkAreas::current().writeField(alias, Name(trimmed(crecordsource.mid(point + 1))), value());
        }
    }
    ClearKeyboarBuffer();
}

void lookup_combo::Destroy() {
    if (listIsOpen())
        WorkAreas::current().close(Name(cthisalias));
    zebcombobox::Destroy();
}

} // namespace kelo
