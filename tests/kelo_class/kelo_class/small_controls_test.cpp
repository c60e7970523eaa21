/*
 * Tests four small controls: an options button with a menu, an editor for the lines of a memo, a
 * list for choosing several items, and a button that opens a file. The fixture holds one empty
 * form, to which most tests add their control before show() lays it out, initializes the form and
 * shows it. Clicks and keys then act on the visible control, and its properties or a public
 * variable give the result.
 */
#include "kelo_class/kelo_class/listmemo.h"
#include "kelo_class/kelo_class/mselectlist.h"
#include "kelo_class/kelo_class/opcije_con.h"
#include "kelo_class/kelo_class/shellexec.h"
#include "platform/core/files.h"
#include "platform/expr/expression.h"
#include "platform/script/script.h"
#include "tests/support/screen_driver.h"

namespace kelo {
namespace {

class SmallControls : public test::ScreenTest {
protected:
    // A layout that the test has already put on the surface is kept. Properties read at
    // initialization have to be set before this call.
    void show(const Control& control) {
        if (!form->surface()->layout())
            new QVBoxLayout(form->surface());
        form->surface()->layout()->addWidget(control.widget());
        form->initialize();
        form->Show();
    }

    std::shared_ptr<Form> form = construct<Form>();
};

TEST_F(SmallControls, OptionsOfferTheScreensItemsAndTellItsChoice) {
    // The subclass copies the choice into a public variable, so the test can see that the assign
    // procedure ran.
    execScript(R"(PUBLIC pcIzbor
        DEFINE CLASS moje_opcije AS opcije_con
            PROCEDURE xmenu_assign
                LPARAMETERS tcIzbor
                pcIzbor = tcIzbor
            ENDPROC
        ENDDEFINE)");
    const auto options = std::dynamic_pointer_cast<opcije_con>(constructObject("moje_opcije"));
    form->addMember("Opcije_con1", options);
    show(*options);
    user.click("Opcije"); // no items, so no menu

    // Entries end at a semicolon and split at the first comma, so the second one has the caption
    // Knjiži and the value "post,all". Blanks, tabs and line breaks around them are dropped, as is
    // the empty last entry.
    options->xmenuitem = "Ispis, print ;\r\n\tKnjiži,post,all;\r\n";
    const test::Shown& menu = user.whenShown([&](const test::Shown&) {
        user.screenshot("opcije_menu");
        user.click("Ispis");
    });
    user.click("Opcije");
    EXPECT_EQ(menu.buttons, (QStringList{"Ispis", "Knjiži"}));
    EXPECT_EQ(evaluate("pcIzbor"), Value("print"));
    user.answer("Knjiži");
    user.click("Opcije");
    // Leaving the menu with Esc keeps the earlier choice.
    user.answerByKeys("{Esc}");
    user.click("Opcije");
    EXPECT_EQ(options->xmenu(), "post,all");

    // The first entry has no caption and the second no value. Each gives a message, hence two key
    // presses, and the second can still be chosen, with an empty result.
    options->xmenuitem = ",x;Bez izbora";
    user.pressAnyKey();
    user.pressAnyKey();
    user.answer("Bez izbora");
    user.click("Opcije");
    EXPECT_EQ(user.waitTexts(), (QStringList{"Parametar izbor caption nije definiram ",
                                             "Parametar izbor item nije definiram "}));
    EXPECT_EQ(options->xmenu(), "");

    options->cbmenu = create<Object>();
    user.click("Opcije");
}

TEST_F(SmallControls, TheLinesOfAMemoAreEditedInAList) {
    variables().declarePublic("pcMemo") = "Čakovec \r\n\r\n  \r\n Split";
    auto& editor = form->add<listmemo>("popis");
    // The property takes the name of the variable, not its text.
    editor.memovalue = "pcMemo";
    show(editor);
    EXPECT_EQ(editor.listvalue, "Čakovec\rSplit\r");
    EXPECT_EQ(evaluate("THIS.list.ListCount", editor), 2);

    // With no line chosen and nothing typed, these two clicks must leave the list as it is.
    user.click("Briši");
    user.click("Dodaj");
    editor.member("addvalue")->call("SetFocus");
    // Tab and Enter press the add button, after which the focus is back in the box, ready for the
    // next word.
    user.type("Šibenik{Tab}{Enter}Pula");
    user.click("Dodaj");
    user.screenshot("listmemo");
    EXPECT_EQ(editor.listvalue, "Čakovec\rSplit\rŠibenik\rPula\r");
    // The line added last is the current one, so this removes Pula.
    user.click("Briši");
    EXPECT_EQ(editor.listvalue, "Čakovec\rSplit\rŠibenik\r");
    user.click("Briši sve");
    EXPECT_EQ(editor.listvalue, "");
}

TEST_F(SmallControls, TheSelectionCanBeReadAfterTheListHasClosed) {
    const auto chooser = create<mselectlist>();
    auto& list = dynamic_cast<ListBox&>(*chooser->member("listboxitem"));
    for (const char* item : {"Čakovec", "Split", "Šibenik"})
        list.AddItem(item);
    user.whenShown([&](const test::Shown&) {
        // End goes to the third item and Shift+Up extends the selection to the second.
        user.type("{End}{Shift+Up}");
        user.screenshot("mselectlist");
        user.click("Ok");
    });
    chooser->Show();
    EXPECT_EQ((std::array{list.Selected(1), list.Selected(2), list.Selected(3)}),
              (std::array{false, true, true}));
}

TEST_F(SmallControls, TheOpenButtonHandsAnExistingFileToTheDesktop) {
    test::DesktopFiles desktop;
    writeFile("račun #1.pdf", "");
    auto& button = form->add<shellexec>("otvori");
    // The other buttons are there for the screenshot.
    for (const char* plain : {"opcije", "novi", "izmjena", "brisanje", "odustajem"})
        form->addMember(plain, constructObject(plain));
    auto* row = new QHBoxLayout;
    for (Control* control : form->controls())
        row->addWidget(control->widget());
    (new QVBoxLayout(form->surface()))->addLayout(row);
    show(button);
    user.screenshot("buttons");
    // An empty name and a missing file open nothing. The third name is trimmed and resolved to its
    // full path, with the # kept.
    for (const char* name : {"", "nema.pdf", " .\\račun #1.pdf  "}) {
        button.cdatoteka = name;
        user.click(button);
    }
    EXPECT_EQ(desktop.opened, QStringList{sandbox.path("račun #1.pdf")});
}

} // namespace
} // namespace kelo
