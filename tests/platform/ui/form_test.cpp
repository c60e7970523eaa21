/*
 * Runs forms as a user and a script would and checks the order of their events, the focus, and
 * what closes or blocks them. The fixture makes one form, which counts as open before it is shown;
 * tests add controls with place, note events with record and compare the line that takeLog
 * returns. A modal Show returns only when its form is done, so the keys and clicks meant for it
 * are queued beforehand.
 */
#include "platform/script/script.h"
#include "platform/ui/controls/buttons.h"
#include "platform/ui/controls/container.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/controls/text_box.h"
#include "platform/ui/form_set.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/main_window.h"
#include "platform/ui/message_box.h"
#include "platform/ui/toolbar.h"
#include "tests/support/screen_driver.h"

namespace kelo::test {
namespace {

class Forms : public ScreenTest {
protected:
    template <typename T>
    T& place(Object& owner, const QString& name) {
        T& control = owner.add<T>(name);
        // The size is read after the add and so counts the new control: the first one in an empty
        // owner lands at 30, the second at 60, and no two cover each other.
        control.Move(10, 30 * static_cast<int>(owner.members().size()));
        return control;
    }

    // The entry is put together now, not when the event comes, so an object has to have its name
    // before it is recorded.
    void record(Object& object, std::initializer_list<const char*> events) {
        for (const char* event : events)
            object.after(event, [this, entry = object.name() + u'.' + event] { log.append(entry); });
    }

    // Empties the log as well, so each expectation sees only what happened since the one before.
    QString takeLog() { return std::exchange(log, {}).join(u' '); }

    static void answerWith(Object& object, const char* event, const Value& result) {
        object.overrideMethod(event, [result](Object&, Arguments&) { return result; });
    }

    // Declared before form and therefore destroyed after it: a handler that runs while the form
    // goes away still finds the log.
    QStringList log;
    std::shared_ptr<Form> form = create<Form>();
};

TEST_F(Forms, ScriptsFormLivesThroughItsEventsAndReturnsAResult) {
    user.answerByKeys("čaj{Enter}");
    // Each event adds a word to pcLog, so the result spells out their order: members are
    // initialised before the form, and Unload comes last and supplies lcResult. The typed čaj is
    // raised by the format "!", reaches pcName through the control source, and Enter presses the
    // default button. The final " 1" is the fixture's form, still counted.
    EXPECT_EQ(execScript(R"(
        PRIVATE pcLog, pcName
        pcLog = ""
        pcName = ""
        DO FORM forms\upit.scx WITH "Naziv" TO lcResult
        RETURN pcLog + lcResult + STR(_SCREEN.FormCount, 2)
        DEFINE CLASS upit AS Form
            WindowType = 1
            ADD OBJECT naziv AS TextBox WITH ControlSource = "pcName", Format = "!"
            ADD OBJECT ok AS CommandButton WITH Top = 40, Default = .T.
            PROCEDURE Load
                pcLog = pcLog + "load "
            ENDPROC
            PROCEDURE naziv.Init
                pcLog = pcLog + "member "
            ENDPROC
            PROCEDURE Init(tcCaption)
                pcLog = pcLog + tcCaption + " "
            ENDPROC
            PROCEDURE Activate
                pcLog = pcLog + "activate "
            ENDPROC
            PROCEDURE ok.Click
                THISFORM.Release()
            ENDPROC
            PROCEDURE Destroy
                pcLog = pcLog + "destroy "
            ENDPROC
            PROCEDURE Unload
                RETURN pcName
            ENDPROC
        ENDDEFINE)"),
              Value("load member Naziv activate destroy ČAJ 1"));
    EXPECT_EQ(errorOf([] { runForm("nema"); }).number, errors::notFound);
}

TEST_F(Forms, RunningFormNeedsNoHolderAndEndsWithTheSession) {
    // Lives outside the block because the handler writes to it while the inner session is being
    // torn down.
    bool destroyed = false;
    {
        const Session inner;
        runForm("Form")->after("Destroy", [&] { destroyed = true; });
        EXPECT_TRUE(activeForm());
    }
    EXPECT_TRUE(destroyed);
}

// In tab order the form offers first, group and last. Inside the group, inner1 goes ahead of
// inner2 by its index, though it was added later. The label, the disabled, hidden and noStop boxes
// and the one whose When refuses are passed over.
TEST_F(Forms, FocusFollowsTabIndexAndSkipsWhatCannotTakeIt) {
    place<TextBox>(*form, "last").setTabIndex(9);
    place<Label>(*form, "label").setCaption("\\<Grupa");
    auto& group = place<Container>(*form, "group");
    place<TextBox>(group, "inner2");
    place<TextBox>(group, "inner1").setTabIndex(1);
    place<TextBox>(*form, "disabled").setEnabled(false);
    place<TextBox>(*form, "hidden").setVisible(false);
    place<TextBox>(*form, "noStop").tabStop = false;
    answerWith(place<TextBox>(*form, "refusing"), "When", false);
    place<TextBox>(*form, "first").setTabIndex(1);
    form->Show();

    QStringList visited{user.focused()};
    // Tab, Enter and Down go forward, Shift+Tab and Up go back, and both directions run round at
    // the ends. Alt+G is the label's key; a label takes no focus, so it goes to the next control,
    // the first box of the group.
    for (const char* key : {"{Tab}", "{Enter}", "{Down}", "{Tab}", "{Shift+Tab}", "{Up}", "{Alt+G}"}) {
        user.type(key);
        visited.append(user.focused());
    }
    EXPECT_EQ(visited.join(u' '), "first inner1 inner2 last first last inner2 inner1");
    // Disabling the group under the focus pushes it on to the next control outside.
    group.setEnabled(false);
    EXPECT_EQ(user.focused(), "last");
}

TEST_F(Forms, ValidKeepsTheFocusAgainstKeysAndClicksButNotAgainstCancel) {
    variables().declarePublic("gcCode") = "";
    auto& box = place<TextBox>(*form, "box");
    box.setControlSource("gcCode");
    box.overrideMethod(
        "Valid", [](Object&, Arguments&) { return Value(evaluate("gcCode == 'ok'").isTrue() ? 1 : 0); });
    auto& save = place<CommandButton>(*form, "save");
    save.setDefault(true);
    save.setCaption("\\<Snimi");
    auto& cancel = place<CommandButton>(*form, "cancel");
    cancel.cancel = true;
    record(box, {"Valid", "LostFocus"});
    record(save, {"When", "GotFocus", "Click"});
    record(cancel, {"Click"});
    form->Show();

    // Three keys and a click try to leave, and each asks Valid once and fails; LostFocus and the
    // button's events stay out of the log.
    user.type("no{Tab}{Enter}{Alt+S}");
    user.click(save);
    EXPECT_EQ(takeLog(), "box.Valid box.Valid box.Valid box.Valid");
    EXPECT_EQ(user.focused(), "box");

    user.type("xx");
    // Cancel does not ask Valid. The typed xx is dropped and the box shows "no" again, the value
    // stored by the attempts before.
    user.click(cancel);
    EXPECT_EQ(takeLog(), "box.LostFocus cancel.Click");
    EXPECT_EQ(box.value(), Value("no"));
    EXPECT_EQ(lastKey(), keys::escape);

    // Tab runs round from cancel to box. With valid input the button's When is asked before the
    // box loses the focus.
    user.type("{Tab}{Ctrl+A}ok{Enter}");
    EXPECT_EQ(takeLog(), "box.Valid save.When box.LostFocus save.GotFocus save.Click");
}

TEST_F(Forms, ValidMayShowABoxNameTheNextControlOrReleaseTheForm) {
    auto& box = place<TextBox>(*form, "box");
    place<TextBox>(*form, "second");
    auto& third = place<TextBox>(*form, "third");
    box.after("Valid", [&] {
        messageBox("Provjera");
        third.SetFocus();
    });
    // The test gives up its pointer first, so the form is released from within its own event with
    // only a temporary holding it.
    third.after("Valid", [&] { std::exchange(form, nullptr)->release(); });
    form->Show();
    user.answer("U redu");
    user.type("{Tab}");
    EXPECT_EQ(user.focused(), "third");
    user.type("{Tab}");
    EXPECT_TRUE(openForms().empty());
}

TEST_F(Forms, KeyPreviewSeesKeysFirstAndMaySwallowThem) {
    auto& box = place<TextBox>(*form, "box");
    form->keyPreview = true;
    form->overrideMethod("KeyPress", [](Object&, Arguments& key) {
        if (key[0] == Value(int{'x'}))
            preventDefault();
        return Value(true);
    });
    record(*form, {"KeyPress"});
    record(box, {"KeyPress", "InteractiveChange"});
    form->Show();
    // The x stops at the form; only the a goes on to the box, hence two entries of the form and
    // one pair of the box.
    user.type("xa");
    EXPECT_EQ(takeLog(), "Form.KeyPress Form.KeyPress box.KeyPress box.InteractiveChange");
    EXPECT_EQ(box.value(), Value("a"));
}

TEST_F(Forms, ClickReachesOnlyTheControlUnderTheMouse) {
    auto& group = place<Container>(*form, "group");
    auto& label = place<Label>(group, "label");
    label.setCaption("Naziv");
    group.setHeight(80);
    for (Control* control : std::initializer_list<Control*>{form.get(), &group, &label})
        record(*control, {"Click", "RightClick", "DblClick"});
    form->Show();
    user.doubleClick(*label.widget());
    // The label starts at (10, 30) in the group, so (2, 2) hits the group itself.
    user.click(*group.widget(), QPoint(2, 2), Qt::RightButton);
    EXPECT_EQ(takeLog(), "label.Click label.DblClick group.RightClick");
}

TEST_F(Forms, ModalFormBlocksTheOneBelowButNotTheToolbar) {
    variables().declarePublic("gcName") = "";
    mainWindow().Show();
    const auto toolbar = create<Toolbar>();
    auto& tool = toolbar->add<CommandButton>("tool");
    for (const char* name : {"first", "previous", "next", "last", "add", "edit", "delete", "filter", "find",
                             "export", "import", "copy", "print", "report", "save", "exit"})
        toolbar->add<CommandButton>(name).setPictureFile(name);
    toolbar->add<Separator>("gap");
    tool.setPictureFile("options");
    // Logs which form counts as active and what the variable holds at the click: modal:ab shows
    // that the toolbar does not become the active form and that the text of the box was stored
    // first.
    tool.after("Click", [&] { log.append(activeForm()->name() + u':' + evaluate("gcName").text()); });
    toolbar->Dock(0);
    toolbar->Show();

    auto& below = place<CommandButton>(*form, "below");
    record(below, {"Click"});
    record(*form, {"Activate", "Deactivate"});
    form->Show();
    const auto modal = create<Form>();
    modal->setName("modal");
    place<TextBox>(*modal, "box").setControlSource("gcName");
    user.whenShown([&](const Shown&) {
        user.click(below);
        user.type("ab");
        user.click(tool);
        // The c lands behind ab, so the click on the toolbar leaves the box its focus and caret.
        user.type("c{Tab}");
        user.screenshot("main_window", mainWindow().widget());
        user.close(*modal);
    });
    modal->Show(1);
    user.click(below);
    EXPECT_EQ(takeLog(), "Form.Activate Form.Deactivate modal:ab Form.Activate below.Click");
    EXPECT_EQ(evaluate("gcName"), Value("abc"));
}

TEST_F(Forms, CloseBoxAsksQueryUnload) {
    form->Show();
    // Closing needs both a QueryUnload that agrees and closable; each is denied once before both
    // allow it.
    answerWith(*form, "QueryUnload", false);
    user.close(*form);
    EXPECT_TRUE(form->widget()->isVisible());
    answerWith(*form, "QueryUnload", true);
    form->closable = false;
    user.close(*form);
    EXPECT_FALSE(form->isReleased());
    form->closable = true;
    user.close(*form);
    EXPECT_TRUE(form->isReleased());
}

TEST_F(Forms, ErrorInAnEventGoesToTheHandlerAndQuitUnwindsEveryModalForm) {
    auto& button = place<CommandButton>(*form, "button");
    button.after("Click", [] { throw Error(errors::userDefined, "kvar"); });
    int handled = 0;
    // The first error is waved through, so the form stays up for the second Enter. The second
    // throws Quit, which has to pass through both nested modal loops and out of outer->Show.
    session().errors.handler.handle = [&](const Error&, int) {
        return ++handled == 1 ? Recovery::GoOn : throw Quit{3};
    };
    const auto outer = create<Form>();
    place<CommandButton>(*outer, "open").after("Click", [&] { form->Show(1); });
    user.answerByKeys("{Enter}");
    user.answerByKeys("{Enter}{Enter}");
    EXPECT_THROW(outer->Show(1), Quit);
    EXPECT_EQ(handled, 2);
    EXPECT_FALSE(activeForm());
}

TEST_F(Forms, ModalSetWaitsUntilItIsReleasedAndKeepsHiddenFormsHidden) {
    // construct leaves initialize to the caller, so the members can be added and set before it
    // runs.
    const auto set = construct<FormSet>();
    set->windowType = Form::modal;
    auto& list = set->add<Form>("list");
    auto& edit = set->add<Form>("edit");
    edit.setVisible(false);
    edit.windowType = Form::modal;
    place<CommandButton>(list, "open").after("Click", [&] { edit.Show(); });
    place<CommandButton>(edit, "done").after("Click", [&] { edit.Hide(); });
    set->initialize();
    user.whenShown([&](const Shown& shown) {
        EXPECT_EQ(shown.form, &list);
        // Enter presses open, and the modal edit.Show holds this line until the second callback
        // has hidden the form again.
        user.type("{Enter}");
        EXPECT_EQ(activeForm(), &list);
        evaluate("THISFORMSET.Release()", list);
    });
    user.whenShown([&](const Shown& shown) {
        EXPECT_EQ(shown.form, &edit);
        user.type("{Enter}");
    });
    set->Show();
    EXPECT_EQ(openForms().size(), 1U);
}

TEST_F(Forms, AnchorsKeepTheirDistancesAlsoOnAPageThatIsNotInFront) {
    form = construct<Form>();
    form->Move(0, 0, 300, 200);
    auto& frame = form->add<PageFrame>("frame");
    frame.Move(10, 10, 280, 140);
    frame.anchor = 15;
    frame.setPageCount(2);
    auto& box = frame.page(2).add<TextBox>("box");
    box.Move(5, 5, 200, 20);
    box.anchor = 10;
    auto& button = form->add<CommandButton>("button");
    button.Move(210, 160, 80, 30);
    button.anchor = 12;
    auto& half = form->add<Label>("half");
    half.Move(150, 0, 30, 10);
    half.anchor = 32;
    form->initialize();
    form->Show();

    // At 50 by 50 the frame would be 280 - 250 = 30 wide and the box 200 - 250 = -50. The right
    // result at 500 by 300 therefore has to come from the first geometry, not from the squeezed
    // one.
    for (const QSize size : {QSize(50, 50), QSize(500, 300)}) {
        form->widget()->resize(size);
        user.settle();
    }
    // The form has grown by 200 and 100. The frame grows by both, the box only in width, and the
    // button moves by both: 210 + 200 = 410 and 160 + 100 = 260. The label keeps its share of the
    // width: 150 of 300 becomes 250 of 500.
    EXPECT_EQ(frame.widget()->geometry(), QRect(10, 10, 480, 240));
    EXPECT_EQ(box.widget()->geometry(), QRect(5, 5, 400, 20));
    EXPECT_EQ(button.widget()->geometry(), QRect(410, 260, 80, 30));
    EXPECT_EQ(half.left(), 250);
}

TEST_F(Forms, PagesTurnByTabAndKeysOnceTheInputIsValid) {
    auto& frame = form->add<PageFrame>("frame");
    frame.Move(0, 0, 300, 200);
    frame.setPageCount(2);
    frame.page(2).setCaption("Pregled");
    auto& first = place<TextBox>(frame.page(1), "first");
    place<TextBox>(frame.page(2), "second");
    record(frame.page(1), {"Deactivate"});
    record(frame.page(2), {"Activate", "Click"});
    form->Show();

    answerWith(first, "Valid", false);
    user.click("Pregled");
    EXPECT_EQ(frame.activePage(), 1);
    answerWith(first, "Valid", true);
    user.click("Pregled");
    // This covers both clicks, so the refused one has left no event at all.
    EXPECT_EQ(takeLog(), "Page1.Deactivate Page2.Activate Page2.Click");
    EXPECT_EQ(user.focused(), "second");
    user.type("{Ctrl+Tab}");
    EXPECT_EQ(user.focused(), "first");

    form->SetAll("ReadOnly", true, "textbox");
    EXPECT_TRUE(evaluate("THIS.frame.Pages[2].second.ReadOnly", *form).isTrue());
}

} // namespace
} // namespace kelo::test
