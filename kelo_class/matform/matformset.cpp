/*
 * Runs a table screen made of a list form, a separate edit form and a toolbar, with the selected
 * cursor as their shared state. The constructor builds the parts and `takeRoles` stores and wires
 * them, so it has to run before anything uses the grid or the edit form. An entry goes from `edit`
 * through `browse(false)` to the modal form, whose save and cancel lead back into `snimi` and
 * `odustajem`; both end with `browse(true)`. The navigation and delete methods act on whichever
 * cursor is selected at the time of the call.
 */
#include "kelo_class/matform/matformset.h"

#include "kelo_class/agrid/sgrid.h"
#include "kelo_class/aptool_v2/tbar.h"
#include "kelo_class/crecordset/row_saving.h"
#include "kelo_class/matform/addform.h"
#include "kelo_class/matform/master_keys.h"
#include "kelo_class/matform/older_ingrid.h"
#include "platform/cursors/cursor.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/error_handling.h"
#include "platform/expr/registration.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/keys.h"
#include "procs/kelofunc/dialog.h"

#include <QScopeGuard>

namespace kelo {
namespace {

/// The list form: its keys go to the set, and coming back to it shows the rows as they are now.
class matformset_list : public zebform {
public:
    matformset_list() {
        keyPreview = true;
        windowType = modal;
        alwaysOnTop = true;
    }
    void KeyPress(int code, int state) override {
        if (Object* set = owner())
            runMasterKey(*set, code, state);
    }
    // `listGrid` dereferences the stored grid pointer, so a set with forms of its own must call
    // `takeRoles` before its list form is activated.
    void Activate() override {
        zebform::Activate();
        if (auto* set = dynamic_cast<matformset*>(owner()))
            set->listGrid().Refresh();
    }
};

cursors::CursorPtr selectedRows() {
    const cursors::WorkAreas& areas = cursors::WorkAreas::current();
    return areas.cursorIn(areas.selected());
}

/// Puts the selected cursor and its order back as they were, also when the outside form failed.
class CursorKept {
public:
    CursorKept() : area_(cursors::WorkAreas::current().selected()), rows_(selectedRows()) {
        if (rows_)
            order_ = rows_->order();
    }
    CursorKept(const CursorKept&) = delete;
    CursorKept& operator=(const CursorKept&) = delete;
    // The order is written back only if it changed, and through `attempt`, because an exception
    // leaving a destructor would end the program.
    ~CursorKept() {
        cursors::WorkAreas::current().select(area_);
        if (rows_ && rows_->order() != order_)
            (void)attempt([&] { rows_->setOrder(order_); });
    }

private:
    int area_;
    cursors::CursorPtr rows_;
    QString order_;
};

} // namespace

/// The older master screen as a form set of a list form, a hidden edit form and the data toolbar.
KELO_CLASS(matformset);

Form& matformset::addListForm(matformset& set, const QString& name, const QString& caption) {
    Form& list = set.add<matformset_list>(name);
    list.setCaption(caption);
    return list;
}

addform& matformset::addEditForm(matformset& set, const QString& name) {
    addform& edit = set.add<addform>(name);
    edit.setCaption("Upis - Izmjena ");
    edit.setVisible(false);
    // The same form serves every entry: it is hidden after a save and shown again for the next
    // row, so `edit_` and the overrides placed on it stay valid.
    edit.releaseaftersave = false;
    return edit;
}

matformset::matformset() {
    Form& list = addListForm(*this, "MATFORM", "Datoteka");
    list.Move(0, 0, 560, 300);
    auto& grid = list.add<sgrid>("Sgrid1");
    grid.Move(0, 0, 560, 300);
    auto& toolbar = add<tbar>("Tbar1");
    toolbar.lthisformset = true;
    takeRoles(list, addEditForm(*this, "ADDEDIT"), grid, {&toolbar});
}

// Keeps plain pointers, so the forms, the grid and the bars must live as long as the set uses
// them.
void matformset::takeRoles(Form& list, addform& edit, sgrid& grid, std::vector<Control*> bars) {
    list_ = &list;
    edit_ = &edit;
    grid_ = &grid;
    grid.searchCellClass = older::ingridClass;
    bars_ = std::move(bars);
    // The edit form's pair runs the set's save and cancel, which also switch the set back to browsing.
    edit.member("snimi")->overrideMethod("Click", [this](Object&, Arguments&) -> Value {
        call("snimi");
        return true;
    });
    edit.overrideMethod("izlaz", [this](Object&, Arguments&) -> Value {
        call("odustajem");
        return true;
    });
    // Before the move, so that Enter in the last column hands back the row the user chose, not the next one.
    grid.after("BeforeRowColChange", [this] { listGridMoved(); });
}

// Switches the controls inside each bar, not the bar itself. No earlier state is remembered, so
// enabling turns on every control of the bar.
void matformset::enableBars(bool enabled) {
    for (Control* bar : bars_)
        for (const ObjectPtr& member : bar->members())
            if (auto* control = dynamic_cast<Control*>(member.get()))
                control->setEnabled(enabled);
}

// An argument counts only when it is non-blank text; without a table the cursor already selected
// is used. The table comes first because order and filter are applied to the selected cursor.
bool matformset::Init(const Value& LOOKUPOBJ, const Value& LOOKUPTABLE, const Value& LOOKUPORDER,
                      const Value& LOOKUPFILTER, const Value& /*LOOKUPREFPARAM*/) {
    if (LOOKUPTABLE.isText() && !LOOKUPTABLE.text().trimmed().isEmpty())
        cursors::WorkAreas::current().select(LOOKUPTABLE.text().trimmed());
    const cursors::CursorPtr rows = selectedRows();
    if (rows && LOOKUPORDER.isText() && !LOOKUPORDER.text().trimmed().isEmpty())
        rows->setOrder(LOOKUPORDER.text().trimmed());
    if (rows && LOOKUPFILTER.isText() && !LOOKUPFILTER.text().trimmed().isEmpty()) {
        rows->setFilter(LOOKUPFILTER.text());
        // The current row may not pass the new filter, so the pointer moves to the first one that
        // does.
        rows->goTop();
    }
    // Has to precede the grid's own `Init`. A source that is already set is kept; otherwise an
    // alias `roba` gives `ROBA`.
    if (rows && grid_->cRecordSource.trimmed().isEmpty())
        grid_->cRecordSource = rows->alias().upper();
    grid_->call("Init");
    if (LOOKUPOBJ.isObject()) {
        if (!hasProperty("LOOKUPOBJ"))
            AddProperty("LOOKUPOBJ", LOOKUPOBJ);
        if (!list_->hasProperty("prekid"))
            list_->AddProperty("prekid", true);
    }
    return true;
}

// `prekid` is tested before the key, so whichever key caused the first move uses it up. Without
// `LOOKUPOBJ`, Enter never closes the set.
void matformset::listGridMoved() {
    if (list_->hasProperty("prekid") && list_->get("prekid").isTrue()) {
        list_->set("prekid", false);
        return;
    }
    if (hasProperty("LOOKUPOBJ") && lastKey() == keys::enter)
        call("izlaz");
}

Value matformset::Unload() {
    returnCurrentRow(hasProperty("LOOKUPOBJ") ? get("LOOKUPOBJ") : Value());
    return true;
}

void matformset::prvi() {
    selectedRows()->goTop();
    Refresh();
}

void matformset::zadnji() {
    selectedRows()->goBottom();
    Refresh();
}

// On the first row, the skip leaves the pointer before the rows and `goTop` brings it back, so the
// user stays where he was.
void matformset::nazad() {
    const cursors::CursorPtr rows = selectedRows();
    rows->skip(-1);
    if (rows->isBeforeFirst())
        rows->goTop();
    Refresh();
}

void matformset::naprijed() {
    const cursors::CursorPtr rows = selectedRows();
    rows->skip();
    if (rows->isPastLast())
        rows->goBottom();
    Refresh();
}

// `append` turns true for a changed row as well as for a new one: it tells that an entry is open,
// not which kind.
void matformset::browse(bool enabled) {
    enableBars(enabled);
    list_->setEnabled(enabled);
    list_->alwaysOnTop = enabled;
    append = !enabled;
}

// The blank row is added before the refresh so that the fields show it. `browse(false)` is undone
// by `snimi` or `odustajem`, not here.
void matformset::edit(bool appendRow) {
    browse(false);
    if (appendRow)
        selectedRows()->appendBlank();
    Refresh();
    edit_->Show(Form::modal);
}

void matformset::novizap() {
    edit(true);
}

void matformset::izmjena() {
    edit(false);
}

void matformset::snimi() {
    saveEditedRows(false);
    edit_->Hide();
    browse(true);
    Refresh();
}

void matformset::odustajem() {
    const cursors::CursorPtr rows = selectedRows();
    rows->revert(true);
    // Reverting an appended row can leave the pointer past the end, so the last remaining row
    // becomes current.
    if (rows->isPastLast())
        rows->goBottom();
    edit_->Hide();
    browse(true);
    Refresh();
}

void matformset::brisi() {
    // The answer is the button's position counted from 1: " Ne " gives 1 and " Da " gives 2, so
    // only 2 deletes.
    if (dialog(" Sigurni ste da želite obrisati zapis ? ", "Pazite", {" Ne ", " Da "}) == 2) {
        const cursors::CursorPtr rows = selectedRows();
        if (!rows->isPastLast()) {
            rows->setDeleted(true);
            if (writeOrRevert(*rows, true))
                dialog(" Brisanje nije uspjelo ! ", "Pazite", {" Ok "});
        }
    }
    Refresh();
}

void matformset::trazi() {
    const QScopeGuard afterwards([this] {
        enableBars(true);
        Refresh();
    });
    // Declared after the guard and therefore destroyed before it: the cursor and its order are
    // back when the guard refreshes the screen.
    const CursorKept kept;
    enableBars(false);
    runForm("appsrch");
}

bool matformset::canExchange() const {
    if (!expinpdata.trimmed().isEmpty() && !expinpkey.trimmed().isEmpty())
        return true;
    dialog(" Ova opcija nije dostupna ! ", "Pazite", {" Ok  "});
    return false;
}

void matformset::exportdata() {
    const QScopeGuard afterwards([this] { enableBars(true); });
    const CursorKept kept;
    enableBars(false);
    if (canExchange())
        runForm("exportdata", {expinpdata, expinpkey, expinpnewfilds});
}

void matformset::inportdata() {
    const QScopeGuard afterwards([this] {
        enableBars(true);
        Refresh();
    });
    enableBars(false);
    if (canExchange()) {
        runForm("inportdata", {expinpdata, expinpkey});
        // Unlike `exportdata`, the import does not return to the earlier cursor; the imported
        // table stays selected for the refresh that follows.
        cursors::WorkAreas::current().select(expinpdata.trimmed());
    }
}

void matformset::izlaz() {
    Release();
}

} // namespace kelo
