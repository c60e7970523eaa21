/*
 * Runs the report builder: the caller sets tables, fields, join, fixed condition and report file,
 * and the user adds conditions, order and grouping. The first `Show` reads these properties to
 * fill the field list, so they must be set before it. `gaFieldandValue_` collects the fields of
 * the tables, and `getfields` copies those that `cfields` names into the editor's rows, whose
 * numbering the drag relies on. `run` builds one SELECT from both sides, runs it into a uniquely
 * named cursor, makes the report and closes that cursor.
 */
#include "kelo_class/trazi/sqlbilder.h"

#include "kelo_class/trazi/list_drag.h"
#include "platform/core/text.h"
#include "platform/core/workstation.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/registration.h"
#include "platform/sql/local_sql.h"
#include "platform/sql/sql_errors.h"
#include "platform/ui/message_box.h"
#include "platform/ui/report/report_form.h"
#include "platform/ui/wait.h"

#include <QGridLayout>
#include <QScopeGuard>

namespace kelo::trazi {
namespace {

constexpr int fieldWidth = 170;
constexpr int operatorWidth = 60;
constexpr int valueWidth = 170;
// `refuseRun` treats this like a file that was not found.
constexpr int reportDefinitionBroken = 2091;

/// The fields of a cursor as the builder offers them: named ALIAS.FIELD, captioned by the database.
void offerFields(cursors::Cursor& cursor, std::vector<OfferedField>& into) {
    const QString alias = cursor.alias().upper();
    for (const tables::Field& field : cursor.layout().fields()) {
        if (field.type == tables::FieldType::General)
            continue;
        // A field naziv of table kupci with the caption Naziv is shown as KUPCI.Naziv and named
        // KUPCI.NAZIV. The name has to be in upper case, because `namedFields` raises only the
        // wanted item before comparing.
        const QString caption = field.caption.isEmpty() ? upper(field.name) : field.caption;
        into.push_back({.row = {.caption = alias + "." + caption,
                                .type = static_cast<char>(field.type),
                                .name = alias + "." + upper(field.name)},
                        .alias = alias});
    }
}

/// How a table of `cfrom` is addressed: by its name, without a database prefix.
QString aliasOf(const QString& table) {
    const QString name = trimmed(table);
    // In "data!kupci" the mark is at 4, so the name starts at 5; without a mark `lastIndexOf`
    // gives -1 and the whole name is kept.
    return name.mid(name.lastIndexOf(u'!') + 1);
}

QStringList itemsOf(const ListBox& list) {
    QStringList items;
    for (int index = 1; index <= list.listCount(); ++index)
        items.append(list.List(index));
    return items;
}

// Errors that concern the statement as a whole. `refuseRun` closes the dialog on them instead of
// asking for another value.
bool isUnreadableStatement(int number) {
    using namespace errors;
    return number == syntax || number == unknownAlias || number == unknownColumn ||
           number == ambiguousColumn || number == badGrouping || number == badUnionOrder ||
           number == unionMismatch;
}

void errorBox(const QString& text) {
    messageBox(text, {.title = "Error", .icon = BoxIcon::Warning});
}

} // namespace

KELO_CLASS(sqlbilder);

// `editor_` is built from the three controls before it, so the class must declare them ahead of
// it: members are initialised in the order of declaration, not in the order written here.
sqlbilder::sqlbilder()
    : lstField_(add<zeblistbox>("lstField")), cmbOperator_(add<zebcombobox>("cmbOperator")),
      txtValue_(add<zebtextbox>("txtValue")), cmdAdd_(add<zebcommandbutton>("cmdAdd")),
      opgJoin_(add<zeboptiongroup>("opgJoin")), lstOrder_(add<zeblistbox>("lstOrder")),
      lstGroup_(add<zeblistbox>("lstGroup")), cmdgrpPrint_(add<zebcommandgroup>("cmdgrpPrint")),
      editor_(lstField_, cmbOperator_, txtValue_, findRefusals()) {
    setCaption("Report Builder");
    borderStyle = fixedDialog;

    setUpAdding(cmdAdd_, "\\<Add", editor_);
    setUpJoin(opgJoin_, "And", "Or");

    cmdgrpPrint_.setBorderStyle(0);
    cmdgrpPrint_.setButtonCount(3);
    cmdgrpPrint_.layout().setDirection(QBoxLayout::LeftToRight);
    const std::vector<std::tuple<QString, QString, std::function<void()>>> runs{
        {"\\<Print", "print", [this] { run(report::Destination::Printer); }},
        {"Pre\\<view", "report", [this] { run(report::Destination::Preview); }},
        {"\\<Close", "exit", [this] { call("Release"); }}};
    // Buttons are counted from 1 and `runs` from 0, so button 1 prints, 2 previews and 3 closes.
    for (int number = 1; number <= 3; ++number) {
        const auto& [caption, picture, act] = runs[number - 1];
        Button& button = cmdgrpPrint_.button(number);
        button.setCaption(caption);
        button.after("Click", act);
        if (auto* command = dynamic_cast<CommandButton*>(&button))
            command->setPictureFile(picture);
    }

    // A list that `buildFieldLists` has disabled needs no check in the callback, since `ListDrag`
    // passes over disabled targets.
    drag_ = std::make_unique<ListDrag>(lstField_, std::vector<ListBox*>{&lstOrder_, &lstGroup_},
                                       [this](ListBox& list, int row) { dropField(list, row); });
    arrange();
}

// Defaulted here, where `ListDrag` is a complete type, which destroying the owned object requires.
sqlbilder::~sqlbilder() = default;

void sqlbilder::arrange() {
    const auto button = [this](const QString& name, const QString& caption, std::function<void()> act) {
        auto& added = add<zebcommandbutton>(name);
        added.setCaption(caption);
        added.after("Click", std::move(act));
        return added.widget();
    };

    auto* grid = new QGridLayout(surface());
    QHBoxLayout* heads =
        conditionHeadings(lstField_, txtValue_, {fieldWidth, operatorWidth, valueWidth}, 240,
                          {{{"lblFields", "Fields"}, {"lblOp", "Op"}, {"lblValueHead", "Value"}}});
    grid->addLayout(heads, 0, 0, 1, 2);
    grid->addWidget(lstField_.widget(), 1, 0, 5, 2);
    grid->addWidget(addLabel("lblOperator", "Operator"), 6, 0);
    grid->addWidget(addLabel("lblValue", "Value"), 6, 1);
    grid->addWidget(cmbOperator_.widget(), 7, 0);
    grid->addWidget(txtValue_.widget(), 7, 1);
    auto* adding = new QHBoxLayout;
    adding->addWidget(opgJoin_.widget());
    adding->addStretch();
    adding->addWidget(cmdAdd_.widget());
    grid->addLayout(adding, 8, 0, 1, 2);

    // Each side takes three grid rows for heading, list and buttons: Order By fills 0 to 2 and
    // Group By 3 to 5. The button names made from `prefix` are looked up again in
    // `buildFieldLists`, so the two must agree.
    const auto side = [&](int row, const QString& prefix, const QString& caption, ListBox& list) {
        grid->addWidget(addLabel("lbl" + prefix, caption), row, 2, 1, 2);
        list.setMoverBars(true);
        list.widget()->setMinimumSize(170, 100);
        grid->addWidget(list.widget(), row + 1, 2, 1, 2);
        grid->addWidget(button("cmdClear" + prefix, "Clear", [this, &list] { clearChosen(list); }), row + 2,
                        2);
        grid->addWidget(button("cmdClearAll" + prefix, "Clear All", [&list] { list.Clear(); }), row + 2, 3);
    };
    side(0, "Order", "Order By", lstOrder_);
    side(3, "Group", "Group By", lstGroup_);
    grid->addWidget(cmdgrpPrint_.widget(), 9, 0, 1, 4, Qt::AlignRight);
    grid->setColumnStretch(1, 1);
}

void sqlbilder::Show(int style) {
    if (!built_) {
        // Set before building, so that showing the dialog again does not append the same fields a
        // second time.
        built_ = true;
        if (!buildFieldLists()) {
            call("Release");
            return;
        }
    }
    trazidialog::Show(style);
}

bool sqlbilder::buildFieldLists() {
    // An order or grouping fixed by the caller takes the place of the user's, so its list and both
    // clear buttons are switched off. `run` makes the same test for blank text when it chooses
    // between the two.
    const auto fix = [this](const QString& fixed, ListBox& list, const QString& suffix) {
        if (trimmed(fixed).isEmpty())
            return;
        list.setEnabled(false);
        member("cmdClear" + suffix)->set("Enabled", false);
        member("cmdClearAll" + suffix)->set("Enabled", false);
    };
    fix(corderby, lstOrder_, "Order");
    fix(cgroupby, lstGroup_, "Group");
    if (trimmed(cfrom).isEmpty()) {
        showWait("No table to select from");
        // Not a failure: the dialog still opens, with an empty field list, and `oktoprint` stops a
        // run later.
        return true;
    }

    cursors::WorkAreas& areas = cursors::WorkAreas::current();
    const cursors::SelectedArea remembered(areas.selected());
    for (const QString& table : cfrom.split(u',')) {
        cursors::CursorPtr cursor = areas.find(aliasOf(table));
        try {
            // A table that is already open under its alias is used as it stands; only the others
            // are opened here, by the full name with its database prefix.
            if (!cursor)
                cursor = areas.use(trimmed(table), {.area = 0});
        } catch (const Error& error) {
            if (error.number == errors::notFound)
                showWait("Table doesn't exit");
            else
                errorBox(error.message);
            // Makes `Show` release the dialog without showing it, even if earlier tables of the
            // list were read.
            return false;
        }
        areas.select(areas.areaOf(cursor->alias()));
        offerFields(*cursor, gaFieldandValue_);
    }
    // Comes after the loop over the tables, because an item may name a field of any of them. The
    // rows follow the order of `cfields`, and within "ALIAS.*" the order of the table's fields.
    for (const QString& item : QString(cfields).remove(u'\t').split(u','))
        getfields(item);
    return true;
}

void sqlbilder::getfields(const QString& item) {
    const std::vector<OfferedField> named = namedFields(gaFieldandValue_, item);
    if (named.empty())
        return;
    // `setConditions` replaces the whole list, so the rows of earlier items are copied first and
    // the new ones added behind them.
    std::vector<ConditionRow> rows = editor_.conditions().rows();
    for (const OfferedField& field : named)
        rows.push_back(field.row);
    editor_.setConditions(ConditionList(std::move(rows)));
}

void sqlbilder::dropField(ListBox& list, int row) {
    // Takes the qualified name and not the caption, because the list's items go into the statement
    // as they are. The dragged row counts from 1 and the conditions from 0, so row 3 is condition
    // row 2. A name that the list already holds is not added twice.
    const QString name = editor_.conditions().row(row - 1).name;
    if (name.isEmpty() || itemsOf(list).contains(name))
        return;
    list.AddItem(name);
}

void sqlbilder::clearChosen(ListBox& list) {
    // The list counts from 1, and 0 means that no item is chosen.
    if (list.listIndex() == 0)
        return showWait("Please select the item first");
    list.RemoveItem(list.listIndex());
}

bool sqlbilder::oktoprint() {
    const std::vector<std::pair<const QString*, QString>> needed{
        {&cfrom, "No Tables Specification, can not proceed"},
        {&cfields, "No Fields Specification, can not proceed"},
        {&creportfile, "No Report Specification, can not proceed"}};
    // Stops at the first blank property, so the user gets one message at a time, in the order
    // above.
    for (const auto& [property, message] : needed) {
        if (trimmed(*property).isEmpty()) {
            errorBox(message);
            return false;
        }
    }
    return true;
}

QString sqlbilder::buildwhere() {
    // The second button is "Or"; any other value joins the tests with AND. This choice affects the
    // user's tests alone, as `whereClause` joins the caller's parts with AND.
    const Join join = opgJoin_.value() == Value(2) ? Join::Any : Join::All;
    // The user's values are compared as they are stored.
    where_ = whereClause(cjoin, editor_.conditions().sqlCondition(join, true), cwhere);
    return where_.text;
}

// The list's order is the priority of the sort keys: KUPCI.GRAD above KUPCI.NAZIV gives
// "KUPCI.GRAD,KUPCI.NAZIV". An empty list gives an empty text, and the statement then has no
// "Order By".
QString sqlbilder::buildorder() {
    return itemsOf(lstOrder_).join(u',');
}

QString sqlbilder::buildgroup() {
    return itemsOf(lstGroup_).join(u',');
}

void sqlbilder::run(report::Destination destination) {
    if (!oktoprint())
        return;
    bool closes = false;
    try {
        buildwhere();
        const ReportQuery query{.from = cfrom,
                                .fields = cfields,
                                .where = where_,
                                .groupBy = trimmed(cgroupby).isEmpty() ? buildgroup() : cgroupby,
                                .orderBy = trimmed(corderby).isEmpty() ? buildorder() : corderby};
        cursors::WorkAreas& areas = cursors::WorkAreas::current();
        const cursors::SelectedArea remembered(areas.selected());
        const QString result = uniqueName();
        sql::execute(selectStatement(query, result), where_.values);
        // Created only after the query has succeeded, so there is a cursor to close. It also runs
        // when the report throws, and before `remembered` goes, since locals are destroyed in
        // reverse order.
        const auto closeResult = qScopeGuard([&] { areas.close(Name(result)); });
        if (destination == report::Destination::Printer) {
            showWait("Printing...");
            report::reportForm(creportfile, destination);
            showWait("Print job sent");
        } else {
            report::reportForm(creportfile, destination);
        }
    } catch (const Error& error) {
        closes = refuseRun(error);
    }
    // Left until the try block has ended, so the result cursor is closed before the dialog is
    // released. After a report that succeeded the dialog stays open for another run.
    if (closes)
        call("Release");
}

// Tells the user why the run failed and returns whether the dialog should close. It stays open
// only for errors outside the first two groups, which are put down to a typed value, and the focus
// then goes to the value box.
bool sqlbilder::refuseRun(const Error& error) {
    if (error.number == errors::notFound || error.number == reportDefinitionBroken) {
        errorBox("Invalid file name, can not execute");
        return true;
    }
    if (isUnreadableStatement(error.number)) {
        errorBox("Invalid SQL statement, can not execute");
        return true;
    }
    errorBox("You might have entered an invalid value or operator for this field, please re-enter");
    txtValue_.SetFocus();
    return false;
}

} // namespace kelo::trazi
