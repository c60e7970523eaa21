/*
 * Shows a small modal form whose value box starts the search from its own Valid handler. Init must
 * first store the text box and the grid, since search takes the column from the one and the data
 * cursor from the other. search then refills that cursor, asks what to show if no row matched, and
 * releases the form.
 */
#include "kelo_class/ingrid/inputsearch.h"

#include "kelo_class/acursoradapter/datacursor.h"
#include "kelo_class/ingrid/sql_search.h"
#include "kelo_class/trazi/parked_refill.h"
#include "kelo_class/zeb_base/controls.h"
#include "kelo_class/zeb_base/zebtextbox.h"
#include "platform/core/text.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/registration.h"

#include <QBoxLayout>

namespace kelo::ingrid {

KELO_CLASS(inputsearch);

inputsearch::inputsearch() {
    setCaption("Traži");
    windowType = modal;
    alwaysOnTop = true;
    zebtextbox& value = add<zebtextbox>("inputsearchexp");
    value.selectOnEntry = false;
    value.setValue(QString());
    add<zebcombobox>("cmbOperator");
    setWidth(320);
    auto* row = new QHBoxLayout(surface());
    row->addWidget(qobject_cast<Control*>(member("cmbOperator"))->widget());
    row->addWidget(value.widget(), 1);
    // The inherited check runs first, and its false keeps the search from starting.
    value.overrideMethod("Valid", [this](Object&, Arguments& arguments) {
        const Value inherited = callInherited(arguments);
        if (inherited.isFalse())
            return inherited;
        search();
        return Value(true);
    });
}

bool inputsearch::Init(const ObjectPtr& ingrid, const ObjectPtr& grid) {
    if (!zebform::Init())
        return false;
    oIngrRef = ingrid;
    oGridRef = grid;
    auto& operators = *qobject_cast<ComboBox*>(member("cmbOperator"));
    const bool holdsText = !trimmed(member("inputsearchexp")->get("Value").textOrEmpty()).isEmpty();
    // Only the first entry depends on the value box: "Like" when it already holds text, "=" when
    // it is blank.
    for (const char* entry : {holdsText ? "Like" : "=", "<>", ">=", "<=", ">", "<", "$"})
        operators.AddItem(entry);
    operators.setListIndex(1);
    return true;
}

void inputsearch::search() {
    if (!oIngrRef || !oGridRef)
        return;
    // Release at the end may drop the last outside reference; this one keeps the form alive until
    // the method returns.
    const ObjectPtr keepAlive = shared_from_this();
    datacursor* data = datacursor::owning(oGridRef->get("RecordSource").textOrEmpty());
    if (!data)
        throw Error(errors::unknownAlias, "Grid nije na podatkovnom kursoru.");
    const QString located = oIngrRef->get("clocateexpression").textOrEmpty();
    // "art.naziv" gives "naziv". Without a point indexOf returns -1, so mid(0) keeps the whole
    // text.
    const QString outputColumn = located.mid(located.indexOf(u'.') + 1);
    const QString value = trimmed(member("inputsearchexp")->get("Value").textOrEmpty());
    const QString oldHaving = data->having();
    // For the column naziv and the value a'b this is: naziv = 'a''b'.
    data->setHaving(outputColumn + " = " + quotedLiteral(value));
    whileParked(*oGridRef, [&] {
        data->requeryca(true);
        if (cursors::WorkAreas::current().get(data->alias)->recordCount() > 0)
            return;
        // The second fill runs with no HAVING or with the earlier one, depending on the answer.
        data->setHaving(userWantsAllRows() ? QString() : oldHaving);
        data->requeryca(true);
    });
    Release();
}

} // namespace kelo::ingrid
