/*
 * Shows the stored scripts in a grid and passes the id of the current row to the procedure
 * `runscript`. `Init` runs the base form's `Init` and then calls `filter`, which opens the cursor
 * and calls the grid's `Init`. That method is overridden to leave the columns alone until the
 * cursor is open. Set `cskriptfilter` before `Init`, or call `filter` after changing it.
 */
#include "kelo_class/kelo_class/runscript.h"

#include "platform/core/text.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/registration.h"
#include "procs/kelofunc/data_access.h"

#include <QBoxLayout>

namespace kelo::kelo_class {
namespace {

// Each entry of `columns` spells this cursor name out again, so the two must change together.
constexpr const char* list = "cskripta";

/// Field, caption and width in pixels of each column.
constexpr const char* columns = "cskripta.opis#Naziv Skripte#309;"
                                "cskripta.showprg#Lokacija#92;"
                                "cskripta.exeprg#Prg#53;"
                                "cskripta.idskripte#Idskripte#44;"
                                "cskripta.korisnik#Korisnik#53;"
                                "cskripta.datum_upd#Datum_upd#144;"
                                "cskripta.tip_upd#Tip_upd#74;"
                                "cskripta.skriptaid#Skriptaid#74";

} // namespace

KELO_CLASS_AS("runscript", runscript);

runscript::runscript() {
    windowType = modal;
    setAutoCenter(true);
    setCaption("Skripte");

    const ObjectPtr grid = constructObject("sgrid");
    setUpGrid(*grid);
    addMember("Sgrid1", grid);
    auto& start = add<zebcommandbutton>("kreni");
    start.setCaption("Kreni >>");
    start.after("Click", [this] { runChosen(); });
    auto& leave = add<zebcommandbutton>("Odustajem");
    leave.setCaption("Odustajem");
    leave.setPictureFile("cancel");
    leave.after("Click", [this] { call("Release"); });

    auto* column = new QVBoxLayout(surface());
    if (auto* gridControl = dynamic_cast<Control*>(grid.get())) {
        // The column widths add up to 843 pixels, so 870 leaves 27 for the rest of the grid.
        gridControl->setWidth(870);
        gridControl->setHeight(320);
        column->addWidget(gridControl->widget(), 1);
    }
    auto* buttons = new QHBoxLayout;
    column->addLayout(buttons);
    buttons->addStretch();
    buttons->addWidget(start.widget());
    buttons->addWidget(leave.widget());
}

bool runscript::Init() {
    if (!zebform::Init())
        return false;
    call("filter");
    return true;
}

void runscript::filter() {
    // The filter is joined on as it stands, so it must bring its own keyword: the default gives
    // `SELECT * FROM skripta WHERE 0=1`.
    crecursor("SELECT * FROM skripta " + cskriptfilter, list, false);
    member("Sgrid1")->call("Init");
}

void runscript::setUpGrid(Object& grid) {
    grid.overrideMethod("Init", [](Object& self, Arguments& arguments) {
        if (!cursors::WorkAreas::current().find(Name(list)))
            return Value(true);
        self.set("cRecordSource", list);
        self.set("cInitGridString", columns);
        return callInherited(arguments);
    });
}

void runscript::runChosen() {
    QString chosen;
    // Without an open cursor, or past its last row, `chosen` stays empty and the procedure is
    // still called, with an empty text.
    if (const cursors::CursorPtr rows = cursors::WorkAreas::current().find(Name(list));
        rows && !rows->isPastLast())
        chosen = rows->value(rows->field(Name("idskripte"))).textOrEmpty();
    callProcedure("runscript", upper(trimmed(chosen)));
}

} // namespace kelo::kelo_class
