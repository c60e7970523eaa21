/*
 * Wraps a data grid in a container with a row of buttons and a shortcut menu, which both start the
 * wrapper's methods by name. Init settles the names of the layout files and applies the column
 * set-up from jgridinitstring; cursortorecordset or requery then brings the rows. Destroy saves
 * the layout, unless nosavesetting forbids it. Columns and rows count from 0 inside the grid,
 * while getkeyorindex counts columns from 1 for its callers.
 */
#include "kelo_class/jgrid/jgrid.h"

#include "kelo_class/jgrid/column_setup.h"
#include "kelo_class/jgrid/jpreview.h"
#include "kelo_class/jgrid/jsvojstva.h"
#include "platform/core/code_page.h"
#include "platform/core/files.h"
#include "platform/core/format.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/registration.h"
#include "platform/expr/session.h"
#include "platform/host/shell.h"
#include "platform/script/script.h"
#include "platform/ui/data_grid/snapshot.h"
#include "platform/ui/message_box.h"
#include "platform/ui/shortcut_menu.h"
#include "platform/ui/wait.h"
#include "procs/kelofunc/dialect.h"
#include "procs/kelofunc/dialog.h"
#include "procs/kelofunc/input_box.h"
#include "procs/kelofunc/user_folder.h"
#include "procs/kelofunc/version_block.h"

#include <QBoxLayout>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>

namespace kelo {
namespace {

using data_grid::Aggregate;

// The mere presence of this file adds the code item to the menu and makes genjgridcode write its
// text to disk and open it.
constexpr const char* gridToolMarker = "c:\\qdgrid.txt";

/// The rows that the grid shows, for owners that ask the recordset how many there are.
class GridRecordset : public Object {
    Q_OBJECT
    Q_PROPERTY(int RecordCount MEMBER recordCount)

public:
    int recordCount = 0;
};

} // namespace

jgrid::jgrid() : grid_(add<DataGridControl>("ogrid")) {
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins({});
    buttons->setSpacing(2);
    auto* layout = new QVBoxLayout(surface());
    layout->setContentsMargins({});
    layout->setSpacing(2);
    layout->addLayout(buttons);
    layout->addWidget(grid_.widget(), 1);
    // Returns the button so that a caller can attach more to it, as cmdprint does with its right
    // click.
    const auto button = [&](const QString& name, const QString& caption, const QString& picture,
                            const QString& tip, const std::function<void()>& click) -> zebcommandbutton& {
        auto& made = add<zebcommandbutton>(name);
        made.setCaption(caption);
        if (!picture.isEmpty())
            made.setPictureFile(picture);
        made.setToolTip(tip);
        made.after("Click", click);
        buttons->addWidget(made.widget());
        return made;
    };
    button("cmdsave", "S ...", {}, "Spremi podatke o tabeli", [this] { call("savesetting"); });
    button("cmdreset", "R ...", {}, "Resetiraj podatke o tabeli", [this] {
        call("resetsetting");
        jgridinitstring.clear();
        // Set before the form is released: otherwise Destroy would call savesetting and write the
        // layout file again just after the reset.
        nosavesetting = true;
        if (Form* holder = form())
            holder->Release();
    });
    button("cmdprint", "", "print", "Ispis / Desna tipka miša za ispis odabranih zapisa", [this] {
        call("print", false);
    }).after("RightClick", [this] { call("print", true); });
    button("cmdsvojstva", "", "options", "Svojstva tabele", [this] { call("svojstva"); });
    button("cmdexpand", "+ /...", {}, "Raširi sve grupe", [this] { grid().expandAll(); });
    button("cmdcollapse", "- /...", {}, "Skupi sve grupe", [this] { grid().collapseAll(); });
    button("cmdtrazi", "", "find", "Traži", [this] { call("trazi"); });
    buttons->addStretch(1);

    grid().mouseReleased = [this](int button, Qt::KeyboardModifiers, QPoint) {
        if (button == 2)
            call("gridmenu", asValue());
    };
}

QString jgrid::layoutName() {
    // The grid's object path is part of the name, so two grids under the same internalName() keep
    // separate files.
    return GetUserAAplicationPath() + internalName() + "_" + grid_.objectPath();
}

bool jgrid::Init() {
    // Only blank names are filled in. A name given by the owner stays, also when resetsetting runs
    // Init again.
    if (layoutfname.trimmed().isEmpty())
        layoutfname = layoutName();
    if (prlayoutfname.trimmed().isEmpty())
        prlayoutfname = layoutName() + "_PR";
    // The grid always shows group footers with their totals and keeps its selection when it loses the focus.
    // Whole rows are selected, several at a time, since the selected rows are what the wrapper prints, copies
    // and joins in `selectedkey`.
    grid().setSelectionBehavior(QAbstractItemView::SelectRows);
    grid().setSelectionMode(QAbstractItemView::ExtendedSelection);
    if (!jgridinitstring.isEmpty())
        applySetup();
    return zebcontainer::Init();
}

void jgrid::applySetup() {
    data_grid::DataGrid& control = grid();
    // Columns with a key are hidden first, so that those which the set-up does not mention stay
    // hidden. Columns without a key are left as they are.
    for (int number = 0; number < control.columnCount(); ++number)
        if (!control.column(number).key.isEmpty())
            control.column(number).visible = false;
    for (const QString& entry : jgrid_setup::entriesOf(jgridinitstring)) {
        // genjgridcode ends each entry with ";" and a carriage return, so without this the next
        // entry's visibility field would begin with that character.
        const jgrid_setup::ColumnSetup setup = jgrid_setup::readEntry(RemoveChr13(entry));
        if (setup.key.trimmed().isEmpty())
            continue;
        // An entry for a key that this grid lacks is passed over, and the rest of the set-up still
        // applies.
        const int number = control.findColumn(setup.key);
        if (number < 0)
            continue;
        data_grid::GridColumn& column = control.column(number);
        column.visible = jgrid_setup::showsColumn(setup.visibility);
        column.caption = setup.caption;
        column.width = jgrid_setup::wholeNumber(setup.width);
        // A blank field keeps the column's own aggregate. A given one replaces it, and 0 or a code
        // from aggregateCount upwards means None.
        if (!setup.aggregate.trimmed().isEmpty()) {
            const int code = jgrid_setup::wholeNumber(setup.aggregate);
            column.aggregate =
                code > 0 && code < data_grid::aggregateCount ? Aggregate(code) : Aggregate::None;
        }
        column.totalPrefix = setup.prefix.trimmed();
        column.format = setup.format.trimmed();
        column.totalFormat = column.format;
    }
    // The test for the key stops a second such column when Init runs again.
    if (laddblankcol && getkeyorindex(QString(sortKeyColumn)).isNull())
        control.addColumn(QString(QChar(0xa4)), sortKeyColumn);
    control.applyColumns();
}

void jgrid::Destroy() {
    // Saved while the wrapper is still whole, before the base class takes it down.
    call("savesetting");
    zebcontainer::Destroy();
}

void jgrid::cursortorecordset(const QString& alias, const Value&) {
    cursors::Cursor& cursor = *cursors::WorkAreas::current().get(alias);
    grid().setRows(data_grid::snapshotOf(cursor));
    auto recordset = construct<GridRecordset>();
    // Counted from the grid itself, so setRows must have run before.
    recordset->recordCount = grid().rowCount();
    orecordset = recordset;
    grid_.SetFocus();
}

void jgrid::requery(const Value& cdataprovider, const Value& csqlstring) {
    // An argument that is not text leaves the stored value alone, so a call without texts repeats
    // the last query.
    if (cdataprovider.isText())
        dataprovider = cdataprovider.text();
    if (csqlstring.isText())
        csqlparserstring = csqlstring.text();
    grid().requery(dataprovider, csqlparserstring);
}

void jgrid::savesetting() {
    if (!nosavesetting && !layoutfname.isEmpty())
        grid().saveLayout(layoutfname);
}

void jgrid::restoresetting() {
    // A layout that cannot be read is passed over: the grid keeps its set-up.
    if (fileExists(layoutfname))
        grid().loadLayout(layoutfname);
}

void jgrid::resetsetting() {
    // The question comes only when there is a file, and 1 is the place of "Da" among the buttons.
    if (fileExists(layoutfname) && dialog("Obrisati datoteku " + layoutfname, "Poruka", {"Da", "Ne"}) == 1)
        removeFile(layoutfname);
    // Runs whatever the answer was, and applies jgridinitstring again if it is not empty.
    call("Init");
}

void jgrid::print(bool lSelected) {
    data_grid::DataGrid& control = grid();
    control.pageTexts.headers = {mergeText(chederstringc), mergeText(chederstringl),
                                 mergeText(chederstringr)};
    // The third footer stays empty here because beforePage fills it for each page.
    control.pageTexts.footers = {mergeText(cfooterstringc), mergeText(cfooterstringl), {}};
    // The callback is kept in the grid after print returns; the captured `control` refers to the
    // grid, not to a local. Page 2 of 5 gives "Str. 2 od 5".
    control.beforePage = [&control](int page, int pages) {
        control.pageTexts.footers[2] = QString("Str. %1 od %2").arg(page).arg(pages);
    };
    const auto form = construct<jpreviewform>();
    form->initialize();
    // The page texts must be set by now, as the printout is made from the same grid.
    form->preview().show(control.printout(lSelected));
    form->preview().ojgridform = this->form() ? this->form()->asValue().object() : nullptr;
    form->preview().lpselected = lSelected;
    form->Show();
}

void jgrid::copytoclip() {
    QGuiApplication::clipboard()->setText(grid().clipText());
}

void jgrid::selectall() {
    // The rows are all in the grid already, so there is nothing to load first.
    showWait("Markiram podatke .... ");
    grid().selectAllRows();
    clearWait();
}

QString jgrid::selectedkey(const QString& cpKey, const Value& cSeparator) {
    const QString separator = cSeparator.isText() ? cSeparator.text() : QString(";");
    const int column = grid().findColumn(cpKey);
    // An unknown column is an error, so an empty result can only mean that no selected row gave a
    // value.
    if (column < 0)
        throw Error(errors::badArgument, QString("Tabela nema kolonu %1.").arg(cpKey));
    QString joined;
    QString previous;
    bool appended = false;
    for (int position : grid().selectedPositions()) {
        // Texts go in double quotes with inner quotes doubled; other values are added as they are
        // displayed.
        const Value value = grid().valueAt(position, column);
        const QString text = value.isText()
                                 ? u'"' + QString(value.text()).replace(u'"', QStringLiteral("\"\"")) + u'"'
                             : value.isNull() ? QString(".NULL.")
                                              : displayText(value, settings());
        // Nulls are left out, and a value is skipped only when it equals the one just before it.
        // The texts A, A, null, A, B give "A";"A";"B", because the null between them makes the
        // third A count as new.
        if (!value.isNull() && text.trimmed() != previous.trimmed()) {
            joined += text + separator;
            appended = true;
        }
        previous = text;
    }
    // Takes off the last separator; with nothing appended there is none.
    if (appended)
        joined.chop(separator.size());
    return joined;
}

// Translates both ways: the number 1 gives the key of the grid's column 0, and that key gives 1
// again. Keys match without regard to case, and a number out of range or an unknown key gives
// null.
Value jgrid::getkeyorindex(const Value& pkeyorindex) {
    const data_grid::DataGrid& control = grid();
    if (pkeyorindex.isNumber()) {
        const int number = pkeyorindex.toInt();
        return number >= 1 && number <= control.columnCount() ? Value(control.column(number - 1).key)
                                                              : Value::null();
    }
    const QString key = pkeyorindex.textOrEmpty().toUpper();
    for (int number = 0; number < control.columnCount(); ++number)
        if (control.column(number).key.toUpper() == key)
            return number + 1;
    return Value::null();
}

void jgrid::trazi() {
    data_grid::DataGrid& control = grid();
    const int column = control.currentColumn();
    const int position = control.currentPosition();
    // With no current row, or a null in the cell, the box starts with an empty text.
    const Value current = position >= 0 ? control.valueAt(position, column) : Value(QString());
    const Value answer =
        rbInputBox("Traženi podatak ", "Upitnik ", current.isNull() ? Value(QString()) : current);
    const QString text = displayText(answer, settings());
    // An empty answer ends the search without a message.
    if (!text.isEmpty() && !control.findContaining(column, text))
        messageBox(" Traženi podatak ne postoji ! ");
    grid_.SetFocus();
}

void jgrid::prvi() {
    grid().moveTo(0);
}

void jgrid::predhodni() {
    // From row 0, or from a position of -1, this goes to row 0.
    grid().moveTo(std::max(grid().currentPosition() - 1, 0));
}

void jgrid::sljedeci() {
    // With 10 rows the last position is 9, and from there the pointer stays where it is.
    grid().moveTo(std::min(grid().currentPosition() + 1, grid().rowCount() - 1));
}

void jgrid::zadnji() {
    grid().moveTo(grid().rowCount() - 1);
}

void jgrid::gridmenu(const Value&) {
    std::vector<MenuItem> items{
        {.caption = "Označi sve", .action = [this] { call("selectall"); }},
        {.caption = "Kopiraj u Clipboard", .action = [this] { call("copytoclip"); }},
        MenuItem::separator(),
        {.caption = "Traži", .action = [this] { call("trazi"); }},
        {.caption = "Ispis", .action = [this] { call("print", false); }},
        {.caption = "Ispis samo označeno ...", .action = [this] { call("print", true); }},
        MenuItem::separator(),
        {.caption = "Svojstva", .action = [this] { call("svojstva"); }},
    };
    // Tested each time the menu opens, so adding or removing the file takes effect at once.
    if (fileExists(gridToolMarker))
        items.push_back({.caption = "Genereira kod za grid", .action = [this] { call("genjgridcode"); }});
    showShortcutMenu(items);
}

void jgrid::svojstva() {
    // When no object could be created, nothing is shown.
    if (const ObjectPtr dialog = createObject("jsvojstva", {asValue()}))
        dialog->call("Show");
}

QString jgrid::genjgridcode() {
    const data_grid::DataGrid& control = grid();
    QString code;
    for (int number = 0; number < control.columnCount(); ++number) {
        const data_grid::GridColumn& column = control.column(number);
        // Writes the form that applySetup reads, for example ".T.#naziv#Naziv#120#0# # ;" and a
        // carriage return. The blanks after %6 and %7 keep an empty prefix or format from
        // vanishing, since a run of separators counts as one; applySetup trims them off again.
        code += QString("%1#%2#%3#%4#%5#%6 #%7 ;\r")
                    .arg(column.visible ? ".T." : ".F.", column.key, column.caption)
                    .arg(column.width)
                    .arg(static_cast<int>(column.aggregate))
                    .arg(column.totalPrefix, column.format);
    }
    // Without the marker file the text is only returned.
    if (fileExists(gridToolMarker)) {
        writeFile("C:\\GSG.TXT", to1250(code));
        runAndWait("notepad C:\\GSG.TXT");
    }
    return code;
}

KELO_CLASS(jgrid);

} // namespace kelo

#include "jgrid.moc"
