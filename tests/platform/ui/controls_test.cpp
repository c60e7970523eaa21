/*
 * Types and clicks into controls on a form and compares the bound variable, the shown text and the
 * focus. The fixture binds the control under test to one public variable and adds a button, so
 * that the focus has somewhere to go when the control is left, which is when typed text is checked
 * and stored. A test sets the variable, shows the control, sends input and looks at the results;
 * refused input shows by the focus staying on the control.
 */
#include "platform/cursors/work_areas.h"
#include "platform/script/script.h"
#include "platform/ui/controls/button_groups.h"
#include "platform/ui/controls/edit_box.h"
#include "platform/ui/controls/list_control.h"
#include "platform/ui/controls/text_box.h"
#include "platform/ui/wait.h"
#include "tests/support/screen_driver.h"

#include <QTest>
#include <QTreeView>

namespace kelo::test {
namespace {

// Holds one form at a time: showing another control lets go of the form before it, so a reference
// to the earlier control must not be relied on after that.
class Controls : public ScreenTest {
protected:
    /// A form with the control, bound to the source, and a button to leave it for.
    template <typename T>
    T& show(const QString& controlSource) {
        form = create<Form>();
        T& control = form->add<T>("control");
        control.setControlSource(controlSource);
        form->add<CommandButton>("next").Move(0, 220);
        form->Show();
        return control;
    }

    template <typename T>
    T& showBoundTo(const Value& value) {
        // The value is set before the control is bound, since its type matters to the control: a
        // check box bound to 1 stores numbers, one bound to false stores logicals.
        source = value;
        return show<T>("gxSource");
    }

    // A reference to the script variable itself, so assigning it changes what the control is bound
    // to, and reading it shows what the control wrote.
    Value& source = variables().declarePublic("gxSource");
    std::shared_ptr<Form> form;
};

TEST_F(Controls, TextBoxTakesWhatItsTypeMaskAndFormatAllow) {
    const struct {
        Value initial;
        const char* mask;
        const char* format;
        const char* keys;
        Value stored;
        const char* shown;
    } cases[] = {
        {"", "", "", "Šećer i đumbir", "Šećer i đumbir", "Šećer i đumbir"},
        {"", "!!", "", "čžx", "ČŽ", "ČŽ"},
        {"", "A99", "!", "1ša2b3", "Š23", "Š23"},
        {"", "999-!!", "", "123ab", "123-AB", "123-AB"},
        {"", "999-!!", "R", "123ab", "123AB", "123-AB"},
        {"123-AB", "999-!!", "K", "{Del}", "", "   -"},
        {"predugo", "XX", "", "", "predugo", "predugo"},
        {0, "999,999.99", "", "1234567,891", 123456.89_d, "123.456,89"},
        {0, "999,999.99", "", "-1.234,5", -1234.5_d, "-1.234,50"},
        {0, "999", "", "1a2", 12, "12"},
        {1.2345_d, "9.99", "", "", 1.2345_d, "1,23"},
        {5, "9,999.99", "Z", "{Del}", 0, ""},
        {QDate(), "", "", "07032024", QDate(2024, 3, 7), "07.03.2024"},
        {QDate(), "", "", "7.3.2024", QDate(2024, 3, 7), "07.03.2024"},
        {QDate(2024, 3, 7), "", "", "15", QDate(2024, 3, 15), "15.03.2024"},
        {QDate(2024, 3, 7), "", "K", "{Del}", QDate(), "  .  ."},
        {DateTime(), "", "", "070320241305", DateTime(QDate(2024, 3, 7), QTime(13, 5)),
         "07.03.2024 13:05:00"},
        {false, "", "", "xt", true, ".T."},
    };
    // Under A99 with !, the keys 1ša2b3 lose 1, a and b as the wrong kind for their place and give
    // Š23. The mask 999,999.99 has room for six whole digits, so 1234567,891 ends as 123456.89,
    // shown with a point between thousands and a decimal comma. Format R keeps the mask's hyphen
    // out of the stored value.
    for (const auto& [initial, mask, format, keys, stored, shown] : cases) {
        SCOPED_TRACE(QString("%1 %2").arg(mask, keys).toStdString());
        auto& box = showBoundTo<TextBox>(initial);
        // This {Tab} leaves the box, so that mask and format are set without the focus in it; the
        // next one returns to it and starts the entry afresh.
        user.type("{Tab}");
        box.setInputMask(mask);
        box.setFormat(format);
        user.type(QString("{Tab}%1{Tab}").arg(keys));
        EXPECT_EQ(user.focused(), "next");
        EXPECT_EQ(source, stored);
        EXPECT_EQ(box.text(), shown);
    }
}

TEST_F(Controls, InputThatIsNoValueIsRefusedUntilEscTakesItBack) {
    // 3102 typed over 07.03.2024 makes 31.02.2024, which is no date.
    const std::tuple<Value, const char*, const char*> cases[] = {
        {QDate(2024, 3, 7), "3102", "Neispravan datum."},
        {7, "1.5", "Neispravan broj."},
        {7, "-", "Neispravan broj."}};
    for (const auto& [initial, keys, message] : cases) {
        showBoundTo<TextBox>(initial);
        user.type(QString(keys) + "{Tab}");
        EXPECT_EQ(user.focused(), "control");
        EXPECT_EQ(waitText(), message);
        user.type("{Esc}{Tab}");
        EXPECT_EQ(user.focused(), "next");
        EXPECT_EQ(source, initial);
    }
}

TEST_F(Controls, FullBoxIsLeftByItselfOnlyWithoutConfirm) {
    for (const bool confirm : {true, false}) {
        settings().confirm = confirm;
        showBoundTo<TextBox>("").setMaxLength(2);
        user.type("ab");
        // Two letters fill the box; without confirm the focus moves on with no {Tab} typed.
        EXPECT_EQ(user.focused(), confirm ? "control" : "next");
    }
}

TEST_F(Controls, RefreshKeepsTypingUnlessTheSourceHasChanged) {
    auto& box = showBoundTo<TextBox>("a");
    user.type("b");
    form->Refresh();
    EXPECT_EQ(box.value(), Value("ab"));
    EXPECT_EQ(source, Value("a"));
    // A changed source wins over the typed ab: the refresh drops it, and leaving the box must not
    // write it back over z.
    source = "z";
    form->Refresh();
    user.type("{Tab}");
    EXPECT_EQ(source, Value("z"));
    box.setValue("kod");
    EXPECT_EQ(source, Value("kod"));
}

TEST_F(Controls, ReadOnlyControlsChangeNothing) {
    // The pointer argument only carries the type from which T is deduced; it is null and is not
    // dereferenced.
    const auto check = [&]<typename T>(T*, const Value& initial, const char* keys) {
        T& control = showBoundTo<T>(initial);
        // A list needs an item for {Down} to move to, or the check would pass for want of a
        // choice.
        if constexpr (std::derived_from<T, ListControl>)
            control.AddItem("b");
        control.setReadOnly(true);
        user.type(QString(keys) + "{Tab}");
        EXPECT_EQ(source, initial);
        EXPECT_EQ(control.value(), initial);
    };
    check(static_cast<TextBox*>(nullptr), "a", "x");
    check(static_cast<EditBox*>(nullptr), "a", "x");
    check(static_cast<Spinner*>(nullptr), 1, "{Up}");
    check(static_cast<CheckBox*>(nullptr), false, " ");
    check(static_cast<ComboBox*>(nullptr), "a", "{Down}");
    check(static_cast<ListBox*>(nullptr), "a", "{Down}");
}

TEST_F(Controls, EditBoxKeepsItsLinesAndItsLimit) {
    auto& box = showBoundTo<EditBox>("a\rb");
    // Passing through without an edit leaves the lone \r as it was; the edit below turns the line
    // ends into \r\n.
    user.type("{Tab}{Tab}");
    EXPECT_EQ(source, Value("a\rb"));
    box.maxLength = 7;
    // The letters a, b, č and ć and two line ends of two characters make 8, one over the limit, so
    // the box keeps the focus. Without ć it is 7 and can be left.
    user.type("{Ctrl+End}{Enter}čć{Tab}");
    EXPECT_EQ(user.focused(), "control");
    user.type("{Backspace}{Tab}");
    EXPECT_EQ(source, Value("a\r\nb\r\nč"));
}

TEST_F(Controls, SpinnerCountsWithinItsLimits) {
    auto& spinner = showBoundTo<Spinner>(1);
    spinner.increment = 0.5_d;
    spinner.spinnerHigh = spinner.keyboardHigh = 2;
    // The value runs 1.5, 2, 2 again because of the limit, then back to 1.5.
    user.type("{Up}{Up}{Up}{Down}{Tab}");
    EXPECT_EQ(source, Value(1.5_d));
    user.type("{Tab}3{Tab}");
    EXPECT_EQ(user.focused(), "control");
}

TEST_F(Controls, CheckBoxKeepsTheTypeOfItsSource) {
    user.click(showBoundTo<CheckBox>(false));
    EXPECT_EQ(source, Value(true));
    showBoundTo<CheckBox>(1);
    user.type(" ");
    EXPECT_EQ(source, Value(0));
}

TEST_F(Controls, OptionGroupIsOneStopWithinWhichTheArrowsChoose) {
    auto& group = showBoundTo<OptionGroup>(2);
    group.setButtonCount(4);
    group.button(3).setEnabled(false);
    user.type("{Tab}");
    EXPECT_EQ(user.focused(), "Option2");
    // Option 3 is disabled, so {Down} goes from 2 to 4, and one {Tab} leaves the whole group.
    user.type("{Down}{Tab}");
    EXPECT_EQ(source, Value(4));
    EXPECT_EQ(user.focused(), "next");
    for (int times = 0; times < 2; ++times)
        user.click(group.button(1));
    EXPECT_EQ(source, Value(1));
    EXPECT_EQ(evaluate("THIS.Option1.Value * 10 + THIS.Buttons(4).Value", group), Value(10));
}

TEST_F(Controls, ComboBoxGivesTheBoundColumnTheNumberOrTheTypedText) {
    const struct {
        Value initial;
        int boundColumn;
        bool boundTo;
        const char* keys;
        Value stored;
    } cases[] = {
        {"Ulaz  ", 1, false, "{Down}", "Izlaz"},
        {"10", 2, false, "{F4}{Down}{Down}{Enter}", "30"},
        {1, 2, false, "{Down}", 2},
        {10, 2, true, "{Down}", 20},
        {"", 1, false, "Novo{Tab}", "Novo"},
        {"", 2, false, "Otpis{Tab}", "30"},
    };
    // The row source fills rows of two columns: Ulaz 10, Izlaz 20, Otpis 30. A numeric source
    // holds the row's number, so 1 and {Down} give 2, unless boundTo makes it the bound column's
    // value, so 10 gives 20. Typed text that matches a row stores that row's bound column, as
    // Otpis gives 30; Novo matches none and is stored as typed.
    for (const auto& [initial, boundColumn, boundTo, keys, stored] : cases) {
        auto& combo = showBoundTo<ComboBox>(initial);
        combo.boundColumn = boundColumn;
        combo.boundTo = boundTo;
        combo.setColumnCount(2);
        combo.setRowSourceType(ListControl::values);
        combo.setRowSource("Ulaz,10,Izlaz,20,Otpis,30");
        user.type(keys);
        EXPECT_EQ(source, stored) << keys;
    }
}

TEST_F(Controls, ListsFromACursorShowItsVisibleRowsAndMakeTheChosenOneCurrent) {
    execScript("CREATE CURSOR skl (sifra C(3), naziv C(12))\n"
               "INSERT INTO skl VALUES ('001', 'Čakovec')\n"
               "INSERT INTO skl VALUES ('002', 'Šibenik')\n"
               "INSERT INTO skl VALUES ('003', 'Đakovo')\n"
               "DELETE FOR sifra = '002'\n"
               "SET DELETED ON\n"
               "GO TOP");
    const cursors::CursorPtr cursor = cursors::cursorOf(Name("skl"));
    const struct {
        int type;
        const char* source;
        const char* firstItem;
        const char* secondItemColumn2;
    } cases[] = {
        {ListControl::alias, "skl", "001", "Đakovo"},
        {ListControl::fields, "skl.naziv, sifra", "Čakovec", "003"},
    };
    for (const auto& [type, rowSource, firstItem, secondColumn2] : cases) {
        auto& combo = showBoundTo<ComboBox>("");
        combo.setColumnCount(2);
        combo.setRowSourceType(type);
        combo.setRowSource(rowSource);
        ASSERT_EQ(combo.listCount(), 2) << rowSource;
        EXPECT_EQ(combo.List(1), firstItem);
        EXPECT_EQ(combo.List(2, 2).trimmed(), secondColumn2);
        // The cursor may still stand on record 3 from the case before, which would let the last
        // check pass without any move.
        cursor->goTop();
        user.type("{Down}{Down}");
        // The second row of the list is record 3, because the deleted record 2 is hidden.
        EXPECT_EQ(combo.listIndex(), 2) << rowSource;
        EXPECT_EQ(cursor->recordNumber(), 3) << rowSource;
    }
}

TEST_F(Controls, DropDownCanKeepTheListClosed) {
    auto& combo = showBoundTo<ComboBox>("");
    combo.setStyle(ComboBox::dropDownList);
    combo.AddItem("a");
    // The handler cancels the default action of DropDown, so the click opens no list.
    combo.after("DropDown", preventDefault);
    user.click(combo);
    EXPECT_FALSE(QApplication::activePopupWidget());
}

TEST_F(Controls, ListBoxSelectsByKeysAndClicks) {
    auto& list = showBoundTo<ListBox>("");
    list.sorted = true;
    for (const char* item : {"c", "a", "b"})
        list.AddItem(item);
    int clicks = 0;
    list.after("Click", [&] { ++clicks; });
    user.type("{Down}");
    EXPECT_EQ(source, Value("a"));

    auto& view = *static_cast<QTreeView*>(list.widget());
    for (int times = 0; times < 2; ++times)
        user.click(*view.viewport(), view.visualRect(view.model()->index(1, 0)).center());
    // One for the key and one for each of the two clicks, although the second hits the row already
    // chosen.
    EXPECT_EQ(clicks, 3);
    list.RemoveItem(1);
    // b was second; with a removed it stays chosen and becomes the first.
    EXPECT_EQ(list.listIndex(), 1);

    list.setMultiSelect(true);
    user.type("{Shift+Down}");
    EXPECT_TRUE(list.Selected(1) && list.Selected(2));
}

TEST_F(Controls, ListBoxItemsMoveByTheirMoverBarsAndKeepTheirChoice) {
    auto& list = showBoundTo<ListBox>("");
    list.setMoverBars(true);
    for (const char* item : {"a", "b", "c", "d"})
        list.AddItem(item);
    int clicks = 0;
    list.after("Click", [&] { ++clicks; });
    const auto items = [&] {
        QString texts;
        for (int index = 1; index <= list.listCount(); ++index)
            texts += list.List(index);
        return texts;
    };
    auto& view = *static_cast<QTreeView*>(list.widget());
    const auto at = [&](int item) { return view.visualRect(view.model()->index(item - 1, 0)).center(); };

    // Dragged below the last item, the first goes to the end.
    const QPoint below(at(4).x(), at(4).y() + 3 * view.visualRect(view.model()->index(0, 0)).height());
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, at(1));
    QTest::mouseMove(view.viewport(), at(1) + QPoint(0, 8));
    QTest::mouseMove(view.viewport(), below);
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, below);
    EXPECT_EQ(items(), "bcda");
    EXPECT_EQ(list.listIndex(), 4);
    EXPECT_EQ(source, Value("a"));

    // {Ctrl+Down} changes nothing at the end of the list; the two {Ctrl+Up} then take a from bcda
    // over bcad to bacd.
    user.type("{Ctrl+Down}{Ctrl+Up}{Ctrl+Up}");
    EXPECT_EQ(items(), "bacd");
    EXPECT_EQ(source, Value("a"));
    // Another item, chosen by a click, moves by keys and the others stay in their order.
    user.click(*view.viewport(), at(4));
    user.type("{Ctrl+Up}");
    EXPECT_EQ(items(), "badc");
    EXPECT_EQ(list.listIndex(), 3);
    EXPECT_EQ(source, Value("d"));
    EXPECT_EQ(clicks, 2); // the press that began the drag, and the click on "d"
}

} // namespace
} // namespace kelo::test
