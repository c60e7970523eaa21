#include "kelo_class/matform/matform_v2.h"

#include "kelo_class/agrid/sgrid.h"
#include "kelo_class/matform/addform.h"
#include "kelo_class/matform/default_values.h"
#include "kelo_class/matform/stool.h"
#include "kelo_class/matform/table_permission.h"
#include "kelo_class/zeb_base/controls.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/registration.h"
#include "platform/ui/controls/bound_control.h"
#include "platform/ui/controls/container.h"
#include "procs/kelofunc/form_utilities.h"

namespace kelo {

KELO_CLASS(matform_v2);

namespace {

constexpr int escape = 27;
constexpr int ctrl = 2;
constexpr int ctrlN = 14;
constexpr int ctrlI = 9;

/// The bound controls of the page, at every depth.
void setReadOnlyWithin(Control& container, bool readOnly) {
    for (Control* control : container.controls()) {
        if (auto* bound = dynamic_cast<BoundControl*>(control))
            bound->setReadOnly(readOnly);
        setReadOnlyWithin(*control, readOnly);
    }
}

} // namespace

matform_v2::matform_v2() {
    setCaption("Datoteka");
    setAutoCenter(true);
    keyPreview = true;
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
    pair.overrideMethod("beforsave", [this](Object&, Arguments&) -> Value {
        cursors::WorkAreas::current().select(Name(ctable));
        return true;
    });
    pair.member("snimi")->after("Click", [this] { backToBrowse(); });
    pair.member("odustajem")->overrideMethod("Click", [this](Object&, Arguments&) -> Value {
        cancel();
        return true;
    });
    pair_ = &pair;
    stool_ = &add<stool>("Stool");
}

bool matform_v2::Init() {
    readonly_page(true);
    if (!zebform::Init())
        return false;
    list_->after("AfterRowColChange", [this] { Refresh(); });
    pages_->page(2).after("Click", [this] { pages_->page(2).Refresh(); });
    if (const cursors::CursorPtr rows = cursors::WorkAreas::current().find(ctable);
        rows && rows->isPastLast())
        rows->goTop();
    list_->gridini();
    Refresh();
    return true;
}

void matform_v2::readonly_page(bool ronlydn) {
    const std::vector<Page*> pages = pages_->pages();
    for (std::size_t page = 1; page < pages.size(); ++page)
        setReadOnlyWithin(*pages[page], ronlydn);
    pages[0]->setEnabled(ronlydn);
    pages[0]->Refresh();
}

bool matform_v2::mayChange() {
    cursors::WorkAreas::current().select(Name(ctable));
    return mayChangeTable(changedTable(ctable));
}

int matform_v2::novizap() {
    if (!mayChange())
        return 0;
    call("beforeappendblank");
    cursors::cursorOf()->appendBlank();
    call("afterappendblank");
    if (!cdefaultvalue.trimmed().isEmpty())
        applyDefaultValues(cdefaultvalue);
    openEntry();
    if (Control* first = stool_->firstOf("Pageframe.Page2"))
        first->SetFocus();
    return 1;
}

int matform_v2::izmjena() {
    if (!mayChange())
        return 0;
    openEntry();
    pages_->Refresh();
    return 1;
}

void matform_v2::openEntry() {
    readonly_page(false);
    pair_->setVisible(true);
    pages_->setActivePage(2);
    Refresh();
}

void matform_v2::cancel() {
    if (const cursors::CursorPtr rows = cursors::WorkAreas::current().find(ctable))
        rows->revert(true);
    backToBrowse();
}

void matform_v2::backToBrowse() {
    // The page that was active stays active.
    readonly_page(true);
    pair_->setVisible(false);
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

void matform_v2::KeyPress(int code, int state) {
    if (code == escape) {
        preventDefault();
        return izlaz();
    }
    if (state == ctrl && (code == ctrlN || code == ctrlI)) {
        preventDefault();
        code == ctrlN ? novizap() : izmjena();
    }
}

} // namespace kelo
