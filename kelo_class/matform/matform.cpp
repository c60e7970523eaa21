/*
 * The shared behaviour of the master screens: start-up, toolbar, main grid, moves, filter and
 * find, and the return to a lookup. Init makes the toolbar, runs the base Init, applies the lookup
 * filter, records who opened the screen and attaches the grid enhancement last. The moves select
 * `ctable` first and refresh at the end, because cursorOf() without a name works on the selected
 * area. Activation and focus changes meet in enableToolbar, and Unload hands the current row to
 * the object that Init stored.
 */
#include "kelo_class/matform/matform.h"

#include "kelo_class/acursoradapter/datacursor.h"
#include "kelo_class/kelo_class/opcije_con.h"
#include "kelo_class/matform/master_keys.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/expression.h"
#include "platform/expr/registration.h"
#include "platform/expr/registry.h"
#include "platform/expr/session.h"
#include "platform/expr/variables.h"
#include "platform/ui/grid/grid.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/keys.h"

namespace kelo {

KELO_CLASS(matform);

matform::matform() {
    windowType = modal;
    keyPreview = true;
    add<opcije_con>("Opcije_con1").setVisible(false);
}

bool matform::Init(const Value& LOOKUPOBJ, const Value& LOOKUPTABLE, const Value& /*LOOKUPORDER*/,
                   const Value& LOOKUPFILTER, const Value& LOOKUPREFPARAM) {
    makeToolbar();
    if (!zebform::Init())
        return false;
    if (LOOKUPFILTER.isText() && !LOOKUPFILTER.text().trimmed().isEmpty())
        applyLookupFilter(LOOKUPTABLE, LOOKUPFILTER.text());
    if (LOOKUPOBJ.isObject()) {
        // Both properties are added only when absent, so a value that a derived class already
        // declared wins. `prekid` otherwise records whether a lookup object opened the screen.
        if (!hasProperty("LOOKUPOBJ"))
            AddProperty("LOOKUPOBJ", LOOKUPOBJ);
        if (!hasProperty("prekid"))
            AddProperty("prekid", true);
    } else if (!hasProperty("prekid")) {
        AddProperty("prekid", false);
    }
    lookuprefparam = LOOKUPREFPARAM.isNull() ? Value(false) : LOOKUPREFPARAM;
    // Comes after the lookup filter, which may rebuild the grid.
    attachGridEnhancement();
    return true;
}

void matform::makeToolbar() {
    // Three cases: `otoolbar` already holds an object, and this screen makes none; the variable
    // exists but holds no object, and the new toolbar is stored there for later screens; there is
    // no such variable, and only `datatoolbar` keeps it.
    const Value* shared = variables().find("otoolbar");
    if ((shared && shared->isObject()) || !addtoolbar)
        return;
    const ObjectPtr toolbar = createObject("tbar");
    if (!toolbar)
        return;
    if (shared)
        variables().assign("otoolbar", toolbar);
    datatoolbar = toolbar;
    // With the main menu present the toolbar is not shown; the command-bar mirror stands in for it
    // and gets the toolbar to work through.
    if (variables().exists("oglmenu")) {
        const ObjectPtr mirror = constructObject("commandbar");
        mirror->set("MasterToolbar", toolbar);
        addMember("commandbar", mirror);
        return;
    }
    toolbar->call("Show");
}

void matform::Destroy() {
    // A toolbar that the application keeps in `otoolbar` serves the screens after this one.
    const Value* shared = variables().find("otoolbar");
    // Compares the objects themselves: the toolbar is released unless `otoolbar` holds this very
    // one. A screen that made none has false in `datatoolbar` and releases nothing.
    if (datatoolbar.isObject() && !(shared && shared->isObject() && shared->object() == datatoolbar.object()))
        datatoolbar.object()->release();
    zebform::Destroy();
}

void matform::applyLookupFilter(const Value& table, const QString& condition) {
    // Without data cursors the condition becomes a filter on the selected cursor, and `table` is
    // not looked at. Otherwise `table` picks the data cursor whose condition is replaced before it
    // is queried again.
    if (!dataenvironmentca) {
        cursors::cursorOf()->setFilter(condition);
        return;
    }
    if (const QString member = vratica(table); !member.isEmpty()) {
        dataEnvironment->member(member)->set("cwhere", condition);
        requeryca(member, true);
    }
    rebuildMainGrid();
}

Grid* matform::mainGrid() {
    if (cactivegridcontrol.trimmed().isEmpty())
        return nullptr;
    // An expression that names nothing leaves the screen without a main grid, and says nothing.
    Value grid;
    if (attempt([&] { grid = evaluate(cactivegridcontrol, *this); }))
        return nullptr;
    // An object that is not a grid counts as no grid, so callers need only the null check.
    return grid.isObject() ? qobject_cast<Grid*>(grid.object().get()) : nullptr;
}

void matform::attachGridEnhancement() {
    Grid* grid = mainGrid();
    if (!grid)
        return;
    // The expression is rewritten to the path of the grid actually found, without the form's own
    // name: Form1.Pageframe.Page1.Sgrid1 becomes thisform.pageframe.page1.sgrid1.
    cactivegridcontrol = "thisform." + grid->objectPath().section('.', 1).toLower();
    // The member is made once; a later call reuses it and only attaches it again.
    if (!member("gridenhancement"))
        addMember("gridenhancement", constructObject("gridenhancement"));
    member("gridenhancement")->call("attach", grid->asValue());
}

void matform::KeyPress(int code, int state) {
    runMasterKey(*this, code, state);
}

void matform::selectTable() const {
    cursors::WorkAreas::current().select(ctable);
}

void matform::prvi() {
    selectTable();
    cursors::cursorOf()->goTop();
    Refresh();
}

void matform::predhodni() {
    selectTable();
    const cursors::CursorPtr rows = cursors::cursorOf();
    if (!rows->isBeforeFirst())
        rows->skip(-1);
    // A step back from the first row lands before it, and this brings the pointer back onto the
    // first row.
    if (rows->isBeforeFirst())
        rows->goTop();
    Refresh();
}

void matform::sljedeci() {
    selectTable();
    const cursors::CursorPtr rows = cursors::cursorOf();
    if (!rows->isPastLast())
        rows->skip();
    Refresh();
}

void matform::zadnji() {
    selectTable();
    cursors::cursorOf()->goBottom();
    Refresh();
}

void matform::enableToolbar(bool enabled) {
    if (!datatoolbar.isObject())
        return;
    if (Object* mirror = member("commandbar")) {
        // `Skip` is the opposite of enabled, hence the negation. With a mirror the toolbar's own
        // buttons are left alone.
        mirror->set("Skip", !enabled);
        return;
    }
    datatoolbar.object()->call("setButtonsEnabled", enabled);
}

void matform::Activate() {
    zebform::Activate();
    // Called by name, so that an override in a script's class runs too.
    call("GotFocus");
}

void matform::Deactivate() {
    call("LostFocus");
}

void matform::GotFocus() {
    // The archive is read-only for as long as it shows.
    enableToolbar(!arhivamod);
}

void matform::LostFocus() {
    enableToolbar(false);
}

void matform::setOptionsVisible(bool visible) {
    if (Object* options = member("Opcije_con1"); options && options->hasProperty("Visible"))
        options->set("Visible", visible);
}

void matform::rebuildMainGrid() {
    if (Grid* grid = mainGrid())
        grid->call("Init");
}

void matform::focusMainGrid() {
    if (Grid* grid = mainGrid())
        grid->SetFocus();
}

void matform::izlaz() {
    Release();
}

void matform::filter() {
    selectTable();
    if (const ObjectPtr dialog = createObject("filter"))
        dialog->call("Show");
    Refresh();
}

void matform::trazi(const Value& /*oobjname*/) {
    selectTable();
    Grid* grid = mainGrid();
    BoundControl* cell = grid ? grid->currentCellControl() : nullptr;
    // The grid's own find needs both a current cell and a grid that has the method; in every other
    // case the `afind` dialog is tried.
    if (cell && grid->hasMethod("find"))
        grid->call("find", cell->asValue());
    else if (const ObjectPtr dialog = createObject("afind"))
        dialog->call("Show");
    Refresh();
}

Value matform::Unload() {
    // A screen opened without a lookup object has no `LOOKUPOBJ`, and the empty value makes
    // returnCurrentRow do nothing.
    returnCurrentRow(hasProperty("LOOKUPOBJ") ? get("LOOKUPOBJ") : Value());
    return true;
}

} // namespace kelo
