/*
 * Connects save and cancel buttons to the shared row saving, once for a modal form and once for a
 * pair of buttons set into other screens. The form keeps a buffering object from Init until
 * dispose, so that izlaz has buffered changes to revert. No cursor is remembered for the revert:
 * it is looked up again each time and acts on the one selected at that moment.
 */
#include "kelo_class/matform/addform.h"

#include "kelo_class/crecordset/row_saving.h"
#include "platform/cursors/cursor.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/registration.h"
#include "procs/kelofunc/form_utilities.h"

#include <QHBoxLayout>

namespace kelo {
namespace {

cursors::CursorPtr selectedCursor() {
    const cursors::WorkAreas& areas = cursors::WorkAreas::current();
    return areas.cursorIn(areas.selected());
}

void setUpPair(zebcommandbutton& save, zebcommandbutton& cancel) {
    save.setCaption("Snimi");
    save.setPictureFile("save");
    cancel.setCaption("Odustajem");
    cancel.setPictureFile("cancel");
    cancel.cancel = true;
}

} // namespace

KELO_CLASS(addform);
KELO_CLASS(snimi_odu);

addform::addform() : snimi_(add<zebcommandbutton>("snimi")), odustajem_(add<zebcommandbutton>("odustajem")) {
    setCaption("Unos - Izmjena");
    windowType = modal;
    alwaysOnTop = true;
    setAutoCenter(true);
    setUpPair(snimi_, odustajem_);
    // The click is overridden, not hooked afterwards, so that the result of the save becomes the
    // result of Click.
    snimi_.overrideMethod("Click", [this](Object&, Arguments&) -> Value {
        const bool saved = saveEditedRows(false);
        ClearKeyboarBuffer();
        // The form stays open in one case only: the rows were written and releaseaftersave is off.
        if (!saved || releaseaftersave)
            Release();
        return saved;
    });
    odustajem_.after("Click", [this] { call("izlaz"); });
}

bool addform::Init() {
    zebform::Init();
    // Belongs to the cursor selected now, so the caller has to select it before Init runs.
    buffering_.emplace(selectedCursor());
    // The fields come first in the tab order, whatever order a derived form added them in.
    constexpr int afterTheFields = 1000;
    snimi_.setTabIndex(afterTheFields);
    odustajem_.setTabIndex(afterTheFields + 1);
    placeButtons();
    Refresh();
    return true;
}

// With the lowest control ending at 200, buttons 80 wide and a form 300 wide, the buttons stand at
// top 208: cancel at 300 - 8 - 80 = 212, save at 300 - 2 * 88 = 124, which leaves 8 between them.
// The form is only ever enlarged here, to at least 2 * 80 + 3 * 8 = 184 in this case.
void addform::placeButtons() {
    constexpr int gap = 8;
    int bottom = 0;
    for (const ObjectPtr& member : members()) {
        const auto* control = dynamic_cast<const Control*>(member.get());
        // The two buttons are left out of the measure; otherwise a second call would push them
        // below their own last place.
        if (control && control != &snimi_ && control != &odustajem_)
            bottom = std::max(bottom, control->top() + control->height());
    }
    const int buttonWidth = std::max(snimi_.width(), odustajem_.width());
    const int top = bottom + gap;
    const int right = std::max(width(), 2 * buttonWidth + 3 * gap);
    odustajem_.Move(right - gap - buttonWidth, top, buttonWidth);
    snimi_.Move(right - 2 * (gap + buttonWidth), top, buttonWidth);
    if (width() < right)
        setWidth(right);
    if (height() < top + odustajem_.height() + gap)
        setHeight(top + odustajem_.height() + gap);
}

void addform::dispose() {
    // Ends the buffering before the base class disposes of the form. When Init has not run the
    // optional is empty and the reset does nothing.
    buffering_.reset();
    zebform::dispose();
}

void addform::izlaz() {
    if (const cursors::CursorPtr rows = selectedCursor())
        rows->revert(true);
    ClearKeyboarBuffer();
    Release();
}

snimi_odu::snimi_odu() {
    auto& save = add<zebcommandbutton>("snimi");
    auto& cancel = add<zebcommandbutton>("odustajem");
    setUpPair(save, cancel);
    auto* row = new QHBoxLayout(surface());
    row->setContentsMargins({});
    row->addWidget(save.widget());
    row->addWidget(cancel.widget());
    save.after("Click", [this] { this->save(); });
    cancel.after("Click", [this] {
        // The container may stand on a form of another kind, so the method is looked for at the
        // click and not assumed.
        if (Object* form = enclosingForm(); form && form->hasMethod("izlaz"))
            form->call("izlaz");
    });
}

void snimi_odu::save() {
    call("beforsave");
    if (saveEditedRows(true))
        call("aftersave");
    else if (auto* form = dynamic_cast<Control*>(enclosingForm()))
        form->Refresh(); // the fields show the row as the table holds it
    ClearKeyboarBuffer();
}

} // namespace kelo
