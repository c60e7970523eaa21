/*
 * Gives one grid sorting, value filters, a header menu, named templates and remembered column
 * settings. The column filters are held as pairs of source and literal beside the filter that the
 * cursor had when the grid was first attached; applyFilters rebuilds the cursor's filter from
 * both. Sorting goes through a colvex object that the form holds and ends in applyFilters too.
 * Header clicks, the menu and the templates all go through these same methods. The other methods
 * need attach to have run; it also reads the settings that Destroy writes.
 */
#include "kelo_class/matform/grid_enhancement.h"

#include "platform/core/array.h"
#include "platform/cursors/cursor.h"
#include "platform/expr/error_handling.h"
#include "platform/expr/registration.h"
#include "platform/expr/registry.h"
#include "platform/expr/session.h"
#include "platform/expr/variables.h"
#include "platform/ui/grid/column.h"
#include "platform/ui/grid/grid.h"
#include "platform/ui/shortcut_menu.h"
#include "procs/kelofunc/input_box.h"

#include <QDir>
#include <QHeaderView>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTableView>

namespace kelo {

KELO_CLASS(gridenhancement);

namespace {

/// A literal of the column's value in the filter language, or nothing for a value that has none.
std::optional<QString> literalOf(const Value& value) {
    // Takes the first pair of delimiters of which neither character occurs in the text: abc
    // becomes "abc", and 5" cijev becomes '5" cijev'. A text that holds characters of all three
    // pairs gets no literal, so it cannot be filtered by.
    if (value.isText()) {
        const QString& text = value.text();
        for (const auto& [open, close] : {std::pair{'"', '"'}, {'\'', '\''}, {'[', ']'}})
            if (!text.contains(QChar(open)) && !text.contains(QChar(close)))
                return QChar(open) + text + QChar(close);
        return {};
    }
    if (value.isNumber())
        return value.number().toString();
    if (value.isLogical())
        return value.isTrue() ? QString(".T.") : QString(".F.");
    // The date is written year first, for example {^2024-03-09}, the form that isLiteral accepts
    // when a template is loaded.
    if (value.isDate())
        return "{^" + value.date().toString("yyyy-MM-dd") + "}";
    return {};
}

QString applicationName() {
    if (const Value* application = variables().find("aaplikacija"); application && application->isArray()) {
        // Elements count from 1, so an array of exactly five still has the name in its last place.
        // A shorter array or a blank name falls through to the default.
        Array& elements = *application->array();
        const QString name = elements.size() >= 5 ? elements.at(5).textOrEmpty().trimmed() : QString();
        if (!name.isEmpty())
            return name.toLower();
    }
    return "kelo";
}

/// Whether a template's text is a literal such as `literalOf` writes, so that a file edited by hand
/// cannot put an expression into the filter.
bool isLiteral(const QString& text) {
    // The whole text has to be one literal, and a quoted one may not contain its closing
    // delimiter. So "A1" passes while "A1" OR .T. does not. Numbers need digits before the dot and
    // take no exponent.
    static const QRegularExpression literal(
        R"re(^("[^"]*"|'[^']*'|\[[^\]]*\]|\{\^\d{4}-\d\d-\d\d\}|\.[TF]\.|-?\d+(\.\d+)?)$)re");
    return literal.match(text).hasMatch();
}

} // namespace

QString gridenhancement::preferencesFile() {
    // The name is worked out at each call, so the file follows the value that aaplikacija has at
    // that moment.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/kelo/grids/" +
           applicationName() + ".ini";
}

void gridenhancement::attach(Object* oGrid) {
    // The cast gives null both for a null argument and for an object of another type, so both end
    // in the error below.
    auto* grid = qobject_cast<Grid*>(oGrid);
    if (!grid)
        throw Error(errors::badArgument, "Dodatak tablici traži tablicu.");
    // Has to be taken before grid_ is overwritten. On a repeated attach the cursor's filter may
    // already contain the column filters; reading it as the base would leave them in place after
    // clearfilters.
    const bool again = grid == grid_;
    grid_ = grid;
    // Attached again after a rebuild, it serves the new columns; one that it serves already is not hooked
    // twice, or a click would sort it there and back.
    served_.removeAll(nullptr);
    for (Column* column : grid_->columns()) {
        if (served_.contains(column))
            continue;
        // The hook may run after its column has been destroyed in a rebuild; the guarded pointer
        // is null then, and the click does nothing.
        QPointer<Column> served = column;
        served_.append(served);
        column->header()->after("Click", [this, served] {
            if (served)
                sortby(served);
        });
    }
    for (int number = 1; number <= grid_->columnCount(); ++number) {
        QHeaderView* header = grid_->viewOf(number).horizontalHeader();
        // Columns shown in the same view share one header, which is to be listed and hooked once.
        if (!headers_.contains(header)) {
            headers_.append(header);
            header->viewport()->installEventFilter(this);
        }
    }
    // The cursor's own filter, without the column filters that this component has added to it.
    if (const cursors::CursorPtr rows = grid_->cursor(); rows && !again)
        baseFilter_ = rows->filter();
    restorePreferences();
}

QString gridenhancement::group() const {
    // Dots become slashes, which the settings file treats as nested groups: Form1.Grid1 is kept
    // under form1/grid1. Renaming the form or the grid therefore loses its stored settings.
    return grid_ ? grid_->objectPath().toLower().replace('.', '/') : QString();
}

Column* gridenhancement::columnNamed(const QString& name) const {
    if (grid_)
        for (Column* column : grid_->columns())
            if (column->name().compare(name, Qt::CaseInsensitive) == 0)
                return column;
    // Null also serves as the answer for a template whose column has left the grid; the callers
    // then skip the sort.
    return nullptr;
}

void gridenhancement::sortby(Object* oColumn) {
    auto* column = qobject_cast<Column*>(oColumn);
    Form* form = grid_ ? grid_->form() : nullptr;
    if (!column || !form)
        return;
    // The sorter is made on first use and kept by the form, so the sort and the column chooser in
    // the menu work with the same object.
    Object* sorter = form->member("colvex");
    if (!sorter) {
        form->addMember("colvex", constructObject("colvex"));
        sorter = form->member("colvex");
    }
    sorter->call("colvexsql", column->asValue());
    sortedColumn_ = column->name();
    // Puts the filters on the cursor again after the sort, moves it to the first row and repaints
    // the grid.
    applyFilters();
}

void gridenhancement::sortAs(Column& column, const QString& direction) {
    // The column sort turns the column's direction round; stand it on the other one first.
    column.tag = direction.compare("Down", Qt::CaseInsensitive) == 0 ? "Up" : "Down";
    sortby(&column);
}

void gridenhancement::filterby(Object* oColumn) {
    auto* column = qobject_cast<Column*>(oColumn);
    const cursors::CursorPtr rows = grid_ ? grid_->cursor() : nullptr;
    // Past the last row there is no value to filter by, and a column without a control source has
    // nothing to compare.
    if (!column || !rows || rows->isPastLast() || column->controlSource().isEmpty())
        return;
    // The expression is evaluated for the row on which the cursor stands, not for the header or
    // cell that was clicked.
    const Value value = evaluate(column->controlSource());
    const std::optional<QString> literal = literalOf(value);
    if (!literal)
        throw Error(errors::badArgument, "Po stupcu " + column->name() + " se ne može filtrirati.");
    // An earlier filter on the same source goes first. Two different values for one column, joined
    // by AND, would leave no rows.
    std::erase_if(filters_, [&](const ColumnFilter& f) { return f.source == column->controlSource(); });
    filters_.push_back({column->controlSource(), *literal});
    applyFilters();
}

void gridenhancement::clearfilters() {
    filters_.clear();
    applyFilters();
}

void gridenhancement::applyFilters() {
    const cursors::CursorPtr rows = grid_ ? grid_->cursor() : nullptr;
    if (!rows)
        return;
    QStringList parts;
    // The brackets keep an OR inside the cursor's own filter from mixing with the ANDs added here.
    // With the base a = 1 OR b = 2 and a column filter c == "X" the result is (a = 1 OR b = 2) AND
    // c == "X". Without a base and without column filters the text is empty.
    if (!baseFilter_.isEmpty())
        parts << "(" + baseFilter_ + ")";
    for (const ColumnFilter& f : filters_)
        parts << f.source + " == " + f.literal;
    rows->setFilter(parts.join(" AND "));
    // The row that was current may not pass the new filter.
    rows->goTop();
    grid_->Refresh();
}

void gridenhancement::savetemplate(const QString& cname) {
    QString name = cname.trimmed();
    if (name.isEmpty())
        name = rbInputBox("Naziv predloška :", "Spremi predložak", QString(20, ' ')).textOrEmpty().trimmed();
    // Reached with an empty name when the question was left blank as well; nothing is saved then.
    if (name.isEmpty() || !grid_)
        return;
    QSettings file(preferencesFile(), QSettings::IniFormat);
    file.beginGroup(group() + "/templates/" + name);
    // An empty key removes everything in the current group. Without this, saving over a template
    // that had a sort would keep the old sort when there is none now.
    file.remove("");
    if (Column* sorted = columnNamed(sortedColumn_)) {
        file.setValue("sort", sorted->name());
        // The tag holds the direction that the last sort left on the column, and sortAs takes it
        // in the same sense.
        file.setValue("direction", sorted->tag);
    }
    QStringList filters;
    // The tab parts the source from the literal. On loading, only the first tab counts, so tabs
    // inside a text value survive.
    for (const ColumnFilter& f : filters_)
        filters << f.source + "\t" + f.literal;
    file.setValue("filters", filters);
}

QStringList gridenhancement::templates() {
    QSettings file(preferencesFile(), QSettings::IniFormat);
    file.beginGroup(group() + "/templates");
    return file.childGroups();
}

bool gridenhancement::loadtemplate(const QString& cname) {
    // The name is compared exactly, case included, after the same trimming as on saving.
    if (!grid_ || !templates().contains(cname.trimmed()))
        return false;
    QSettings file(preferencesFile(), QSettings::IniFormat);
    file.beginGroup(group() + "/templates/" + cname.trimmed());
    // The present filters go before the file is read, so a template replaces them and does not add
    // to them. Entries that fail the check are dropped one by one while the rest still apply.
    filters_.clear();
    for (const QString& entry : file.value("filters").toStringList()) {
        const QString source = entry.section('\t', 0, 0);
        const QString literal = entry.section('\t', 1);
        // Only a column of the grid, compared with a literal of its own kind, comes back.
        const bool known = std::ranges::any_of(grid_->columns(), [&](Column* c) {
            return c->controlSource().compare(source, Qt::CaseInsensitive) == 0;
        });
        if (known && isLiteral(literal))
            filters_.push_back({source, literal});
    }
    // The sort applies the filters at its end, so they are applied directly only when the template
    // names no column of this grid.
    if (Column* sorted = columnNamed(file.value("sort").toString()))
        sortAs(*sorted, file.value("direction").toString());
    else
        applyFilters();
    return true;
}

void gridenhancement::savepreferences() {
    if (!grid_)
        return;
    QSettings file(preferencesFile(), QSettings::IniFormat);
    file.beginGroup(group() + "/columns");
    for (Column* column : grid_->columns()) {
        // Keyed by the column's name and not by its position, so settings stay with their column
        // when others are added or removed.
        file.setValue(column->name() + "/width", column->width());
        file.setValue(column->name() + "/visible", column->isVisible());
    }
    file.endGroup();
    // Written after the group is closed, so the key lies beside the columns and not among them:
    // form1/grid1/locked next to form1/grid1/columns.
    file.setValue(group() + "/locked", grid_->lockColumns());
}

// A key that the file lacks leaves the grid's own setting as it is, so a first start without a
// file changes nothing.
void gridenhancement::restorePreferences() {
    QSettings file(preferencesFile(), QSettings::IniFormat);
    if (const QVariant locked = file.value(group() + "/locked"); locked.isValid())
        grid_->setLockColumns(std::clamp(locked.toInt(), 0, grid_->columnCount()));
    file.beginGroup(group() + "/columns");
    for (Column* column : grid_->columns()) {
        // A width that cannot be read as a number converts to 0 and is ignored like a stored zero.
        if (const QVariant width = file.value(column->name() + "/width");
            width.isValid() && width.toInt() > 0)
            column->setWidth(width.toInt());
        if (const QVariant visible = file.value(column->name() + "/visible"); visible.isValid())
            column->setVisible(visible.toBool());
    }
}

void gridenhancement::headermenu(Object* oColumn) {
    auto* column = qobject_cast<Column*>(oColumn);
    if (!column || !grid_)
        return;
    // The menu entries hold a guarded pointer, because the column may be gone by the time one of
    // them is chosen.
    QPointer<Column> served = column;
    std::vector<MenuItem> items{
        {.caption = "Sortiraj po stupcu",
         .action =
             [this, served] {
                 if (served)
                     sortby(served);
             }},
        {.caption = "Filtriraj po vrijednosti",
         .action =
             [this, served] {
                 if (served)
                     filterby(served);
             }},
        {.caption = "Ukloni filtere", .action = [this] { clearfilters(); }, .enabled = !filters_.empty()},
        {.caption = "\\-"},
        {.caption = "Spremi predložak", .action = [this] { savetemplate(); }},
    };
    // The menu is built anew at each opening, so a template saved a moment ago is listed. Each
    // entry keeps its own copy of the name, since the loop variable does not outlive its turn.
    for (const QString& name : templates())
        items.push_back(
            {.caption = "Učitaj predložak " + name, .action = [this, name] { loadtemplate(name); }});
    items.push_back({.caption = "\\-"});
    items.push_back({.caption = "Odabir stupaca", .action = [this] {
                         Form* form = grid_ ? grid_->form() : nullptr;
                         Object* sorter = form ? form->member("colvex") : nullptr;
                         if (form && !sorter) {
                             form->addMember("colvex", constructObject("colvex"));
                             sorter = form->member("colvex");
                         }
                         if (sorter)
                             sorter->call("showmenu", grid_->asValue());
                         // Writes the choice of columns at once, without waiting for Destroy.
                         savepreferences();
                     }});
    items.push_back({.caption = "Izvoz u Excel", .action = [this] {
                         const ObjectPtr button = createObject("_outputcomand");
                         // Passes the grid's record source and a fixed file name, where the data
                         // browser's export sets no file name.
                         button->set("sourcefile", grid_->recordSource());
                         button->set("outputfile", "export_podataka.xls");
                         button->call("Click");
                     }});
    showShortcutMenu(items);
}

bool gridenhancement::eventFilter(QObject* watched, QEvent* event) {
    // A right click on a header opens its menu; the header hears of no press of the right button.
    if (event->type() != QEvent::MouseButtonRelease || !grid_)
        return false;
    auto& mouse = static_cast<QMouseEvent&>(*event);
    // The filter was installed on the header's viewport, so the header itself is the parent of the
    // watched object.
    auto* header = qobject_cast<QHeaderView*>(watched->parent());
    if (mouse.button() != Qt::RightButton || !header)
        return false;
    // The logical index stays with a column even when the headers have been moved about, so it can
    // index the grid's columns directly. It is -1 to the right of the last header.
    const int section = header->logicalIndexAt(mouse.position().toPoint());
    const std::vector<Column*> all = grid_->columns();
    if (section < 0 || section >= int(all.size()))
        return false;
    // The menu can lead to an error, for instance from filterby, and Qt does not support
    // exceptions that pass through its event delivery.
    guardEvent([&] { headermenu(all[section]); });
    // Consumes the release, so the header does not handle it as well.
    return true;
}

void gridenhancement::Destroy() {
    // Does nothing when the grid has been destroyed first, since the guarded pointer is null by
    // then.
    savepreferences();
}

} // namespace kelo
