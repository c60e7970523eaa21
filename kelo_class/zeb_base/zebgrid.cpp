/*
 * Gives list grids their look, a shortcut menu and the actions behind it. The menu is built from a
 * cell, whose column gives the caption and whose grid runs the actions. Filter, search and sorting
 * are handed to objects created by name, after which the grid is refreshed. `save_grid_status` and
 * `restore_grid_status` belong together, as the second reads what the first has parked in the grid
 * and its columns.
 */
#include "kelo_class/zeb_base/zebgrid.h"

#include "platform/core/code_page.h"
#include "platform/core/files.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/registration.h"
#include "platform/expr/registry.h"
#include "platform/host/shell.h"
#include "platform/sql/local_sql.h"
#include "platform/tables/table.h"
#include "platform/ui/controls/bound_control.h"
#include "platform/ui/cursor_clipboard.h"
#include "platform/ui/form.h"
#include "platform/ui/shortcut_menu.h"
#include "platform/ui/wait.h"
#include "procs/kelofunc/dialog.h"

namespace kelo {

KELO_CLASS(zebgrid);

namespace {

/// The column of a cell; error 11 for anything that is no cell of a column.
Column& columnOf(const ObjectPtr& cell) {
    auto* column = cell ? qobject_cast<Column*>(cell->owner()) : nullptr;
    if (!column)
        throw Error(errors::badArgument, "Objekt nije ćelija stupca grida.");
    return *column;
}

} // namespace

zebgrid::zebgrid() {
    setDeleteMark(false);
    setGridLines(3);
    highlightRowLineWidth = 0;
    setRowHeight(19);
    setHighlightStyle(2);
}

// The shortcut menu

// The actions are called by name, so that a screen's grid may override them.
std::vector<zebgrid::MenuEntry> zebgrid::menuFor(const ObjectPtr& cell) {
    const QString caption = columnOf(cell).header() ? columnOf(cell).header()->caption() : QString();
    const cursors::CursorPtr source = cursor();
    // Every row counts, also those that the filter or the deletion mark hides.
    const bool hasRows = source && source->recordCount() > 0;
    // The actions hold the cell by its pointer object but the grid only as `this`, so the grid
    // must outlive the menu.
    std::vector<MenuEntry> entries{
        {"Kopiraj u Clipboard", lcopy && hasRows,
         [this] { ui::copyCursorToClipboard(recordSource().trimmed()); }},
        {"\\-", true, {}},
        {"Filter", true, [this] { call("filter"); }},
        {"Traži", true, [this, cell] { call("find", cell); }},
    };
    if (lsort)
        entries.push_back({"Sortiraj po : " + caption, true, [this, cell] { call("setorder", cell); }});
    if (fileExists(zeb_base::gridCodeMarker))
        entries.push_back({"Genereira kod za grid", true, [this] { call("gengridcode", 0); }});
    // The entry is offered only when the grid's source has the field that `getkorisnik` reads; a
    // negative index means that it has none.
    if (source && source->findField("korisnik") >= 0)
        entries.push_back({"Korisnik je ?", true, [this] { call("getkorisnik"); }});
    return entries;
}

void zebgrid::gridmenu(const ObjectPtr& oObjName) {
    // The actions run on the grid of the cell.
    auto* owner = qobject_cast<zebgrid*>(columnOf(oObjName).grid());
    std::vector<MenuItem> items;
    // A cell in a grid of another class falls back to this grid. The entries are a temporary that
    // lives until the loop ends, so their actions can be moved out.
    for (MenuEntry& entry : (owner ? *owner : *this).menuFor(oObjName))
        items.push_back(
            {.caption = entry.caption, .action = std::move(entry.action), .enabled = entry.enabled});
    showShortcutMenu(items);
}

// Hand-offs to the search library

void zebgrid::filter() {
    if (const ObjectPtr dialog = createObject("filter"))
        dialog->call("Show");
    Refresh();
}

void zebgrid::find(const ObjectPtr& FindObjFocus) {
    // Comes before the dialog is created, so that a wrong argument throws without leaving a window
    // behind.
    const Column& column = columnOf(FindObjFocus);
    const ObjectPtr dialog = createObject("afind");
    if (!dialog)
        return;
    // The field name, the value and the focus object must be set before `Show`, so that the dialog
    // opens with them.
    dialog->get("findfildname").object()->set("Value", column.controlSource().toUpper());
    dialog->get("findvalue").object()->set("Value", FindObjFocus->get("Value"));
    dialog->set("focusobj", FindObjFocus);
    dialog->call("Show");
    Refresh();
}

void zebgrid::setorder(const ObjectPtr& SortObjFocus) {
    // Tested here as well as in the menu, because the method can be called directly.
    if (!lsort)
        return;
    Column& column = columnOf(SortObjFocus);
    auto* cell = qobject_cast<Control*>(SortObjFocus.get());
    // A cell without a form, or one that is no control, leaves the sort object with this grid.
    Object* holder = cell && cell->form() ? static_cast<Object*>(cell->form()) : this;
    // One sort object serves every grid of the form, for as long as the form lives.
    Object* sorter = holder->member("colvex");
    if (!sorter) {
        holder->addMember("colvex", constructObject("colvex"));
        sorter = holder->member("colvex");
    }
    // The column is passed on to one of two methods of the sort object, chosen by `lsqlsort`.
    sorter->call(lsqlsort ? "colvexsql" : "colvex", column.asValue());
    Refresh();
}

// Parking the bindings

void zebgrid::save_grid_status() {
    // The name must be kept before the record source is emptied below. The control sources go into
    // the columns' `comment`, which overwrites any text there.
    AddProperty("cgRecordSource", recordSource());
    for (Column* column : columns())
        column->comment = column->controlSource();
    setRecordSource("");
}

void zebgrid::restore_grid_status() {
    // The record source comes back before the control sources that refer to it. Without a saved
    // name only a message appears, and the columns still take their comments.
    if (hasProperty("cgRecordSource"))
        setRecordSource(get("cgRecordSource").text());
    else
        waitMessage("this.cgRecordSource ... nije definiran !");
    for (Column* column : columns())
        column->setControlSource(column->comment);
    Refresh();
}

// Who entered the row

void zebgrid::getkorisnik() {
    const cursors::CursorPtr selected = cursors::cursorOf();
    const Value stored = selected->value(selected->field("korisnik"));
    // Refers to the text inside `stored`, which must stay in scope as long as `user` is used.
    const QString& user = stored.text();
    // A "#" marks the name of a device instead of a user's code, so there is no number to look up.
    if (user.contains('#')) {
        dialog("Korisnik je uređaj " + user + " kod unosa nije vodila evidencija korisnika !", "Poruka");
        return;
    }
    // The user table is read directly, not through the data-access procedures; no work area changes.
    const tables::TablePtr found = sql::select("SELECT prezime, ime FROM q5dataset!q5kor WHERE sifrak = ?",
                                               {Decimal::parseLeading(user.trimmed()).truncated()});
    // The text was searched for as a whole number: "17 " looks for 17. Without a row the user sees
    // the stored code itself.
    if (found->recordCount() == 0) {
        dialog("Korisnik je '" + user + "' ili se kod unosa nije vodila evidencija korisnika !", "Poruka");
        return;
    }
    const QByteArray row = found->record(1);
    // Fields count from 0 in the order of the select list: 0 is `prezime`, 1 is `ime`. The lambda
    // reads from `row` by reference.
    const auto text = [&](int field) {
        return found->layout().read(row.constData(), field, found.get()).text();
    };
    dialog("Korisnik je " + text(0).trimmed() + ' ' + text(1).trimmed(), "Poruka");
}

// The developer code tool

QString zebgrid::columnList() const {
    QString list;
    // Goes by the names column1 to column100. A gap in the numbers is skipped and does not end the
    // list; a column with any other name is left out.
    for (int number = 1; number <= 100; ++number) {
        const auto* column = qobject_cast<Column*>(member(QString("column%1").arg(number)));
        if (!column)
            continue;
        const QString caption = column->header() ? column->header()->caption() : QString();
        list +=
            "   " + column->controlSource() + '#' + caption + '#' + QString::number(column->width()) + ";\r";
    }
    // Takes the semicolon and the carriage return off the last entry; an empty list stays empty.
    list.chop(2);
    return list;
}

// With 0 it asks the user, writes the file and returns an empty text, but only where the marker
// file exists. Any other number returns the column list on one line, with no marker, question or
// file.
QString zebgrid::gengridcode(int ngentxt) {
    if (ngentxt == 0 && !fileExists(zeb_base::gridCodeMarker))
        return {};
    QString columns = columnList();
    if (ngentxt != 0)
        return columns.replace('\r', ' ').replace('\n', ' ');
    // The second button, "Ne", strips the alias: with the record source "kupci", "kupci.naziv"
    // becomes "naziv". The match is case-sensitive and runs over the whole list, captions
    // included.
    if (dialog("Dodati Alias na kolone", "Poruka", {"Da", "Ne"}) == 2)
        columns.remove(recordSource() + '.', Qt::CaseSensitive);
    writeGridCode(columns);
    return {};
}

/// The block for the creation method of a list grid, in the script syntax of the screens.
void zebgrid::writeGridCode(QString columns) {
    const QStringList lines{
        "*!GSG_V1.0_START Grid Source Generator",
        "THIS.cRecordSource = \"" + recordSource() + "\"",
        "TEXT TO THIS.cInitGridString NOSHOW",
        columns,
        "ENDTEXT",
        "DODEFAULT()",
        "*!GSG_V1.0_END",
    };
    // The lines are joined by carriage returns, as in the column list, and stored in code page
    // 1250. The file must be written before the editor opens it.
    writeFile(zeb_base::gridCodeFile, to1250(lines.join('\r')));
    startTextEditor(zeb_base::gridCodeFile);
}

void zebgrid::RightClick() {
    // Called by name, so that a derived grid's version runs. Without the marker file it returns at
    // once and the click does nothing.
    call("gengridcode", 0);
}

} // namespace kelo
