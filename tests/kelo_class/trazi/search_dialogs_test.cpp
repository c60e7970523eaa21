/*
 * Plays a user's keys and clicks against the find and filter dialogs over a five-row cursor, then
 * checks the record pointer, the filter and the notices. The constructor fills the cursor anew for
 * each test. open creates a dialog by its class name and runs the test's steps while it shows;
 * inside them, condition enters one field, operator and value. Answers to message boxes are set up
 * before the action that raises them. Expected rows follow from the table in the constructor, so
 * changing a name, price or date there can change the outcome of several tests.
 */
#include "kelo_class/trazi/afind.h"
#include "kelo_class/trazi/condition_dialog.h"
#include "kelo_class/zeb_base/zebgrid.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/registry.h"
#include "platform/script/script.h"
#include "platform/ui/controls/list_control.h"
#include "tests/support/grid_form.h"

#include <QTreeView>

namespace kelo::trazi {
namespace {

using test::Shown;

class SearchDialogs : public test::ScreenTest {
protected:
    SearchDialogs() {
        // With EXACT off, = compares as far as the sought text goes, so "čaj" can meet "ČAJ od
        // šipka". The inserts leave the pointer on the last row; GO TOP gives tests that do not
        // place it a start at row 1.
        execScript(R"(SET EXACT OFF
            CREATE CURSOR artikli (sifra C(6), naziv C(20), cijena N(10,2), datum D, aktivan L)
            INSERT INTO artikli VALUES ('A1', 'Šećer kristal', 1.2, {^2024-03-01}, .T.)
            INSERT INTO artikli VALUES ('A2', 'čokolada', 2.5, {^2024-03-08}, .F.)
            INSERT INTO artikli VALUES ('B1', 'ČAJ od šipka', 4, {^2024-03-15}, .T.)
            INSERT INTO artikli VALUES ('B2', 'sok', 5, {^2024-03-22}, .F.)
            INSERT INTO artikli VALUES ('C1', 'Čaša', 7.25, {^2024-03-29}, .T.)
            GO TOP)");
    }

    static cursors::Cursor& artikli() { return *cursors::cursorOf("artikli"); }

    /// Opens the dialog of that class on the selected cursor and plays `steps` while it shows.
    void open(const char* className, const std::function<void(Form& dialog)>& steps) {
        const auto dialog = std::dynamic_pointer_cast<Form>(createObject(className));
        ASSERT_TRUE(dialog);
        // The steps must be registered before Show, which plays them. The expectations that tests
        // place after open count on a dialog that has already closed.
        user.whenShown([&](const Shown& shown) { steps(*shown.form); });
        dialog->Show();
    }

    void clickField(Form& dialog, int field) {
        // Fields count from 1, as in the list's own rows, but the model counts from 0: field 3 is
        // model row 2. visualRect answers in coordinates of the viewport, so the click goes there
        // and not to the view.
        auto& view = static_cast<QTreeView&>(*static_cast<Control&>(*dialog.member("lstField")).widget());
        user.click(*view.viewport(), view.visualRect(view.model()->index(field - 1, 0)).center());
    }

    /// Clicks the list's row of the field, chooses the operator by keys and adds the value.
    void condition(Form& dialog, int field, const QString& op, const QString& value) {
        clickField(dialog, field);
        auto& operators = static_cast<ComboBox&>(*dialog.member("cmbOperator"));
        user.type("{Tab}");
        EXPECT_EQ(user.focused(), "cmbOperator");
        // The search for the operator goes downwards from the one shown. The limit of eight steps
        // lets an operator that is not offered end in the failed comparison below instead of an
        // endless loop.
        for (int step = 0; step < 8 && operators.displayValue() != op; ++step)
            user.type("{Down}");
        EXPECT_EQ(operators.displayValue(), op);
        // The second Tab has to land on cmdAdd, because the space that follows presses whatever
        // has the focus. After a refused value the focus is in txtValue, which is why a condition
        // starts by clicking the list again.
        user.type("{Tab}" + value + "{Tab}");
        EXPECT_EQ(user.focused(), "cmdAdd");
        user.type(" ");
    }

    // Joins field, operator and value: "NAZIV|=|čaj" once a condition is added, "CIJENA||" while
    // the field has none.
    static QString shownRow(Form& dialog, int field) {
        const auto& list = static_cast<const ListBox&>(*dialog.member("lstField"));
        return list.List(field, 1) + u'|' + list.List(field, 2) + u'|' + list.List(field, 3);
    }

    /// The codes of the rows that the cursor shows, from the top; the pointer is put back.
    static QString visibleRows() {
        cursors::Cursor& cursor = artikli();
        const tables::RecordNumber at = cursor.recordNumber();
        QStringList codes;
        for (cursor.goTop(); !cursor.isPastLast(); cursor.skip())
            codes.append(cursor.value(0).text().trimmed());
        // A number above the record count is no row to go to. The loop has then already left the
        // pointer where it was, past the last row.
        if (at <= cursor.recordCount())
            cursor.go(at);
        return codes.join(u',');
    }
};

TEST_F(SearchDialogs, FindGoesToTheFirstMatchAndCloses) {
    artikli().go(4);
    open("find", [&](Form& dialog) {
        EXPECT_EQ(dialog.caption(), "Traži");
        condition(dialog, 2, "=", "čaj");
        EXPECT_EQ(shownRow(dialog, 2), "NAZIV|=|čaj");
        EXPECT_EQ(dialog.member("txtValue")->get("Value"), Value(""));

        // With case respected, "čaj" does not meet "ČAJ od šipka", and the failed search must put
        // the pointer back on row 4. The second click on the box lifts the restriction. The match,
        // row 3, lies before row 4, so the search cannot simply run on from the current row.
        user.click("Osjetljivos na velika slova");
        user.click("Find");
        EXPECT_EQ(user.waitTexts().last(), "Record not found");
        EXPECT_EQ(artikli().recordNumber(), 4);

        user.click("Osjetljivos na velika slova");
        user.screenshot("find");
        user.type("{Alt+F}");
    });
    EXPECT_EQ(user.waitTexts().last(), "Record found");
    EXPECT_EQ(artikli().recordNumber(), 3);
}

TEST_F(SearchDialogs, FindTakesANumericRangeAndRefusesWhatIsNoNumber) {
    open("find", [&](Form& dialog) {
        // The reference is taken before any box exists; its title and text are read further down,
        // once the refused "x" has raised one.
        const Shown& box = user.answer("U redu");
        condition(dialog, 3, "=", "x");
        EXPECT_EQ(user.focused(), "txtValue");
        EXPECT_EQ(shownRow(dialog, 3), "CIJENA||");
        // The comma separates the bounds here: "2,5" means from 2 to 5, not two and a half.
        condition(dialog, 3, "Between", "2,5");
        EXPECT_EQ(box.title, "Warning");
        EXPECT_EQ(box.text, "Please enter numeric data");
        EXPECT_EQ(shownRow(dialog, 3), "CIJENA|Between|2,5");

        // The upper bound counts.
        condition(dialog, 2, "$", "so");
        user.click("Find");
    });
    // Rows 2, 3 and 4 cost 2.5, 4 and 5, and of these just "sok" contains "so". If one condition
    // were enough, row 2 would be found first, so the result also proves that both must hold.
    EXPECT_EQ(artikli().recordNumber(), 4);
}

TEST_F(SearchDialogs, FindWithoutConditionsSaysSoAndEscLeavesIt) {
    artikli().go(2);
    open("find", [&](Form& dialog) {
        QStringList order{user.focused()};
        for (int step = 0; step < 7; ++step) {
            user.type("{Tab}");
            order.append(user.focused());
        }
        // Seven tabs make a full round back to the list. The option buttons take a single stop in
        // it.
        EXPECT_EQ(order.join(u' '), "lstField cmbOperator txtValue cmdAdd Option1 chkCase cmdFind lstField");

        user.click("Add");
        EXPECT_EQ(user.waitTexts().last(), "Please select the field first");
        // A logical field offers two operators and chooses neither.
        clickField(dialog, 5);
        EXPECT_EQ(dialog.member("cmbOperator")->get("ListCount"), Value(2));
        user.click("Add");
        EXPECT_EQ(user.waitTexts().last(), "Please select the operator");
        user.click("Find");
        EXPECT_EQ(user.waitTexts().last(), "Nothing to find");
        EXPECT_TRUE(dialog.isVisible());
        condition(dialog, 2, "=", "sok");
        // The 31st of February passes Add and is refused at Find, so the answer is set up between
        // the two. "sok" by itself would lead to row 4; the pointer must stay on row 2 all the
        // same.
        condition(dialog, 4, "=", "31022024");
        const Shown& invalid = user.answer("U redu");
        user.click("Find");
        EXPECT_EQ(invalid.title, "Error");
        EXPECT_EQ(artikli().recordNumber(), 2);
        user.type("{Esc}");
    });
    EXPECT_EQ(artikli().recordNumber(), 2);
    EXPECT_EQ(artikli().filter(), "");
}

TEST_F(SearchDialogs, FindThatFailsLeavesThePointerPastTheLastOrBeforeTheFirst) {
    // The places are tried in turn on the same cursor. The filter has to come last, as it would
    // stay in force for any place after it.
    for (const char* place : {"GO BOTTOM\nSKIP", "GO TOP\nSKIP -1", "SET FILTER TO .F.\nGO TOP"}) {
        SCOPED_TRACE(place);
        execScript(place);
        // Being past the last or before the first row is a state of its own, which going back to a
        // record number would not restore. Both flags are read here and compared after the dialog
        // closes.
        const bool wasPastLast = artikli().isPastLast();
        const bool wasBeforeFirst = artikli().isBeforeFirst();
        open("find", [&](Form& dialog) {
            condition(dialog, 1, "=", "X9");
            user.click("Find");
            EXPECT_EQ(user.waitTexts().last(), "Record not found");
            user.type("{Esc}");
        });
        EXPECT_EQ(artikli().isPastLast(), wasPastLast);
        EXPECT_EQ(artikli().isBeforeFirst(), wasBeforeFirst);
    }
}

TEST_F(SearchDialogs, FilterKeepsTheRowsThatMeetEitherConditionUntilItIsCleared) {
    artikli().go(5);
    open("filter", [&](Form& dialog) {
        EXPECT_EQ(dialog.caption(), "Filter ARTIKLI");
        condition(dialog, 2, "$", "OK");
        condition(dialog, 3, ">", "7");
        // "OK" meets čokolada and sok whatever their case, and 7.25 is the one price above 7. No
        // row meets both conditions, so the three codes below appear just because either is
        // enough. The pointer leaves row 5 for row 2, the first row shown.
        user.click("ILI");
        user.screenshot("filter");
        user.click("Filter");
    });
    EXPECT_EQ(user.waitTexts().last(), "Filter je postavljen");
    EXPECT_EQ(visibleRows(), "A2,B2,C1");
    EXPECT_EQ(artikli().recordNumber(), 2);

    // Pressing the button with no condition entered removes the filter and takes the pointer to
    // the first row.
    open("filter", [&](Form&) { user.type("{Alt+F}"); });
    EXPECT_EQ(user.waitTexts().last(), "Filter je resetiran");
    EXPECT_EQ(artikli().filter(), "");
    EXPECT_EQ(visibleRows(), "A1,A2,B1,B2,C1");
    EXPECT_EQ(artikli().recordNumber(), 1);
}

TEST_F(SearchDialogs, FilterOfDatesAndCroatianTextsCanLeaveNoRow) {
    open("filter", [&](Form& dialog) {
        // The sixteen digits are two dates in a row; points and comma are not typed. Both bounds
        // count: rows 2 and 4, of 8 and 22 March, stay visible.
        condition(dialog, 4, "Between", "0803202422032024");
        EXPECT_EQ(shownRow(dialog, 4), "DATUM|Between|08.03.2024,22.03.2024");
        user.click(static_cast<Control&>(*dialog.member("txtValue")));
        user.type("{Home}1203");
        user.screenshot("filter_dates");
        user.type("{Ctrl+A}{Del}");
        user.click("Filter");
    });
    EXPECT_EQ(visibleRows(), "A2,B1,B2");

    // By keys alone: the list has the focus first.
    open("filter", [&](Form& dialog) {
        // No field is chosen at first, so the first Down takes field 1 and the second field 2. The
        // two tabs after that pass over the operator box, which already holds = for a text field.
        user.type("{Down}{Down}");
        EXPECT_EQ(dialog.member("lstField")->get("ListIndex"), Value(2));
        user.type("{Tab}{Tab}šećer{Tab}{Enter}");
        EXPECT_EQ(shownRow(dialog, 2), "NAZIV|=|šećer");
        user.type("{Alt+F}");
    });
    // Row A1 is dated 1 March, outside the range of the filter before. Its appearance shows that a
    // new filter replaces the old one and does not narrow it.
    EXPECT_EQ(visibleRows(), "A1");

    open("filter", [&](Form& dialog) {
        condition(dialog, 2, "=", "čaša");
        // Čaša is an active article, so asking for "f" as well leaves no row.
        condition(dialog, 5, "=", "f");
        user.click("Filter");
    });
    EXPECT_EQ(visibleRows(), "");
    EXPECT_TRUE(artikli().isPastLast());
}

TEST_F(SearchDialogs, FilterRefusesBadValuesAndKeepsTheFilterInForce) {
    artikli().setFilter("cijena > 2");
    artikli().go(3);
    open("filter", [&](Form& dialog) {
        const Shown& comma = user.answer("U redu");
        condition(dialog, 3, "Between", "1");
        const Shown& number = user.whenShown([&](const Shown&) {
            user.screenshot("filter_refusal");
            user.click("U redu");
        });
        // The "1" above fails for want of a comma. "1,x" has its comma but no number for the upper
        // bound, which brings the other message. Neither attempt may leave anything in the field's
        // row.
        condition(dialog, 3, "Between", "1,x");
        EXPECT_EQ(comma.title + ": " + comma.text,
                  "Poruka: Molim koristiti samo jedan zarez(,) za odvajanje vrijednost");
        EXPECT_EQ(number.title + ": " + number.text, "Greška: Unesite numerički podatak");
        EXPECT_EQ(shownRow(dialog, 3), "CIJENA||");

        // A date that no calendar has is found out when the filter is made.
        condition(dialog, 4, "=", "31022024");
        const Shown& invalid = user.answer("U redu");
        // The count is taken just before the press. If it stays the same, no notice claimed that a
        // filter was set.
        const size_t notices = user.waitTexts().size();
        user.click("Filter");
        EXPECT_EQ(invalid.title, "Error");
        EXPECT_EQ(invalid.text,
                  "You might have enter an invalid value or operator for this field, please re-enter");
        EXPECT_EQ(user.waitTexts().size(), notices);
        EXPECT_EQ(user.focused(), "txtValue");
        user.type("{Esc}");
    });
    EXPECT_EQ(artikli().filter(), "cijena > 2");
    EXPECT_EQ(artikli().recordNumber(), 3);
}

// Works with afind, which searches one field at a time. Its open hides the one of SearchDialogs
// and fills findfildname and findvalue before Show, so the dialog starts with both known.
class SingleFieldFind : public SearchDialogs {
protected:
    /// Opens the dialog as a grid does, on a field and a value, and plays `steps` while it shows.
    void open(const QString& field, const Value& value, const std::function<void(afind& dialog)>& steps) {
        const auto dialog = std::dynamic_pointer_cast<afind>(
            execScript("SET CLASSLIB TO trazi ADDITIVE\nRETURN CREATEOBJECT('afind')").object());
        ASSERT_TRUE(dialog);
        dialog->member("findfildname")->set("Value", field);
        dialog->member("findvalue")->set("Value", value);
        user.whenShown([&](const Shown&) { steps(*dialog); });
        dialog->Show();
    }

    // Option 1 searches from the top ("Od početka"); option 2, the one chosen at the start, goes
    // on from the current row.
    static int chosenOption(afind& dialog) { return dialog.member("opcije")->get("Value").toInt(); }
};

TEST_F(SingleFieldFind, EachPressFindsTheNextMatchAndStartsAgainAfterTheLast) {
    artikli().go(2);
    open("ARTIKLI.NAZIV", "Č", [&](afind& dialog) {
        QStringList order{user.focused()};
        for (int step = 0; step < 4; ++step) {
            user.type("{Tab}");
            order.append(user.focused());
        }
        EXPECT_EQ(order.join(u' '), "findvalue Option2 cmdTrazi cmdOdustajem findvalue");

        std::vector<int> rows;
        for (int press = 0; press < 4; ++press) {
            user.type("{Enter}");
            // No record has the number 0, so it can stand for a press that ran past the last row.
            rows.push_back(artikli().isPastLast() ? 0 : artikli().recordNumber());
        }
        // From row 2 the matches are ČAJ and Čaša, then none, then ČAJ again. The new round passes
        // over row 2, whose čokolada begins with a small letter.
        EXPECT_EQ(rows, (std::vector<int>{3, 5, 0, 3}));
        EXPECT_EQ(user.focused(), "findvalue");
        EXPECT_EQ(user.waitTexts(), QStringList());
        user.screenshot("afind");

        // From the top the first row counts, and the choice is good for one search.
        user.click("Od početka");
        user.click(static_cast<Control&>(*dialog.member("findvalue")));
        user.type("{Ctrl+A}Šeć{Enter}");
        EXPECT_EQ(artikli().recordNumber(), 1);
        EXPECT_EQ(chosenOption(dialog), 2);

        // An empty value meets any row. The step from row 1 to row 2 therefore shows that the
        // search went on to the next row and did not start from the top again.
        user.type("{Ctrl+A}{Del}{Enter}");
        EXPECT_EQ(artikli().recordNumber(), 2);
        user.click("Odustajem");
    });
}

// Each search starts after row 2. "7,2" finds 7.25 because the price is shown with a comma,
// "22.03" finds 22 March by the start of the date, and ".T." skips the active row 1 for row 3. The
// last case shows that an expression may stand in for the field.
TEST_F(SingleFieldFind, OtherTypesCompareByTheirShownText) {
    const struct {
        QString field;
        Value value;
        int row;
    } cases[] = {
        {"ARTIKLI.CIJENA", "7,2", 5},  {"ARTIKLI.CIJENA", 4, 3},   {"artikli.datum", "22.03", 4},
        {"ARTIKLI.AKTIVAN", ".T.", 3}, {"UPPER(naziv)", "SOK", 4},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.field.toStdString());
        // The search of the round before has moved the pointer, so each case has to place it
        // again.
        artikli().go(2);
        open(example.field, example.value, [&](afind&) {
            user.type("{Enter}");
            EXPECT_EQ(artikli().recordNumber(), example.row);
            user.type("{Esc}");
        });
    }
}

TEST_F(SingleFieldFind, UnknownFieldIsSaidAndLeavesTheRow) {
    artikli().go(4);
    open("ARTIKLI.NEMA", "x", [&](afind&) {
        const Shown& box = user.answer("U redu");
        user.click("Traži");
        EXPECT_EQ(box.title, "Error");
        user.type("{Esc}");
    });
    EXPECT_EQ(artikli().recordNumber(), 4);
}

TEST_F(SearchDialogs, GridMenuFindsInAColumnAndFiltersTheGridsRows) {
    std::shared_ptr<Form> form;
    auto& grid = test::showGridOn<zebgrid>(form, user, "artikli");
    // The pointer is moved behind the grid's back; Refresh makes the grid take up row 2, from
    // which the menu's search starts.
    artikli().go(2);
    grid.Refresh();
    const ObjectPtr cell = grid.columns()[1]->member("Text1")->shared_from_this();

    // A bare field is the grid's, whichever area is selected.
    grid.columns()[1]->setControlSource("naziv");
    // The new cursor also has a field naziv and becomes the selected area. Taking the value from
    // there would give Čvarci instead of čokolada, the text of row 2 in artikli.
    execScript("SELECT 0\nCREATE CURSOR drugi (naziv C(10))\nINSERT INTO drugi VALUES ('Čvarci')");
    // gridmenu first shows the menu and then the dialog, so the answer to the menu comes before
    // the steps for the dialog.
    user.answer("Traži");
    user.whenShown([&](const Shown& shown) {
        EXPECT_EQ(shown.form->member("findfildname")->get("Value"), Value("NAZIV"));
        EXPECT_EQ(shown.form->member("findvalue")->get("Value").text().trimmed(), "čokolada");
        user.type("{Ctrl+A}Č{Enter}");
        EXPECT_EQ(artikli().recordNumber(), 3);
        EXPECT_EQ(grid.activeRow(), 3);
        EXPECT_EQ(user.focused(), "findvalue");
        user.type("{Esc}");
    });
    grid.gridmenu(cell);

    // The filter dialog works on the selected cursor, so artikli must be selected again first.
    execScript("SELECT artikli");
    user.answer("Filter");
    user.whenShown([&](const Shown& shown) {
        condition(*shown.form, 2, "$", "ok");
        user.click("Filter");
    });
    grid.gridmenu(cell);
    EXPECT_EQ(visibleRows(), "A2,B2");
    EXPECT_EQ(artikli().recordNumber(), 2);
    // Record 2 is now the grid's first row, because the filter hides record 1: the grid counts
    // visible rows, the cursor records.
    EXPECT_EQ(grid.activeRow(), 1);
    user.screenshot("grid_filtered", form->widget());
}

} // namespace
} // namespace kelo::trazi
