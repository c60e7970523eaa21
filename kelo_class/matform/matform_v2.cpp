/*
 * A master screen that edits its rows in place, on the second page of a page frame, instead of in
 * a separate form. It is either browsing, with the list enabled and the other pages read-only, or
 * in an entry, with the reverse and the save and cancel pair visible. mayChange and openEntry lead
 * into an entry; backToBrowse leads out after the save button's Click or through cancel. Whatever
 * those two switch off has to be switched on again there.
 */
#include "kelo_class/matform/matform_v2.h"

#include "kelo_class/agrid/sgrid.h"
#include "kelo_class/matform/addform.h"
#include "kelo_class/matform/stool.h"
#include "kelo_class/zeb_base/controls.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/registration.h"
#include "platform/ui/controls/bound_control.h"
#include "platform/ui/controls/container.h"
#include "procs/kelofunc/form_utilities.h"

namespace kelo {

KELO_CLASS(matform_v2);

namespace {

/// The bound controls of the page, at every depth.
void setReadOnlyWithin(Control& container, bool readOnly) {
    // A container's controls are set before its descendants are visited, so a bound control nested
    // inside a plain container is reached as well.
    for (Control* control : container.controls()) {
        if (auto* bound = dynamic_cast<BoundControl*>(control))
            bound->setReadOnly(readOnly);
        setReadOnlyWithin(*control, readOnly);
    }
}

} // namespace

void readOnlyPages(PageFrame& frame, bool readOnly) {
    const std::vector<Page*> pages = frame.pages();
    // Index 0 is the first page, the list, and is skipped: it is enabled or disabled as a whole
    // below. The frame must have at least one page.
    for (std::size_t page = 1; page < pages.size(); ++page)
        setReadOnlyWithin(*pages[page], readOnly);
    // Enabled exactly while the rest is read-only, so the list cannot be used to leave the row
    // during an entry.
    pages[0]->setEnabled(readOnly);
    pages[0]->Refresh();
}

matform_v2::matform_v2() {
    setCaption("Datoteka");
    setAutoCenter(true);
    cactivegridcontrol = "thisform.Pageframe.Page1.Sgrid1";
    dataenvironmentca = true;
    Move(0, 0, 640, 440);
    pages_ = &add<zebpageframe>("Pageframe");
    pages_->Move(8, 8, 624, 380);
    pages_->page(1).setCaption("Lista");
    pages_->page(2).setCaption("Pregled");
    list_ = &pages_->page(1).add<sgrid>("Sgrid1");
    list_->Move(4, 4, 610, 340);
    auto& pair = add<snimi_odu>("container");
    pair.Move(420, 400);
    pair.setVisible(false);
    // Runs before the pair saves, so that the save finds this screen's cursor selected whatever
    // was selected meanwhile.
    pair.overrideMethod("beforsave", [this](Object&, Arguments&) -> Value {
        cursors::WorkAreas::current().select(Name(ctable));
        return true;
    });
    // The save button keeps its own Click and gets a step after it, while the cancel button's
    // Click is replaced altogether.
    pair.member("snimi")->after("Click", [this] { backToBrowse(); });
    pair.member("odustajem")->overrideMethod("Click", [this](Object&, Arguments&) -> Value {
        cancel();
        return true;
    });
    pair_ = &pair;
    stool_ = &add<stool>("Stool");
}

bool matform_v2::Init(const Value& LOOKUPOBJ, const Value& LOOKUPTABLE, const Value& LOOKUPORDER,
                      const Value& LOOKUPFILTER, const Value& LOOKUPREFPARAM) {
    readonly_page(true);
    if (!matform::Init(LOOKUPOBJ, LOOKUPTABLE, LOOKUPORDER, LOOKUPFILTER, LOOKUPREFPARAM))
        return false;
    // A move in the list refreshes the whole screen, so the second page follows the current row.
    list_->after("AfterRowColChange", [this] { Refresh(); });
    pages_->page(2).after("Click", [this] { pages_->page(2).Refresh(); });
    // A pointer past the last row stands on no row, so the screen starts on the first one.
    if (const cursors::CursorPtr rows = cursors::WorkAreas::current().find(ctable);
        rows && rows->isPastLast())
        rows->goTop();
    list_->gridini();
    // The rebuilt list has new columns: the enhancement serves them again.
    attachGridEnhancement();
    Refresh();
    return true;
}

void matform_v2::readonly_page(bool ronlydn) {
    readOnlyPages(*pages_, ronlydn);
}

// More than a test: on success the options are already hidden and the toolbar disabled, and they
// stay so until the entry ends. On refusal nothing has changed.
bool matform_v2::mayChange() {
    // The archive is read-only for as long as it shows.
    if (arhivamod || !call("chkpristup").isTrue())
        return false;
    setOptionsVisible(false);
    selectTable();
    enableToolbar(false);
    return true;
}

// Returns as soon as the entry is open, so 1 says that a row was added to the cursor, not that it
// was saved.
int matform_v2::novizap() {
    if (!mayChange())
        return 0;
    call("beforeappendblank");
    selectTable();
    cursors::cursorOf()->appendBlank();
    call("afterappendblank");
    if (!cdefaultvalue.trimmed().isEmpty())
        call("replacedefaultvalue");
    focusMainGrid();
    openEntry();
    // Without a control to enter on that page, the focus stays where it is.
    if (Control* first = stool_->firstOf("Pageframe.Page2"))
        first->SetFocus();
    return 1;
}

int matform_v2::izmjena() {
    if (!mayChange())
        return 0;
    openEntry();
    setOptionsVisible(true);
    pages_->Refresh();
    return 1;
}

void matform_v2::openEntry() {
    readonly_page(false);
    pair_->setVisible(true);
    pages_->setActivePage(2);
    Refresh();
}

// Reverting comes before the refresh in backToBrowse, so the screen shows the rows as they were.
// If the cursor is no longer open, only the screen is set back.
void matform_v2::cancel() {
    if (const cursors::CursorPtr rows = cursors::WorkAreas::current().find(ctable))
        rows->revert(true);
    backToBrowse();
}

void matform_v2::backToBrowse() {
    // The page that was active stays active.
    readonly_page(true);
    enableToolbar(true);
    pair_->setVisible(false);
    setOptionsVisible(true);
    ClearKeyboarBuffer();
    Refresh();
}

void matform_v2::izlaz() {
    // Closing during an entry saves nothing, and leaves nothing buffered behind.
    if (pair_->isVisible())
        if (const cursors::CursorPtr rows = cursors::WorkAreas::current().find(ctable))
            rows->revert(true);
    Release();
}

} // namespace kelo
