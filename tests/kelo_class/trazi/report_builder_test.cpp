/*
 * Drives the report dialog as a user does, from choosing conditions, order and groups to the
 * printed page. A screen sets the tables, fields, join and report; the dialog lists the fields,
 * and its run builds a query from the fixed parts and the user's, then prints or previews the
 * result. Printing goes to a PDF in the sandbox, whose text the tests read back. The steps inside
 * the dialog are registered before Show(), which returns when the dialog is closed or could not
 * open. The clauses that guard an OR are also tested on their own, without a dialog.
 */
#include "kelo_class/trazi/report_query.h"
#include "kelo_class/trazi/sqlbilder.h"
#include "platform/core/files.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/registry.h"
#include "platform/script/script.h"
#include "platform/tables/container.h"
#include "platform/tables/table.h"
#include "platform/ui/controls/list_control.h"
#include "platform/ui/report/preview.h"
#include "platform/ui/report/printing.h"
#include "tests/support/screen_driver.h"

#include <QRegularExpression>
#include <QTest>
#include <QTreeView>

namespace kelo::trazi {
namespace {

using test::Shown;
using namespace tables;

/// A report of one line per row, the name and the amount, and a summary with the count and the sum.
void writeReport(const QString& path, const QString& nameField, const QString& amountField) {
    // The report is itself a table with one row per object, so a test can write one without a
    // designer. The name and amount fields are parameters, as they must match the columns of the
    // query that the test will run.
    const TablePtr table =
        Table::create(path, {{.name = "objtype", .type = FieldType::Numeric, .width = 2},
                             {.name = "objcode", .type = FieldType::Numeric, .width = 2},
                             {.name = "expr", .type = FieldType::Memo},
                             {.name = "vpos", .type = FieldType::Numeric, .width = 5},
                             {.name = "hpos", .type = FieldType::Numeric, .width = 5},
                             {.name = "height", .type = FieldType::Numeric, .width = 5},
                             {.name = "width", .type = FieldType::Numeric, .width = 5},
                             {.name = "offset", .type = FieldType::Numeric, .width = 1},
                             {.name = "picture", .type = FieldType::Character, .width = 20},
                             {.name = "totaltype", .type = FieldType::Numeric, .width = 1}});
    // One row of the report table, its members in the order of the columns above.
    struct Object {
        int objtype, objcode;
        QString expr;
        int vpos, hpos, height, width, offset;
        QString picture;
        int totaltype;
    };
    // The detail band is 0 to 8 mm, the summary 8 to 18.
    const std::vector<Object> objects{{1, 0, "", 0, 0, 0, 0, 0, "", 0},
                                      {9, 4, "", 0, 0, 8, 0, 0, "", 0},
                                      {9, 8, "", 0, 0, 10, 0, 0, "", 0},
                                      {8, 0, nameField, 1, 0, 5, 60, 0, "", 0},
                                      {8, 0, amountField, 1, 70, 5, 30, 1, "99,999.99", 0},
                                      {5, 0, "\"Ukupno:\"", 10, 0, 5, 30, 0, "", 0},
                                      {8, 0, amountField, 10, 40, 5, 20, 1, "", 1},
                                      {8, 0, amountField, 10, 70, 5, 30, 1, "99,999.99", 2}};
    // The position decides the band: objects at 1 print once per row, those at 10 fall in the
    // summary. The amount stands there twice, with total type 1 for the count and 2 for the sum,
    // which prints as "4 187,60" for four rows. The numbers below are column positions from 0 and
    // must follow the column list.
    for (const Object& o : objects)
        table->append({{0, o.objtype},
                       {1, o.objcode},
                       {2, o.expr},
                       {3, o.vpos},
                       {4, o.hpos},
                       {5, o.height},
                       {6, o.width},
                       {7, o.offset},
                       {8, o.picture},
                       {9, o.totaltype}});
}

// Gives each test two tables, a report on name and amount and a printer that writes to a file. The
// helpers address dialog controls by member name and count rows from 1.
class ReportBuilder : public test::ScreenTest {
protected:
    ReportBuilder() {
        // Customers belong to a database, which gives their name a caption; orders are a free table.
        tables::Container::create("prodaja")->createTable(
            "kupci", {{.name = "sifra", .width = 4},
                      {.name = "naziv", .width = 20, .caption = "Naziv kupca"},
                      {.name = "grad", .width = 15},
                      {.name = "slika", .type = FieldType::General}});
        // The tables are closed at the end, so the dialog has to open what it needs by itself. The
        // fourth customer's name has an apostrophe, which would break a query that put values in
        // quotes into its text.
        execScript(R"(OPEN DATABASE prodaja
            INSERT INTO kupci (sifra, naziv, grad) VALUES ('K1', 'Šime Čačić', 'Split')
            INSERT INTO kupci (sifra, naziv, grad) VALUES ('K2', 'Đuro Žagar', 'Zagreb')
            INSERT INTO kupci (sifra, naziv, grad) VALUES ('K3', 'Ana Horvat', 'Osijek')
            INSERT INTO kupci (sifra, naziv, grad) VALUES ('K4', "Ivo O'Brien", 'Rijeka')
            CREATE TABLE narudzbe (brnar N(4), sifra C(4), iznos N(10,2), datum D)
            INSERT INTO narudzbe VALUES (1, 'K1', 100.5, {^2024-03-01})
            INSERT INTO narudzbe VALUES (2, 'K2', 20, {^2024-03-02})
            INSERT INTO narudzbe VALUES (3, 'K1', 7.25, {^2024-03-05})
            INSERT INTO narudzbe VALUES (4, 'K3', 300, {^2024-03-07})
            INSERT INTO narudzbe VALUES (5, 'K2', 55.1, {^2024-03-09})
            INSERT INTO narudzbe VALUES (6, 'K4', 12, {^2024-03-10})
            CLOSE TABLES ALL
            CLOSE DATABASES)");
        writeReport("pregled.frx", "naziv", "iznos");
        // Sends the printing to a file that printedLines() can read and whose absence shows that
        // nothing was printed.
        report::currentPrinter().outputFile = sandbox.path("pregled.pdf");
    }

    /// A builder over customers and their orders, as a screen sets it up.
    static std::shared_ptr<sqlbilder> customersAndOrders() {
        // Made by its class name, as a program would, then cast to reach the properties. They must
        // be set before Show(), which reads them to fill the lists.
        auto dialog = std::dynamic_pointer_cast<sqlbilder>(createObject("sqlbilder"));
        dialog->cfrom = "kupci,narudzbe";
        dialog->cfields = "kupci.naziv,\tnarudzbe.*";
        dialog->cjoin = "kupci.sifra = narudzbe.sifra";
        dialog->creportfile = "pregled";
        return dialog;
    }

    // Registers the steps and then shows the dialog. The steps must end by closing it, or Show()
    // doesn't return; what follows open() sees the finished state.
    void open(sqlbilder& dialog, const std::function<void(sqlbilder&)>& steps) {
        user.whenShown([&](const Shown&) { steps(dialog); });
        dialog.Show();
    }

    // The casts are unchecked: the name must be that of a list whose widget is a tree view.
    static QTreeView& view(Form& dialog, const char* list) {
        return static_cast<QTreeView&>(*static_cast<Control&>(*dialog.member(list)).widget());
    }
    static QPoint rowPoint(QTreeView& view, int row) {
        return view.visualRect(view.model()->index(row - 1, 0)).center();
    }
    // Reads the first column of each row, the text that the list is known by.
    static QStringList items(Form& dialog, const char* list) {
        const auto& box = static_cast<const ListBox&>(*dialog.member(list));
        QStringList texts;
        for (int index = 1; index <= box.listCount(); ++index)
            texts.append(box.List(index));
        return texts;
    }
    // Joins field, operator and value of one row, for example "NARUDZBE.IZNOS|Between|20,100,5".
    static QString shownRow(Form& dialog, int row) {
        const auto& list = static_cast<const ListBox&>(*dialog.member("lstField"));
        return list.List(row, 1) + u'|' + list.List(row, 2) + u'|' + list.List(row, 3);
    }

    /// Holds the left button on the row of the field list, moves to the middle of the other list and lets
    /// go there. While the button is held, the list that it was pressed on gets the mouse's events.
    void drag(Form& dialog, int row, const char* target) {
        QWidget& fields = *view(dialog, "lstField").viewport();
        QWidget& onto = *view(dialog, target).viewport();
        const QPoint from = rowPoint(view(dialog, "lstField"), row);
        // The target point is expressed in the coordinates of the field list, and may lie outside
        // it, because the events are sent to that list.
        const QPoint over = fields.mapFromGlobal(onto.mapToGlobal(onto.rect().center()));
        QTest::mousePress(&fields, Qt::LeftButton, {}, from);
        // The first move is 12 pixels, more than Qt's default start distance of 10 for a drag, and
        // still near the row; the second goes to the target.
        QTest::mouseMove(&fields, from + QPoint(12, 4));
        QTest::mouseMove(&fields, over);
        QTest::mouseRelease(&fields, Qt::LeftButton, {}, over);
        user.settle();
    }

    // Enters a condition by keyboard after choosing the row with the mouse. It relies on the tab
    // order operator, value, Add, and checks that the focus has reached Add before the blank
    // presses it.
    void condition(Form& dialog, int row, const QString& op, const QString& value) {
        QTreeView& fields = view(dialog, "lstField");
        user.click(*fields.viewport(), rowPoint(fields, row));
        auto& operators = static_cast<ComboBox&>(*dialog.member("cmbOperator"));
        user.type("{Tab}");
        // At most eight steps, so an operator that the field's type doesn't offer ends in a failed
        // check and not in an endless loop.
        for (int step = 0; step < 8 && operators.displayValue() != op; ++step)
            user.type("{Down}");
        EXPECT_EQ(operators.displayValue(), op);
        user.type("{Tab}" + value + "{Tab}");
        EXPECT_EQ(user.focused(), "cmdAdd");
        user.type(" ");
    }

    /// The printed lines, each with its runs of blanks made one.
    QStringList printedLines() {
        // Needs the program pdftotext. The layout option keeps a printed line on one line of text,
        // with blanks between its columns, which are then reduced to one.
        return test::runProgram("pdftotext", {"-layout", sandbox.path("pregled.pdf"), "-"})
            .split(u'\n', Qt::SkipEmptyParts)
            .replaceInStrings(QRegularExpression(" +"), " ")
            .replaceInStrings(QRegularExpression("^ | $"), "")
            .filter(QRegularExpression("\\S"));
    }
};

TEST_F(ReportBuilder, DraggedOrderAndConditionsJoinedByOrPrintTheJoinedRows) {
    auto dialog = customersAndOrders();
    open(*dialog, [&](sqlbilder& builder) {
        EXPECT_EQ(builder.caption(), "Report Builder");
        // The picture field of customers is left out; the orders come whole.
        EXPECT_EQ(items(builder, "lstField"),
                  QStringList({"KUPCI.Naziv kupca", "NARUDZBE.BRNAR", "NARUDZBE.SIFRA", "NARUDZBE.IZNOS",
                               "NARUDZBE.DATUM"}));
        user.screenshot("report_builder");

        // The range is typed with a decimal point and a comma between the limits. The list shows
        // the decimals with a comma, so 100.5 reads 100,5.
        condition(builder, 4, "Between", "20,100.5");
        condition(builder, 1, "$", "Brien");
        EXPECT_EQ(shownRow(builder, 4), "NARUDZBE.IZNOS|Between|20,100,5");
        user.click("Or");
        // The field is shown by its caption in the field list but enters the order by its name,
        // KUPCI.NAZIV.
        drag(builder, 1, "lstOrder");
        drag(builder, 4, "lstOrder");
        // Dropping the same field again adds nothing, so four drags leave three items.
        drag(builder, 4, "lstOrder");
        drag(builder, 2, "lstOrder");
        EXPECT_EQ(items(builder, "lstOrder"),
                  QStringList({"KUPCI.NAZIV", "NARUDZBE.IZNOS", "NARUDZBE.BRNAR"}));
        user.screenshot("report_builder_order_list");
        // By the mover bars: the amount to the top, and the number up past the name.
        QTreeView& order = view(builder, "lstOrder");
        // Pressed on the second row, moved up in two steps and let go on the first: the amount
        // changes places with the name.
        QTest::mousePress(order.viewport(), Qt::LeftButton, {}, rowPoint(order, 2));
        QTest::mouseMove(order.viewport(), rowPoint(order, 2) - QPoint(0, 8));
        QTest::mouseMove(order.viewport(), rowPoint(order, 1));
        QTest::mouseRelease(order.viewport(), Qt::LeftButton, {}, rowPoint(order, 1));
        EXPECT_EQ(items(builder, "lstOrder"),
                  QStringList({"NARUDZBE.IZNOS", "KUPCI.NAZIV", "NARUDZBE.BRNAR"}));
        user.click(*order.viewport(), rowPoint(order, 3));
        user.type("{Ctrl+Up}");
        EXPECT_EQ(items(builder, "lstOrder"),
                  QStringList({"NARUDZBE.IZNOS", "NARUDZBE.BRNAR", "KUPCI.NAZIV"}));
        // The choice moves with the item, so pressing the key again would move the same one
        // further.
        EXPECT_EQ(builder.member("lstOrder")->get("ListIndex"), Value(2));
        // Removes the chosen number. The name is then second, and the next click and clear take it
        // away, leaving the amount as the one order.
        user.click(*static_cast<Control&>(*builder.member("cmdClearOrder")).widget());
        user.click(*order.viewport(), rowPoint(order, 2));
        user.click(*static_cast<Control&>(*builder.member("cmdClearOrder")).widget());
        EXPECT_EQ(items(builder, "lstOrder"), QStringList({"NARUDZBE.IZNOS"}));
        user.screenshot("report_builder_conditions");

        user.type("{Alt+P}");
        // The wait texts pile up over the whole test, so the last two are taken.
        EXPECT_EQ(user.waitTexts().mid(user.waitTexts().size() - 2),
                  QStringList({"Printing...", "Print job sent"}));
        EXPECT_TRUE(builder.isVisible());
        // The join stays outside the parentheses, so the user's OR can't let in rows that pair a
        // customer with another's order. The tests come in the order of the fields and not in that
        // of entry: the name was entered second and stands first, and its value comes first in
        // whereValues() too.
        EXPECT_EQ(builder.buildwhere(),
                  " WHERE kupci.sifra = narudzbe.sifra AND ((AT(?, KUPCI.NAZIV) > 0) OR "
                  "(NARUDZBE.IZNOS BETWEEN ? AND ?))");
        EXPECT_EQ(builder.whereValues(), (Arguments{Value("Brien"), Value(20), Value(100.5_d)}));
        user.click("Close");
    });
    // Orders 2, 5 and 1 lie between 20 and 100.50; order 6 is O'Brien's. 12 + 20 + 55.10 + 100.50.
    EXPECT_EQ(printedLines(), QStringList({"Ivo O'Brien 12,00", "Đuro Žagar 20,00", "Đuro Žagar 55,10",
                                           "Šime Čačić 100,50", "Ukupno: 4 187,60"}));
    EXPECT_FALSE(dialog->isVisible());
    // The tables stay open, and the result is gone.
    EXPECT_TRUE(cursors::WorkAreas::current().find("kupci"));
    // The two that remain are customers and orders.
    EXPECT_EQ(cursors::WorkAreas::current().cursors().size(), 2u);
}

TEST_F(ReportBuilder, AFixedGroupingDisablesItsListAndTheUsersOrderSortsTheGroups) {
    writeReport("zbroj.frx", "sifra", "ukupno");
    // As a screen's program sets it up: the selected area is the same again while the dialog shows.
    user.whenShown([&](const Shown& shown) {
        sqlbilder& builder = dynamic_cast<sqlbilder&>(*shown.form);
        // The script selects area 3 before it makes the dialog, and the dialog's own opening of
        // tables must not change that for the caller.
        EXPECT_EQ(cursors::WorkAreas::current().selected(), 3);
        // The expression of the select list is no field of the list.
        EXPECT_EQ(items(builder, "lstField"), QStringList({"NARUDZBE.SIFRA"}));
        EXPECT_FALSE(builder.member("lstGroup")->get("Enabled").logical());
        EXPECT_FALSE(builder.member("cmdClearAllGroup")->get("Enabled").logical());
        EXPECT_TRUE(builder.member("lstOrder")->get("Enabled").logical());
        // The group list is disabled because cgroupby fixes the grouping, so the drop is ignored.
        drag(builder, 1, "lstGroup");
        EXPECT_EQ(items(builder, "lstGroup"), QStringList());
        drag(builder, 1, "lstOrder");
        // A value that ends a condition of its own makes no difference to the fixed one's OR.
        condition(builder, 1, "<>", "K2");
        user.screenshot("report_builder_fixed_group");
        user.click("Print");
        user.click("Close");
    });
    // The dialog runs inside the last statement, so execScript() returns after it has closed and
    // the steps had to be registered above. The fixed condition needs its parentheses: read
    // without them, sifra <> 'K2' AND brnar = 1 OR brnar > 3 would let in order 5, which is K2's.
    execScript(R"(SET CLASSLIB TO trazi ADDITIVE
        SELECT 3
        loBuilder = CREATEOBJECT("sqlbilder")
        loBuilder.cfrom = "narudzbe"
        loBuilder.cfields = "narudzbe.sifra, SUM(narudzbe.iznos) AS ukupno"
        loBuilder.cgroupby = "narudzbe.sifra"
        loBuilder.cwhere = "narudzbe.brnar = 1 OR narudzbe.brnar > 3"
        loBuilder.creportfile = "zbroj"
        loBuilder.Show())");
    EXPECT_EQ(cursors::WorkAreas::current().selected(), 3);
    // Orders 1, 4, 5 and 6, without K2's: K1 100.50, K3 300, K4 12.
    EXPECT_EQ(printedLines(), QStringList({"K1 100,50", "K3 300,00", "K4 12,00", "Ukupno: 3 412,50"}));
}

TEST_F(ReportBuilder, PreviewShowsTheReportAndTheDialogStaysForTheNextRun) {
    auto dialog = customersAndOrders();
    dialog->corderby = "narudzbe.brnar";
    open(*dialog, [&](sqlbilder& builder) {
        // The order is fixed by corderby, so the user can't change it.
        EXPECT_FALSE(builder.member("lstOrder")->get("Enabled").logical());
        // A date that no calendar has is found out at the run, which the dialog survives.
        condition(builder, 5, ">=", "31022024");
        // Registers the answer to the coming message; its text is filled in when the box appears,
        // hence the check after the click on Preview.
        const Shown& invalid = user.answer("U redu");
        user.click("Preview");
        EXPECT_EQ(invalid.text,
                  "You might have entered an invalid value or operator for this field, please re-enter");
        // The focus goes back to the value, and the dialog stays open for another try.
        EXPECT_EQ(user.focused(), "txtValue");
        // Replaces the condition on the same row, so the refused date is gone from the next run.
        condition(builder, 5, ">=", "07032024");
        // Fills the group list and empties it by its method, so the run that follows must carry no
        // grouping.
        drag(builder, 2, "lstGroup");
        builder.member("lstGroup")->call("Clear");
        // Waits for the preview, a window of its own, which Alt+V opens. Escape closes it and
        // control returns to the dialog's steps.
        const Shown& preview = user.whenShown([&](const Shown& window) {
            auto& shown = dynamic_cast<report::PreviewWindow&>(*window.window);
            EXPECT_EQ(shown.pageCount(), 1);
            user.screenshot("report_builder_preview");
            user.type("{Esc}");
        });
        user.type("{Alt+V}");
        EXPECT_EQ(preview.title, "Pregled ispisa");
        // A preview writes no file, so the PDF read at the end can come only from the print that
        // follows.
        EXPECT_FALSE(fileExists("pregled.pdf"));
        // The same query again, to the printer.
        user.click("Print");
        user.click("Close");
    });
    // Orders 4, 5 and 6, in the fixed order.
    EXPECT_EQ(printedLines(), QStringList({"Ana Horvat 300,00", "Đuro Žagar 55,10", "Ivo O'Brien 12,00",
                                           "Ukupno: 3 367,10"}));
}

TEST_F(ReportBuilder, ARefusedOrFailedRunSaysWhyAndPrintsNothing) {
    // The dialog's settings, the message they must lead to, and whether that message also closes
    // the dialog.
    struct Case {
        QString from, fields, report, where;
        QString message;
        bool closes;
    };
    const QString invalidValue =
        "You might have entered an invalid value or operator for this field, please re-enter";
    const std::vector<Case> cases{
        {"", "kupci.naziv", "pregled", "", "No Tables Specification, can not proceed", false},
        {"kupci", "", "pregled", "", "No Fields Specification, can not proceed", false},
        {"kupci", "kupci.naziv", "", "", "No Report Specification, can not proceed", false},
        {"kupci", "kupci.naziv", "nema", "", "Invalid file name, can not execute", true},
        {"kupci", "kupci.naziv, FROM", "pregled", "", "Invalid SQL statement, can not execute", true},
        {"kupci", "kupci.naziv", "pregled", "kupci.grad > 5", invalidValue, false}};
    // A missing setting or a bad value leaves the dialog open; a report file that isn't there or a
    // statement that can't run closes it. In the last case the fixed condition compares the text
    // field grad with a number, which is found at the run and reported like a wrong entry.
    for (size_t number = 0; number < cases.size(); ++number) {
        const Case& example = cases[number];
        SCOPED_TRACE(example.message.toStdString());
        // A new dialog per case, so no setting of the case before remains.
        auto dialog = std::dynamic_pointer_cast<sqlbilder>(createObject("sqlbilder"));
        dialog->cfrom = example.from;
        dialog->cfields = example.fields;
        dialog->creportfile = example.report;
        dialog->cwhere = example.where;
        open(*dialog, [&](sqlbilder& builder) {
            if (number == 0)
                user.screenshot("report_builder_no_tables");
            // Set up inside the dialog's own steps, since the message box opens within the click
            // on Print, on top of the dialog.
            const Shown& box = user.whenShown([&](const Shown&) {
                user.screenshot(QString("report_builder_refusal_%1").arg(number + 1));
                user.click("U redu");
            });
            user.click("Print");
            EXPECT_EQ(box.title + ": " + box.text, "Error: " + example.message);
            EXPECT_EQ(builder.isVisible(), !example.closes);
            if (example.message == invalidValue) {
                EXPECT_EQ(user.focused(), "txtValue");
            }
            // A dialog that the refusal has closed offers no button to press.
            if (builder.isVisible())
                user.click("Close");
        });
        // No result is left open.
        for (const cursors::CursorPtr& cursor : cursors::WorkAreas::current().cursors())
            EXPECT_EQ(cursor->alias(), Name("kupci"));
    }
    // The wait texts of all cases are in one list, and the first comes from the case with no
    // tables.
    EXPECT_EQ(user.waitTexts().first(), "No table to select from");
    EXPECT_FALSE(fileExists("pregled.pdf"));

    // A table that is not there closes the dialog before it shows.
    auto dialog = std::dynamic_pointer_cast<sqlbilder>(createObject("sqlbilder"));
    // One known and one unknown table. No steps are registered, as the dialog isn't expected to
    // show and Show() returns at once.
    dialog->cfrom = "kupci, nepostoji";
    dialog->Show();
    EXPECT_EQ(user.waitTexts().last(), "Table doesn't exit");
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(ReportBuilder, ClearNeedsAChosenItemAndClearAllEmptiesTheList) {
    auto dialog = customersAndOrders();
    open(*dialog, [&](sqlbilder& builder) {
        // Dropped items are not chosen by the drop, so the list has two items and no choice when
        // the clear button is pressed.
        drag(builder, 2, "lstGroup");
        drag(builder, 3, "lstGroup");
        user.click(*static_cast<Control&>(*builder.member("cmdClearGroup")).widget());
        EXPECT_EQ(user.waitTexts().last(), "Please select the item first");
        EXPECT_EQ(items(builder, "lstGroup"), QStringList({"NARUDZBE.BRNAR", "NARUDZBE.SIFRA"}));
        // The fields are joined with a comma, in the order they were dropped.
        EXPECT_EQ(builder.buildgroup(), "NARUDZBE.BRNAR,NARUDZBE.SIFRA");
        user.click(*static_cast<Control&>(*builder.member("cmdClearAllGroup")).widget());
        EXPECT_EQ(items(builder, "lstGroup"), QStringList());
        // A click without a drag drops nothing.
        user.click(*view(builder, "lstField").viewport(), rowPoint(view(builder, "lstField"), 2));
        // The press and release on the field list must not count as a drop on another list.
        EXPECT_EQ(items(builder, "lstOrder"), QStringList());
        user.click("Close");
    });
}

// AND binds tighter than OR, so an open OR joined to other parts would change what they mean.
// Parentheses are added when an OR in either case stands at the outer level; one inside
// parentheses or quotes, or as part of a name such as orx or color, leaves the text as it is.
TEST(ReportQuery, AnOrAtTheOuterLevelIsGuardedByParentheses) {
    const std::vector<std::pair<QString, QString>> cases{
        {"a.x = b.x OR a.y = 1", "(a.x = b.x OR a.y = 1)"},
        {"a.x = b.x or a.y = 1", "(a.x = b.x or a.y = 1)"},
        {"(a.x = 1 OR a.y = 1) AND a.z = 2", "(a.x = 1 OR a.y = 1) AND a.z = 2"},
        {"a.naziv = 'A OR B'", "a.naziv = 'A OR B'"},
        {"a.orx = 1 AND a.color = 'x'", "a.orx = 1 AND a.color = 'x'"}};
    for (const auto& [condition, guarded] : cases)
        EXPECT_EQ(guardedCondition(condition), guarded) << condition.toStdString();

    // The user's tests come with their own parentheses and get a second pair, which does no harm.
    // Their values pass through unchanged, beside the text.
    const SqlCondition tests{.text = "(A.X = ?)", .values = {Value("O'Brien")}};
    const SqlCondition where = whereClause("", tests, "");
    EXPECT_EQ(where.text, " WHERE ((A.X = ?))");
    EXPECT_EQ(where.values, tests.values);
    // Blank parts are left out with their AND, and when nothing remains the word WHERE is left out
    // too, so the result can be added to any query.
    EXPECT_EQ(whereClause(" ", {}, "").text, "");
    // The join needs no guard here; the fixed condition has an OR and gets one.
    EXPECT_EQ(whereClause("a.k = b.k", {}, "b.n > 1 OR b.n < 0").text,
              " WHERE a.k = b.k AND (b.n > 1 OR b.n < 0)");
}

} // namespace
} // namespace kelo::trazi
