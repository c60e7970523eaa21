/*
 * Replaces the current cursor by a snapshot under the same alias and shows it in a grid; the
 * report variants put buttons above the grid that run a command or close the form. Init depends on
 * its order: the base screen first, then the toolbar, then the snapshot, whose alias the grid
 * loads. The moves go to the grid first and then set the record pointer of the snapshot, so that
 * code reading the cursor finds the row shown as current.
 */
#include "kelo_class/matform/databrowser.h"

#include "kelo_class/zeb_base/controls.h"
#include "platform/core/files.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/registration.h"
#include "platform/expr/session.h"
#include "platform/expr/variables.h"
#include "platform/script/script.h"
#include "platform/sql/local_sql.h"

#include <QBoxLayout>

namespace kelo {
namespace {

using cursors::WorkAreas;

/// A row of buttons above a grid that fills the rest of the form.
QBoxLayout* layOut(Form& form, jgrid& grid) {
    auto* layout = new QVBoxLayout(form.surface());
    layout->setContentsMargins(4, 4, 4, 4);
    auto* bar = new QHBoxLayout;
    layout->addLayout(bar);
    layout->addWidget(grid.widget(), 1);
    return bar;
}

zebcommandbutton& commandButton(Object& owner, QBoxLayout& bar, const QString& name, const QString& caption,
                                std::function<void()> click) {
    auto& button = owner.add<zebcommandbutton>(name);
    button.setCaption(caption);
    button.after("Click", std::move(click));
    bar.addWidget(button.widget());
    return button;
}

} // namespace

// The layout needs the finished grid, so Jgrid1 has to stay declared before bar_: members are
// initialised in the order of their declaration.
databrowser::databrowser() : Jgrid1(add<jgrid>("Jgrid1")), bar_(layOut(*this, Jgrid1)) {
    setCaption("Pregled podataka");
    windowType = 0; // modeless
    alwaysOnTop = true;
    setWindowState(maximized);
    // The main-grid setting keeps naming "grid1", which the browser lacks: no grid enhancement is attached.
}

bool databrowser::Init() {
    // A refusal by the base class ends Init before the toolbar or the cursor has been touched.
    if (!matform::Init({}, {}, {}, {}, {}))
        return false;
    replaceToolbar();
    takeSnapshot();
    Jgrid1.cursortorecordset(ctable);
    Jgrid1.call("Init");
    setCaption(QString("Pregled podataka   Br. zapisa=%1").arg(Jgrid1.grid().rowCount()));
    Refresh();
    setWindowState(maximized);
    return true;
}

void databrowser::replaceToolbar() {
    // A toolbar of the application's serves the browser as it is; one of the screen's own gets its buttons.
    if (!datatoolbar.isObject())
        return;
    datatoolbar.object()->release();
    const ObjectPtr toolbar = createObject("tbar");
    const auto show = [&](const char* button, bool shown) {
        // Each name passed in has to be a control of the toolbar; the cast to a reference throws
        // std::bad_cast for a member of another type.
        dynamic_cast<Control&>(*toolbar->member(button)).setVisible(shown);
    };
    for (const char* button : {"novi", "izmjena", "brisi", "inportdata"})
        show(button, false);
    show("exportdata", true);
    show("newreport", fileExists("c:\\qd"));
    // The old toolbar has been released, so each holder gets the new one: the screen's own
    // property, the variable otoolbar if it exists, and the command bar. Only a screen without a
    // command bar shows the toolbar itself.
    datatoolbar = toolbar;
    if (variables().exists("otoolbar"))
        variables().assign("otoolbar", toolbar);
    if (Object* mirror = member("commandbar"))
        mirror->set("MasterToolbar", toolbar);
    else
        toolbar->call("Show");
}

void databrowser::takeSnapshot() {
    WorkAreas& areas = WorkAreas::current();
    const cursors::CursorPtr shown = areas.get();
    const QString alias = shown->alias().key();
    // The same rows a second time under a name of their own, so that the first opening can close.
    const QString second = QString("tmp_browse_%1").arg(reinterpret_cast<quintptr>(this), 0, 16);
    areas.open(shown->table(), second, areas.lowestFree());
    // The alias has to be free before the query can create its result under it, and the query
    // still needs the table open, which the second opening provides. That one is closed once the
    // rows have been copied.
    areas.close(alias);
    sql::selectInto(alias, "SELECT * FROM " + second);
    areas.close(second);
    areas.select(alias);
    ctable = alias;
}

// The grid counts from 0 and shows its rows in an order of its own, while records count from 1.
// With the order 2, 0, 1 and the grid at position 0, the row is 2 and the cursor goes to record 3.
// A negative position means that no row is current, and the pointer stays where it is.
void databrowser::followGrid() {
    const data_grid::DataGrid& grid = Jgrid1.grid();
    if (const int position = grid.currentPosition(); position >= 0)
        WorkAreas::current().get(ctable)->go(grid.model().order()[position] + 1);
}

void databrowser::prvi() {
    Jgrid1.prvi();
    followGrid();
}

void databrowser::predhodni() {
    Jgrid1.predhodni();
    followGrid();
}

void databrowser::sljedeci() {
    Jgrid1.sljedeci();
    followGrid();
}

void databrowser::zadnji() {
    Jgrid1.zadnji();
    followGrid();
}

void databrowser::copytoclipboard(const Value&) {
    Jgrid1.copytoclip();
}

void databrowser::exportdata() {
    WorkAreas::current().select(ctable);
    // The pointer follows the grid's moves and may stand anywhere, so it is put on the first row
    // before the export starts.
    WorkAreas::current().get()->goTop();
    const ObjectPtr export_ = createObject("_outputcomand");
    export_->set("sourcefile", ctable);
    export_->call("Click");
}

reportbrowser::reportbrowser() {
    addtoolbar = false;
    auto& query = commandButton(*this, bar(), "cmdupit", "Upit", [this] {
        // The variable lives as long as this handler's scope, so it is gone again once the command
        // has returned.
        const Private form("othisform", asValue());
        execCommand(runprgcmd);
    });
    query.setPictureFile("report");
    commandButton(*this, bar(), "cmdizlazr", "Izlaz", [this] { Release(); });
    bar().addStretch(1);
}

bool reportbrowser::Init() {
    // Without an alias this goes straight to the plain form's Init, past the master screen, the
    // toolbar and the snapshot, and the grid is not loaded. When it is set, takeSnapshot still
    // copies the current work area and overwrites ctable with its alias.
    if (ctable.isEmpty())
        return zebform::Init();
    return databrowser::Init();
}

// Unlike reportbrowser it takes no snapshot, does not load its grid and runs the command without
// setting othisform.
reportbrowser1::reportbrowser1() : Jgrid1(add<jgrid>("Jgrid1")) {
    setWindowState(maximized);
    QBoxLayout& bar = *layOut(*this, Jgrid1);
    commandButton(*this, bar, "cmdupit", "Upit", [this] { execCommand(runprgcmd); });
    commandButton(*this, bar, "cmdizlaz", "Izlaz", [this] { Release(); });
    bar.addStretch(1);
}

KELO_CLASS(databrowser);
KELO_CLASS(reportbrowser);
KELO_CLASS(reportbrowser1);

} // namespace kelo
