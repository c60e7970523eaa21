#include "kelo_class/matform/databrowser.h"

#include "platform/core/files.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/registration.h"
#include "platform/expr/session.h"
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

databrowser::databrowser() : Jgrid1(add<jgrid>("Jgrid1")), bar_(layOut(*this, Jgrid1)) {
    setCaption("Pregled podataka");
    alwaysOnTop = true;
    setWindowState(maximized);
}

zebcommandbutton& databrowser::addBarButton(const QString& name, const QString& caption,
                                            const QString& picture, const QString& method) {
    auto& button = commandButton(*this, *bar_, name, caption, [this, method] { call(method); });
    button.setPictureFile(picture);
    button.setToolTip(caption);
    return button;
}

bool databrowser::Init() {
    if (!zebform::Init())
        return false;
    if (hasDataBar()) {
        addBarButton("cmdprvi", "Prvi", "first", "prvi");
        addBarButton("cmdpredhodni", "Prethodni", "previous", "predhodni");
        addBarButton("cmdsljedeci", "Sljedeći", "next", "sljedeci");
        addBarButton("cmdzadnji", "Zadnji", "last", "zadnji");
        addBarButton("cmdkopiraj", "Kopiraj", "copy", "copytoclipboard");
        addBarButton("cmdizvoz", "Izvoz", "export", "exportdata");
        if (fileExists("c:\\qd"))
            addBarButton("cmdnoviizvjestaj", "Novi izvještaj", "report", "createreport");
        addBarButton("cmdizlaz", "Izlaz", "exit", "izlaz");
        datatoolbar = asValue().object();
    }
    bar_->addStretch(1);
    takeSnapshot();
    Jgrid1.cursortorecordset(ctable);
    Jgrid1.call("Init");
    setCaption(QString("Pregled podataka   Br. zapisa=%1").arg(Jgrid1.grid().rowCount()));
    Refresh();
    setWindowState(maximized);
    return true;
}

void databrowser::takeSnapshot() {
    WorkAreas& areas = WorkAreas::current();
    const cursors::CursorPtr shown = areas.get();
    const QString alias = shown->alias().key();
    // The same rows a second time under a name of their own, so that the first opening can close.
    const QString second = QString("tmp_browse_%1").arg(reinterpret_cast<quintptr>(this), 0, 16);
    areas.open(shown->table(), second, areas.lowestFree());
    areas.close(alias);
    sql::selectInto(alias, "SELECT * FROM " + second);
    areas.close(second);
    areas.select(alias);
    ctable = alias;
}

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
    WorkAreas::current().get()->goTop();
    const ObjectPtr export_ = createObject("_outputcomand");
    export_->set("sourcefile", ctable);
    export_->call("Click");
}

reportbrowser::reportbrowser() {
    auto& query = commandButton(*this, bar(), "cmdupit", "Upit", [this] {
        const Private form("othisform", asValue());
        execCommand(runprgcmd);
    });
    query.setPictureFile("report");
    commandButton(*this, bar(), "cmdizlazr", "Izlaz", [this] { Release(); });
}

bool reportbrowser::Init() {
    if (ctable.isEmpty())
        return zebform::Init();
    return databrowser::Init();
}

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
