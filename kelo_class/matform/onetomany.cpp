/*
 * Runs a document screen with a list of headers above and the lines of the current header below,
 * each with its own toolbar and with entry on the screen itself. Moving in the header list leads
 * to `refresh_stavke`, which fetches the lines again, rebuilds their grid and recalculates the
 * totals. An entry starts after a bar's button has done its own work, hides both bars, and ends in
 * the save or cancel method of the header or the line. That hidden state is what `entryOpen`
 * reads, so `showBars` also decides how keys and row moves are treated. Older screens follow the
 * same paths with differences chosen by `olderEntries_`.
 */
#include "kelo_class/matform/onetomany.h"

#include "kelo_class/acursoradapter/datacursor.h"
#include "kelo_class/agrid/sgrid.h"
#include "kelo_class/crecordset/rtool.h"
#include "kelo_class/kelo_class/gridfooter.h"
#include "kelo_class/matform/addform.h"
#include "kelo_class/matform/matform_v2.h"
#include "kelo_class/matform/stool.h"
#include "kelo_class/zeb_base/controls.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/expression.h"
#include "platform/expr/registration.h"
#include "platform/expr/registry.h"
#include "platform/ui/controls/container.h"
#include "platform/ui/keys.h"
#include "procs/kelofunc/form_utilities.h"

namespace kelo {

KELO_CLASS(onetomany);

namespace {

// `ctrl` is compared with the key state, the others with the key code. A Ctrl code is the letter's
// place in the alphabet: C is 3, N is 14. So `ctrl` and `ctrlB` are both 2 without being the same
// thing.
constexpr int ctrl = 2;
constexpr int ctrlC = 3;
constexpr int ctrlN = 14;
constexpr int ctrlI = 9;
constexpr int ctrlB = 2;
constexpr int ctrlP = 16;
constexpr int pairTabIndex = 99;

// Goes through the button's `Click`, so a key also sets off the handlers attached after that
// click, such as opening the entry.
void press(rtool& bar, const char* button) {
    bar.member(button)->call("Click");
}

/// Holds the screen's repainting back until the end of the scope.
class NoRepaint {
public:
    // The earlier state is remembered so that scopes can nest: an inner one finds updates already
    // off and leaves them off for the outer one to restore.
    explicit NoRepaint(QWidget* widget) : widget_(widget), was_(widget->updatesEnabled()) {
        widget_->setUpdatesEnabled(false);
    }
    ~NoRepaint() { widget_->setUpdatesEnabled(was_); }
    NoRepaint(const NoRepaint&) = delete;
    NoRepaint& operator=(const NoRepaint&) = delete;

private:
    QWidget* widget_;
    bool was_;
};

} // namespace

onetomany::onetomany() : onetomany(false) {}

// With `older` true there is no footer, entry area or line pair after construction, so `footer_`,
// `entry_` and `linePair_` are null and the other methods test them before use.
onetomany::onetomany(bool older) {
    calctotal = !older;
    olderEntries_ = older;
    setCaption("Dokument");
    // The two bars take the toolbar's place.
    addtoolbar = false;
    cactivegridcontrol = "thisform.Pageframe_zag.Page1.zaglavlj";
    Move(0, 0, 780, 600);
    buildHeaderArea();
    buildLinesArea(older);
    stool_ = &add<stool>("Stool");
    // Beside the header bar, which takes the place where the master screen has it.
    dynamic_cast<Control&>(*member("Opcije_con1")).Move(684, 4);
}

void onetomany::buildHeaderArea() {
    toolZag_ = &add<rtool>("tool_zag");
    toolZag_->Move(8, 4);
    for (const char* hidden : {"delete", "print", "copy"})
        dynamic_cast<Control*>(toolZag_->member(hidden))->setVisible(false);
    headerPages_ = &add<zebpageframe>("Pageframe_zag");
    headerPages_->Move(8, 36, 764, 240);
    headerPages_->page(1).setCaption("Lista");
    headerPages_->page(2).setCaption("Pregled");
    zaglavlj_ = &headerPages_->page(1).add<sgrid>("zaglavlj");
    zaglavlj_->Move(4, 4, 750, 200);
    zaglavlj_->lsort = true;
    headerPair_ = &headerPages_->page(2).add<snimi_odu>("Snimi_odu");
    headerPair_->Move(560, 170);
    headerPair_->setTabIndex(pairTabIndex);
    headerPair_->setVisible(false);
    wireHeaderBar();
}

void onetomany::buildLinesArea(bool older) {
    toolStav_ = &add<rtool>("tool_stav");
    toolStav_->Move(8, 282);
    for (const char* hidden : {"exit", "trazi"})
        dynamic_cast<Control*>(toolStav_->member(hidden))->setVisible(false);
    linePages_ = &add<zebpageframe>("Pageframe_sta");
    linePages_->Move(8, 314, 764, 280);
    linePages_->page(1).setCaption("Stavke");
    linePages_->page(2).setCaption("Pregled");
    Page& lines = linePages_->page(1);
    stavke_ = &lines.add<sgrid>("stavke");
    stavke_->Move(4, 4, 750, 210);
    wireLinesBar();
    // The older screen's entry area and its pair are the derived screen's.
    if (older)
        return;
    entry_ = &lines.add<zebcontainer>("unos_stavke");
    entry_->Move(4, 150, 750, 90);
    entry_->setVisible(false);
    linePair_ = &entry_->add<snimi_odu>("Snimi_odu");
    linePair_->Move(560, 56);
    // After the line fields, which the derived screen adds later.
    linePair_->setTabIndex(pairTabIndex);
    wireLinePair();
    const auto made = construct<gridfooter>();
    made->csourcegrid = "stavke";
    made->ccolwithlabel = "column1";
    made->ctotallabelexpression = "\"UKUPNO\"";
    footer_ = made.get();
    lines.addMember("GRIDFOOTER1", made);
}

bool onetomany::Init(const Value& LOOKUPOBJ, const Value& LOOKUPTABLE, const Value& LOOKUPORDER,
                     const Value& LOOKUPFILTER, const Value& LOOKUPREFPARAM) {
    if (!matform::Init(LOOKUPOBJ, LOOKUPTABLE, LOOKUPORDER, LOOKUPFILTER, LOOKUPREFPARAM))
        return false;
    // An older screen's entry area is found by its member name, once the derived screen has added
    // it. If there is none, `entry_` stays null and `openLineEntry` refuses to open.
    if (!entry_) {
        entry_ = dynamic_cast<zebcontainer*>(linePages_->page(1).member("unos_stavke"));
        linePair_ = entry_ ? dynamic_cast<snimi_odu*>(entry_->member("Snimi_odu")) : nullptr;
    }
    // A derived screen may have switched `calctotal` off after construction. The footer has to go
    // before the steps below, which would otherwise serve it and attach it to the grid.
    if (!calctotal && footer_) {
        footer_->release();
        footer_ = nullptr;
    }
    if (servesLines_) {
        serve("gridenhancement_stavke", *stavke_);
        if (footer_)
            serve("gridenhancement_footer", *footer_);
    }
    // `openLineEntry` shortens the list and `cancelLine` restores this height, so it is taken
    // while no entry is open.
    fullLinesHeight_ = stavke_->height();
    // A fill leaves its pointer past the last row; the screen opens on the first header.
    if (const cursors::CursorPtr header = cursors::WorkAreas::current().find(ctable);
        header && header->isPastLast())
        header->goTop();
    // During an entry the header row must not pull in other lines, so moves are ignored until the
    // bars are visible again.
    zaglavlj_->after("AfterRowColChange", [this] {
        if (entryOpen() || !fetchOnHeaderMove_)
            return;
        headerPages_->page(2).Refresh();
        refresh_stavke();
    });
    // This first call also records which header controls are enabled, so controls added to those
    // pages later are not covered by `readonly_page`.
    readonly_page(true);
    refresh_stavke();
    return true;
}

// Fetching the lines

int onetomany::refresh_stavke() {
    const NoRepaint held(widget());
    if (stavke_->recordSource().trimmed().isEmpty())
        return 0;
    const cursors::SelectedArea selected(cursors::WorkAreas::current().selected());
    const QString alias = stavke_->recordSource();
    datacursor* lines = datacursor::owning(alias);
    const cursors::CursorPtr before = cursors::WorkAreas::current().find(alias);
    const qint64 row = before && !before->isPastLast() ? before->recordNumber() : 1;
    Object* enhancement = member("gridenhancement_stavke");
    if (lines) {
        lines->setProperty("NoData", false);
        // The user's column layout survives the rebuild.
        if (enhancement)
            enhancement->call("savepreferences");
        stavke_->save_grid_status();
        lines->requeryca(true);
        stavke_->restore_grid_status();
    }
    stavke_->gridini();
    stavke_->setScrollBars(2);
    // A rebuild from an init string makes new columns: the enhancement and the footer serve them again.
    if (enhancement)
        enhancement->call("attach", stavke_->asValue());
    if (footer_)
        footer_->attachtogrid(stavke_->shared_from_this());
    calculate_all_stav();
    const cursors::CursorPtr after = cursors::WorkAreas::current().get(alias);
    // The place follows the row number, not the key.
    const int count = after->recordCount();
    // With the pointer on row 5 and only 3 rows after the fetch, `min(5, 3)` lands on row 3. With
    // no rows the pointer is left alone. This follows the totals, so the place holds whatever they
    // did to the pointer.
    if (count > 0)
        after->go(std::min<qint64>(row, count));
    stavke_->Refresh();
    return 1;
}

void onetomany::calculate_all_stav() {
    if (calctotal && footer_)
        footer_->calctotal();
}

// Recording happens only while `headerStates_` is empty. A second recording during browsing would
// find the controls disabled and lose their real state. A control that was disabled when recorded
// therefore stays disabled in an entry as well. The list is 0-based, so the loop from 1 starts at
// the second page and `pages[0]` is the header list.
void onetomany::readonly_page(bool ronlydn) {
    if (olderEntries_)
        return readOnlyPages(*headerPages_, ronlydn);
    const std::vector<Page*> pages = headerPages_->pages();
    if (ronlydn && headerStates_.empty())
        for (std::size_t page = 1; page < pages.size(); ++page)
            for (Control* control : pages[page]->controls())
                headerStates_.emplace_back(control, control->isEnabled());
    for (const auto& [control, enabled] : headerStates_)
        control->setEnabled(ronlydn ? false : enabled);
    pages[0]->setEnabled(ronlydn);
    if (ronlydn)
        pages[0]->Refresh();
}

zebcontainer& onetomany::unos_stavke() const {
    if (!entry_)
        throw Error(errors::unknownMember, "Objekt " + name() + " nema člana unos_stavke.");
    return *entry_;
}

// The member is created once under its name and attached again on later calls; `refresh_stavke`
// finds the lines' enhancement by that same name.
void onetomany::serve(const QString& name, Grid& grid) {
    if (!member(name))
        addMember(name, constructObject("gridenhancement"));
    member(name)->call("attach", grid.asValue());
}

// Keys and the master operations

void onetomany::KeyPress(int code, int state) {
    if (entryOpen()) {
        if (code == keys::escape) {
            preventDefault();
            if (!entry_ || !entry_->isVisible())
                cancelHeader();
            else if (linePair_)
                linePair_->member("odustajem")->call("Click");
            else
                cancelLine();
        }
        return;
    }
    if (code == keys::escape) {
        preventDefault();
        call("izlaz");
        return;
    }
    if (state != ctrl)
        return;
    const char* button = code == ctrlN   ? "add"
                         : code == ctrlI ? "edit"
                         : code == ctrlB ? "delete"
                         : code == ctrlP ? "print"
                                         : nullptr;
    if (code == ctrlC) {
        preventDefault();
        call("copytoclipboard");
    } else if (button) {
        preventDefault();
        press(*toolStav_, button);
    }
}

// The filter can leave another header current, so the lines are fetched for it.
void onetomany::filter() {
    matform::filter();
    refresh_stavke();
}

void onetomany::getarhiva(const QString& carhsqlupit) {
    matform::getarhiva(carhsqlupit);
    // The switch moves the header pointer by code, which no row change of the list reports.
    if (fetchOnHeaderMove_)
        refresh_stavke();
}

// No separate flag is kept: an entry is open exactly while the lines bar is hidden. Hiding that
// bar for another reason would stop the fetch on header moves and turn Esc into a cancel.
bool onetomany::entryOpen() const {
    return !toolStav_->isVisible();
}

void onetomany::showBars(bool shown) {
    toolZag_->setVisible(shown);
    toolStav_->setVisible(shown);
}

// `named` is an expression that should yield a control. When it is blank or yields something else,
// the first control that `stool_` finds under `location` gets the focus.
void onetomany::focusFirst(const QString& location, const QString& named) {
    if (!named.trimmed().isEmpty())
        if (auto* control = dynamic_cast<Control*>(evaluate(named).object().get()))
            return control->SetFocus();
    if (Control* first = stool_->firstOf(location))
        first->SetFocus();
}

// Lines

void onetomany::wireLinesBar() {
    toolStav_->member("add")->after("Click", [this] { afterLineBar(true); });
    toolStav_->member("edit")->after("Click", [this] { afterLineBar(false); });
    toolStav_->member("delete")->after("Click", [this] { refresh_stavke(); });
    toolStav_->member("delete")->overrideMethod("RightClick", [this](Object&, Arguments& arguments) -> Value {
        // Rows that are being deleted are not read back after their writes.
        datacursor* lines = datacursor::owning(toolStav_->ctable.trimmed());
        const bool rereads = lines && lines->lautorefresh;
        if (lines && !olderEntries_)
            lines->lautorefresh = false;
        const Value result = callInherited(arguments);
        if (lines)
            lines->lautorefresh = rereads;
        refresh_stavke();
        return result;
    });
}

// `saveLine` runs after the pair's own click, so the line has been handled by then. Cancel is
// replaced altogether, which leaves the revert to `cancelLine`.
void onetomany::wireLinePair() {
    linePair_->member("snimi")->after("Click", [this] { saveLine(); });
    linePair_->overrideMethod("beforsave", [this](Object&, Arguments&) -> Value {
        // The calculation comes first so that its results are part of the saved line; the line
        // cursor is selected after it, in case it selected another one.
        call("calculate_sta");
        cursors::WorkAreas::current().select(Name(toolStav_->ctable));
        return true;
    });
    linePair_->member("odustajem")->overrideMethod("Click", [this](Object&, Arguments&) -> Value {
        cancelLine();
        return true;
    });
}

// Older screens use the entry area even when an edit form is named; the others use it only when
// `ceditform` is blank.
void onetomany::afterLineBar(bool adding) {
    setOptionsVisible(false);
    if (toolStav_->ceditform.trimmed().isEmpty() || olderEntries_)
        return openLineEntry(adding);
    // The edit form has run.
    setOptionsVisible(true);
    calculate_all_stav();
}

void onetomany::openLineEntry(bool adding) {
    // The bar's own add or edit has run; a refused one leaves nothing to edit, and neither does an edit
    // without a current line, nor an older screen whose owner supplies no entry area.
    const cursors::CursorPtr lines = cursors::WorkAreas::current().find(toolStav_->ctable);
    if (!lines || toolStav_->refused() || lines->isPastLast() || !entry_)
        return setOptionsVisible(true);
    Refresh();
    // `saveLine` reads this flag to decide between offering the next new line and closing the
    // entry.
    toolStav_->appendmod = adding;
    showBars(false);
    headerPages_->setActivePage(2);
    // Keeps the user from moving to another header while a line of this one is open.
    headerPages_->setEnabled(false);
    entry_->setVisible(true);
    if (linePair_)
        linePair_->setVisible(true);
    // The list ends where the entry area begins, less the footer. With the area at 150 and the
    // list at 4, that leaves 146, or 126 with a footer 20 high.
    stavke_->setHeight(entry_->top() - stavke_->top() - (footer_ ? footer_->height() : 0));
    stavke_->setEnabled(false);
    entry_->Refresh();
    focusFirst("Pageframe_sta.Page1.unos_stavke", adding ? toolStav_->addsetfocus : toolStav_->editsetfocus);
}

// In adding mode each save appends another line and opens the entry again, so a series of new
// lines ends with a cancel that drops the last, unsaved one. After an edit, `cancelLine` only
// closes the entry, as nothing is left to revert.
void onetomany::saveLine() {
    // The pair has written or reverted the line.
    refresh_stavke();
    if (toolStav_->appendmod) {
        cursors::WorkAreas::current().select(Name(toolStav_->ctable));
        toolStav_->call("recordadd");
        openLineEntry(true);
    } else {
        cancelLine();
    }
}

// The revert comes before the fetch so that no buffered line is left when the rows are read again.
// The list is enabled before it is given the focus, since a disabled control cannot take it.
void onetomany::cancelLine() {
    if (const cursors::CursorPtr lines = cursors::WorkAreas::current().find(toolStav_->ctable))
        lines->revert(true);
    showBars(true);
    toolStav_->appendmod = false;
    if (entry_)
        entry_->setVisible(false);
    stavke_->setHeight(fullLinesHeight_);
    stavke_->setEnabled(true);
    headerPages_->setEnabled(true);
    setOptionsVisible(true);
    ClearKeyboarBuffer();
    refresh_stavke();
    stavke_->SetFocus();
}

// The header

void onetomany::wireHeaderBar() {
    toolZag_->member("add")->after("Click", [this] { openHeaderEntry(true); });
    toolZag_->member("edit")->after("Click", [this] { openHeaderEntry(false); });
    toolZag_->member("trazi")->overrideMethod("Click", [this](Object&, Arguments&) -> Value {
        filter();
        return true;
    });
    headerPair_->member("snimi")->after("Click", [this] { saveHeader(); });
    headerPair_->overrideMethod("beforsave", [this](Object&, Arguments&) -> Value {
        // The older screen saves whatever cursor is current.
        if (!olderEntries_)
            cursors::WorkAreas::current().select(Name(toolZag_->ctable));
        return true;
    });
    headerPair_->member("odustajem")->overrideMethod("Click", [this](Object&, Arguments&) -> Value {
        cancelHeader();
        return true;
    });
}

// With an edit form named, only the lines are fetched again, because that form has already done
// the entry. Otherwise the entry opens on page 2, and the final fetch shows the lines of the
// header now current.
void onetomany::openHeaderEntry(bool adding) {
    setOptionsVisible(false);
    if (!toolZag_->ceditform.trimmed().isEmpty()) {
        // The edit form has run.
        setOptionsVisible(true);
        if (olderEntries_)
            zaglavlj_->SetFocus();
    } else {
        const cursors::CursorPtr header = cursors::WorkAreas::current().find(toolZag_->ctable);
        if (!header || toolZag_->refused() || header->isPastLast())
            return setOptionsVisible(true);
        showBars(false);
        headerPair_->setVisible(true);
        headerPages_->setActivePage(2);
        // The lines bar's flag is borrowed for the header entry too; `saveHeader` and
        // `cancelHeader` clear it.
        toolStav_->appendmod = adding;
        // Must precede the number field below: it gives back the recorded states and would
        // overwrite what is set there.
        readonly_page(false);
        // The number of an existing document cannot be changed.
        if (auto* number = dynamic_cast<Control*>(headerPages_->page(2).member("brojdokset1"));
            number && !olderEntries_)
            number->setEnabled(adding);
        ClearKeyboarBuffer();
        focusFirst("Pageframe_zag.Page2", adding ? toolZag_->addsetfocus : toolZag_->editsetfocus);
    }
    refresh_stavke();
}

// Page 1 is disabled during the entry, so `readonly_page(true)` has to enable it before the list
// can take the focus. The bars return after that, so a row change reported meanwhile still counts
// as part of the entry and fetches nothing.
void onetomany::saveHeader() {
    readonly_page(true);
    headerPages_->setActivePage(1);
    zaglavlj_->SetFocus();
    showBars(true);
    headerPair_->setVisible(false);
    toolStav_->appendmod = false;
    // The older screen leaves the options hidden and the lines as they are.
    if (olderEntries_)
        return;
    setOptionsVisible(true);
    refresh_stavke();
}

// An older screen reverts the selected cursor, matching its save, while the others name the
// header's cursor. The lines are fetched after the revert because dropping a new header can make a
// different one current.
void onetomany::cancelHeader() {
    cursors::WorkAreas& areas = cursors::WorkAreas::current();
    if (const cursors::CursorPtr header =
            olderEntries_ ? areas.cursorIn(areas.selected()) : areas.find(toolZag_->ctable))
        header->revert(true);
    readonly_page(true);
    if (!olderEntries_)
        refresh_stavke();
    headerPages_->setActivePage(1);
    zaglavlj_->SetFocus();
    showBars(true);
    toolStav_->appendmod = false;
    if (!olderEntries_)
        setOptionsVisible(true);
    headerPair_->setVisible(false);
}

} // namespace kelo
