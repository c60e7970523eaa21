/*
 * Drives the application's main window, its menu object and a ribbon form with simulated keys and
 * clicks, then reads captions, colours, themes and stored settings back. Most state is global:
 * start() opens the window by script and leaves the menu object in the public variable oglmenu,
 * which the tests reach through evaluate(). Tests that need no menu call main_w() directly or
 * create their form themselves. Answers to message boxes are queued before the action that raises
 * them.
 */
#include "kelo_class/kelo_class/mainform.h"
#include "kelo_class/kelo_class/statusbox.h"
#include "kelo_class/kelo_class/tavreshform.h"
#include "platform/core/files.h"
#include "platform/expr/expression.h"
#include "platform/script/script.h"
#include "platform/ui/look.h"
#include "platform/ui/main_window.h"
#include "procs/kelofunc/main_window_setup.h"
#include "procs/kelofunc/version_block.h"
#include "tests/support/screen_driver.h"

#include <QFileDialog>
#include <QFontDatabase>
#include <QMainWindow>
#include <QMenuBar>
#include <QToolBar>

namespace kelo {
namespace {

class Application : public test::ScreenTest {
protected:
    // The menu file is named by a relative path, so the search path has to be set before
    // CREATEOBJECT runs. oglmenu is declared PUBLIC so that it outlives the script that fills it.
    static void start() {
        settings().searchPath = {test::sourcePath("examples")};
        execScript(R"(PUBLIC oglmenu
            main_w("Skladište")
            oglmenu = CREATEOBJECT("_mainform", "menus\glavni.mnx"))");
    }
    // Casting to a reference throws when the member has another class, so a wrong class ends the
    // test there instead of giving a null pointer.
    static statusbox& status() { return dynamic_cast<statusbox&>(*mainWindow().member("statusbox")); }
};

TEST_F(Application, TheMainWindowTakesItsLookFromTheProgram) {
    // With no version block, colour variable or icon file in place, the window falls back to empty
    // texts and grey.
    main_w();
    EXPECT_EQ(mainWindow().caption(), "");
    EXPECT_EQ(mainWindow().iconFile(), "");
    EXPECT_EQ(mainWindow().backColor(), rgb(192, 192, 192));
    EXPECT_EQ(mainWindow().windowState(), Form::maximized);
    EXPECT_FALSE(mainWindow().widget()->windowFlags() & Qt::WindowCloseButtonHint);

    setVersionBlock({.comments = "Robno"});
    // The colour arrives as text. 255 sets just the lowest byte, which is red, hence rgb(255, 0,
    // 0) below.
    variables().declarePublic("bojapozx") = "255";
    makeFolder("graphic");
    // An empty file will do, because the test compares the path and not the picture.
    writeFile("graphic/framework_tests.png", "");
    main_w();
    EXPECT_EQ(mainWindow().caption(), "Robno");
    EXPECT_EQ(mainWindow().iconFile(), sandbox.path("graphic/framework_tests.png"));
    EXPECT_EQ(mainWindow().backColor(), rgb(255, 0, 0));
}

TEST_F(Application, TheStatusBoxAppearsWithItsFirstMessageAndStaysAtTheBottom) {
    main_w();
    EXPECT_FALSE(status().isVisible());
    status().setMessage("");
    // main_w() leaves the window maximized; the normal state is needed for the resize to 500 by
    // 300 to count.
    mainWindow().setWindowState(0);
    mainWindow().widget()->resize(500, 300);
    user.settle();
    EXPECT_TRUE(status().widget()->isVisible());
    // The box reaches the right edge, 2 + 498 = 500, and its lower edge is at 270 + 26 = 296, four
    // pixels above the window's.
    EXPECT_EQ(status().widget()->geometry(), QRect(2, 270, 498, 26));
    status().setMessage("Čekam podatke …");
    user.screenshot("main_window", mainWindow().widget());
}

TEST_F(Application, TheCompanyCaptionGoesToTheMainMenuWhenThereIsOne) {
    const auto sektor = create<Object>();
    // The trailing blanks are there to be trimmed: the caption has the bracket directly after the
    // name.
    sektor->AddProperty("firma", "Čep d.o.o.   ");
    sektor->AddProperty("godina_obr", "2024");
    variables().declarePublic("sektor") = sektor;
    const Private caption("ccaption", "Robno");
    main_w1();
    EXPECT_EQ(mainWindow().caption(), "Robno          Komintent: Čep d.o.o.( 2024)");
    start();
    // Now that oglmenu exists, the same call changes the menu's caption and leaves the window with
    // the one from start().
    main_w1();
    EXPECT_EQ(mainWindow().caption(), "Skladište");
    EXPECT_EQ(evaluate("oglmenu.Caption"), Value("Robno          Komintent: Čep d.o.o.( 2024)"));
}

TEST_F(Application, TheMenuProgramsItemsWorkFromTheKeyboard) {
    start();
    // The same keys are sent twice because the outcome differs: after the first round the status
    // box is still hidden, after the second it holds the item's message.
    user.type("{Alt+P}a{F3}");
    EXPECT_FALSE(status().isVisible());
    user.type("{Alt+P}a{F3}");
    EXPECT_EQ(status().message(), "Novi račun");
    EXPECT_FALSE(evaluate("oglmenu.Visible").isTrue());
}

TEST_F(Application, EachThemeLooksDifferentAndIsCheckedAloneAndStored) {
    // Replaces the settings store. The procedures below capture it by reference, and SaveSetting
    // is defined before start() so that no write goes elsewhere.
    QHash<QString, Value> stored;
    session().registry.defineProcedure(
        "SaveSetting", [&](Arguments& arguments) { return stored[arguments[1].text()] = arguments[0]; });
    start();
    status().setMessage("Spremno");
    auto& manager = dynamic_cast<CommandBars&>(*evaluate("oglmenu.cbm").object());
    const QMenu& menu = *dynamic_cast<BarItem&>(*manager.mainMenu()->member("mnuTheme")).action().menu();
    ASSERT_EQ(menu.actions().size(), 10);
    EXPECT_EQ(menu.actions()[7]->text(), "(6) Office 2007 Theme (Aqua)");
    // Collects the ticked entries in a list, so a second tick left behind by an earlier choice
    // shows up as well.
    const auto checked = [&] {
        QList<int> entries;
        for (int entry = 0; entry < 10; ++entry) {
            if (menu.actions()[entry]->isChecked())
                entries.append(entry);
        }
        return entries;
    };

    // Both arrays are indexed by menu entry. Entries 6, 7 and 8 share theme 6 and differ in
    // scheme: entry 8 stores theme 6 with scheme 3.
    const int themes[] = {0, 1, 2, 3, 4, 5, 6, 6, 6, 7};
    const int schemes[] = {2, 2, 2, 2, 2, 2, 1, 2, 3, 0};
    QList<QImage> looks;
    user.type("{Alt+T}");
    EXPECT_EQ(checked(), QList{5});
    for (int entry = 0; entry < 10; ++entry) {
        user.click(menu.actions()[entry]->text());
        EXPECT_EQ(stored["visualtheme"], themes[entry]);
        EXPECT_EQ(stored["colorscheme"], schemes[entry]);
        EXPECT_EQ(manager.hasOfficeFrame(), entry > 5);
        // A strip of the menu bar is enough to tell the themes apart; it must equal none of the
        // strips gathered before.
        const QImage look = manager.mainMenu()->widget()->grab({0, 0, 100, 20}).toImage();
        EXPECT_FALSE(looks.contains(look)) << entry;
        looks.append(look);

        // A click closes the menu, so it is opened again to read the tick, and stays open for the
        // next round's click.
        user.type("{Alt+T}");
        EXPECT_EQ(checked(), QList{entry});
        user.screenshot(QString("theme_%1").arg(entry), mainWindow().widget());
        user.screenshot(QString("theme_%1_menu").arg(entry));
    }
    user.type("{Esc}{Esc}");

    // The next start has theme 5 again, while the settings keep the last choice, which is there to be read.
    session().registry.defineProcedure("RestoreSetting", [&](Arguments& arguments) {
        return stored.value(arguments[0].text().contains("colorscheme") ? "colorscheme" : "visualtheme");
    });
    execScript("oglmenu.Release()");
    start();
    EXPECT_EQ(evaluate("oglmenu.cbm.VisualTheme"), Value(5));
    EXPECT_EQ(stored["visualtheme"], 7);
    EXPECT_EQ(stored["colorscheme"], 0);
}

TEST_F(Application, PagesTakeTheThemesColourAndTheBarsGoWithTheMenuObject) {
    start();
    const auto form = create<Form>();
    EXPECT_EQ(form->add<zebpageframe>("okvir").page(2).backColor(), rgb(0xeb, 0xec, 0xf3));
    // Releasing the variable drops the menu object, and the window's menu bar must go with it.
    execScript("RELEASE oglmenu");
    EXPECT_FALSE(mainWindow().widget()->findChild<QMenuBar*>());
}

TEST_F(Application, WithoutAMainMenuEachThemeGivesAMessage) {
    // A program that takes the two parameters and builds nothing, so there is no main menu.
    writeFile("prazni.prg", "LPARAMETERS toManager, tcName");
    std::vector<const test::Shown*> boxes;
    // One answer per theme is queued beforehand, since the messages come up while the object is
    // being created.
    for (int entry = 0; entry < 10; ++entry)
        boxes.push_back(&user.answerByKeys("{Enter}"));
    EXPECT_TRUE(create<_mainform>({"prazni"}));
    EXPECT_EQ(boxes.back()->text, "Glavni izbornik nije definiran");
}

TEST_F(Application, TheRibbonFormAsksForItsProgramAndFillsTheFontLists) {
    // Refusing to choose a program makes the creation fail, so no form comes back.
    user.answerByKeys("{Esc}");
    EXPECT_FALSE(create<tavreshform>());

    user.answerByKeys(test::sourcePath("examples/Tavresh.prg") + "{Enter}");
    const auto form = create<tavreshform>();
    ASSERT_TRUE(form);
    form->Show();
    user.screenshot("ribbon");
    const auto ofFonts = [&](const char* path) {
        return evaluate(QString("THIS.Ribbon.tabHome.grpFont.") + path, *form);
    };
    EXPECT_EQ(ofFonts("cboFontName.ListCount"), QFontDatabase::families().size());
    EXPECT_EQ(ofFonts("cboFontName.Value"), Value(form->fontName()));
    EXPECT_EQ(ofFonts("cboFontSize.ListCount"), 16);
    EXPECT_EQ(ofFonts("cboFontSize.Value"), Value("8"));
    EXPECT_TRUE(settings().searchPath.contains(test::sourcePath("examples") + "\\NewIcons"));

    user.type("{Alt+N}");
    // The caption may change only after further events are handled, so it is polled until it
    // matches or the wait runs out.
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->caption() == "Novi dokument"; }));
    user.type("{Alt+D}i");
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->caption() == "Ispis dokumenta"; }));
    auto& bar = *static_cast<QToolBar*>(
        dynamic_cast<Bar&>(*evaluate("THIS.cbm.barDokument", *form).object()).widget());
    ASSERT_TRUE(bar.isVisible());
    user.click(*bar.widgetForAction(bar.actions().front()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->caption() == "Ispis iz trake"; }));
    user.click("Prikaz");
    user.click("Tamna");
    EXPECT_EQ(evaluate("THIS.cbm.VisualTheme", *form), 6);
    user.click("Početna");
    user.screenshot("ribbon_dark");
    user.click("Zatvori");
    EXPECT_TRUE(form->isReleased());
}

} // namespace
} // namespace kelo
