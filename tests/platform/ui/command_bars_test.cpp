/*
 * Checks menus, tool bars and the ribbon by what is drawn, what keys and clicks do, and what
 * becomes of the widgets. Contrast is computed from the theme colours, and check marks are looked
 * for in pixels grabbed from an open menu. Scripts build the bars through the manager object, and
 * conditions given as text decide which items are checked or disabled. The last test ties a hidden
 * toolbar to its mirror on a form, which must follow changes in the toolbar's buttons.
 */
#include "platform/expr/expression.h"
#include "platform/script/script.h"
#include "platform/ui/command_bars/command_bars.h"
#include "platform/ui/command_bars/theme.h"
#include "platform/ui/command_bars/toolbar_mirror.h"
#include "platform/ui/controls/text_box.h"
#include "platform/ui/main_window.h"
#include "platform/ui/toolbar.h"
#include "tests/support/screen_driver.h"

#include <QApplication>
#include <QMenuBar>
#include <QToolBar>

#include <cmath>

namespace kelo {
namespace {

using CommandBarsTest = test::ScreenTest;

/// As the web's accessibility guidelines compute it; 4.5 is their least for ordinary text.
double contrast(const QColor& a, const QColor& b) {
    // Gives the relative luminance with the 0.05 of the ratio already added: 1.05 for white and
    // 0.05 for black, so their contrast is 21.
    const auto light = [](const QColor& colour) {
        const auto linear = [](double v) {
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.05 + 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
               0.0722 * linear(colour.blueF());
    };
    // One of the two quotients is at least 1, so the order of the colours does not matter.
    return std::max(light(a) / light(b), light(b) / light(a));
}

TEST_F(CommandBarsTest, EveryThemeIsLegible) {
    for (int number = 0; number <= 7; ++number) {
        for (int scheme = 1; scheme <= 3; ++scheme) {
            const auto& theme = command_bars::Theme::of(number, scheme);
            const double least =
                std::min({contrast(theme.stripText, theme.strip), contrast(theme.text, theme.barTop),
                          contrast(theme.text, theme.barBottom), contrast(theme.text, theme.menu),
                          contrast(theme.highlightText, theme.highlight), contrast(Qt::black, theme.page),
                          contrast(theme.text, theme.buttonHighlight())});
            EXPECT_GE(least, 4.5) << number << ", " << scheme;
            // The icons' inks, from the darkest to the green of "add", against a pointed or checked button.
            for (const QColor ink : {QColor(0x2b333d), QColor(0x44505e), QColor(0x2468c4), QColor(0x2b8a4a)})
                EXPECT_GE(contrast(ink, theme.buttonHighlight()), 3)
                    << number << ", " << scheme << ", " << ink.name().toStdString();
        }
    }
    // Theme 7 is the last, so 8 is refused rather than clamped.
    EXPECT_EQ(test::errorOf([] { command_bars::Theme::of(8, 0); }).number, errors::badArgument);
}

/// A form with a menu, a tool bar and a ribbon, each with a checked item beside an unchecked and a disabled
/// one.
std::shared_ptr<Form> dressedForm() {
    auto form = create<Form>();
    form->setCaption("Teme");
    form->setWidth(480);
    form->setHeight(260);
    auto& manager = form->add<CommandBars>("cbm");
    // The order in the pad matters, because the theme test finds its items by position: 0 checked,
    // 1 unchecked, 2 the separator line, 3 disabled and 4 with a picture.
    execScript(R"(LPARAMETERS toManager
        FUNCTION additem
            LPARAMETERS toOwner, tcName, tcCaption, tcPicture, tcCheck, tcSkip
            loItem = toOwner.CreateItem(tcName)
            loItem.Caption = tcCaption
            loItem.Picture = tcPicture
            loItem.CheckCondition = tcCheck
            loItem.SkipCondition = tcSkip
            RETURN loItem
        ENDFUNC
        loPad = toManager.CreateMenu("m").CreatePad("pad")
        loPad.Caption = "\<Pregled"
        additem(loPad, "on", "Uključeno", "", ".T.", "")
        additem(loPad, "off", "Isključeno", "", ".F.", "")
        additem(loPad, "line", "\-", "", "", "")
        additem(loPad, "skip", "Nedostupno", "", "", ".T.")
        additem(loPad, "new", "Novo", "add", "", "")
        loBar = toManager.CreateToolBar("bar")
        additem(loBar, "save", "Snimi", "save", ".T.", "")
        additem(loBar, "find", "Traži", "find", ".F.", "")
        additem(loBar, "delete", "Briši", "delete", "", ".T.")
        loGroup = toManager.CreateRibbon("ribbon").CreateTab("home").CreateGroup("document")
        loGroup.Parent.Caption = "Početna"
        loGroup.Caption = "Dokument"
        additem(loGroup, "add", "Novi", "add", ".T.", "")
        additem(loGroup, "edit", "Izmjena", "edit", ".F.", "")
        additem(loGroup, "print", "Ispis", "print", "", ".T.")
        toManager.MainMenu = "m"
        toManager.InitCommandBars())",
               {manager.asValue()});
    return form;
}

/// The colours of a strip of pixels, to tell whether anything is drawn on it.
QSet<QRgb> coloursIn(const QImage& image, const QRect& strip) {
    QSet<QRgb> colours;
    // QRect counts its right and bottom as inside, hence the <= in both loops. A strip of plain
    // background gives one colour.
    for (int y = strip.top(); y <= strip.bottom(); ++y)
        for (int x = strip.left(); x <= strip.right(); ++x)
            colours.insert(image.pixel(x, y));
    return colours;
}

TEST_F(CommandBarsTest, EveryThemeShowsItsCheckMarksOnMenusBarsAndTheRibbon) {
    const auto form = dressedForm();
    auto& manager = dynamic_cast<CommandBars&>(*form->member("cbm"));
    form->Show();
    // Theme 6 is tried with its schemes 1 to 3, the others with 0.
    const std::pair<int, int> looks[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0},
                                         {5, 0}, {6, 1}, {6, 2}, {6, 3}, {7, 0}};
    for (const auto& [theme, scheme] : looks) {
        manager.SetTheme(theme, scheme);
        const QString name = QString("themes_%1_%2").arg(theme).arg(scheme);
        user.screenshot(name, form->widget());

        user.type("{Alt+P}");
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu) << name.toStdString();
        const QList<QAction*> items = menu->actions();
        ASSERT_TRUE(items[0]->isChecked() && !items[1]->isChecked() && !items[3]->isEnabled());
        // The mark's place: left of the caption, in the checked row and in the unchecked one.
        const auto markOf = [&](QAction* item) {
            const QRect row = menu->actionGeometry(item);
            // The strip keeps 4 pixels off the row's edges, so that a border there does not count
            // as a colour of the mark.
            return coloursIn(menu->grab().toImage(),
                             QRect(row.left() + 4, row.top() + 4, 16, row.height() - 8));
        };
        for (const bool highlighted : {false, true}) {
            // The highlight rests on the disabled item first, so that the checked row is seen
            // plain, and then on the checked row itself.
            menu->setActiveAction(highlighted ? items[0] : items[3]);
            user.settle();
            EXPECT_GT(markOf(items[0]).size(), 1)
                << name.toStdString() << (highlighted ? " highlighted" : "");
        }
        // Highlighted but unchecked, the row must show a single colour, with no trace of a mark.
        menu->setActiveAction(items[1]);
        user.settle();
        EXPECT_EQ(markOf(items[1]).size(), 1) << name.toStdString();
        menu->setActiveAction(items[4]);
        user.screenshot(name + "_menu", menu);
        user.type("{Esc}{Esc}");
    }
}

TEST_F(CommandBarsTest, ItemsOfAFormsOwnMenuFollowTheirConditions) {
    const auto form = create<Form>();
    auto& manager = form->add<CommandBars>("cbm");
    execScript(R"(LPARAMETERS toManager
        PUBLIC pnRuns
        pnRuns = 0
        loPad = toManager.CreateMenu("m").CreatePad("pad")
        loPad.Caption = "\<Rad"
        loItem = loPad.CreateItem("sub")
        loItem.Caption = "\<Više"
        loItem = loItem.CreateItem("run")
        loItem.Caption = "\<Kreni"
        loItem.KeyName = "F3"
        loItem.Action = "pnRuns = pnRuns + 1"
        loItem.SkipCondition = "pnRuns = 2"
        toManager.MainMenu = "m"
        toManager.InitCommandBars())",
               {manager.asValue()});
    form->Show();
    user.type("{Alt+R}vk");
    EXPECT_EQ(evaluate("pnRuns"), 1);
    // The first F3 brings pnRuns to 2, which meets the skip condition, so the second does nothing.
    user.type("{F3}{F3}");
    EXPECT_EQ(evaluate("pnRuns"), 2);

    int reports = 0;
    // Errors are counted and passed over, so a broken condition does not stop the test.
    session().errors.handler.handle = [&](const Error&, int) {
        ++reports;
        return Recovery::GoOn;
    };
    // nema_je names nothing, so the condition fails. Though the menu opens twice, that is reported
    // once, and the item still runs: pnRuns goes from 2 to 3.
    evaluate("THIS.m.pad.sub.run", manager).object()->set("SkipCondition", "nema_je");
    user.type("{Alt+R}{Esc}{Esc}{Alt+R}vk");
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(evaluate("pnRuns"), 3);

    manager.RemoveCommandBar();
    EXPECT_FALSE(form->widget()->findChild<QMenuBar*>());
}

TEST_F(CommandBarsTest, TheMirrorStandsInForAHiddenToolbar) {
    const auto toolbar = construct<Toolbar>();
    auto& save = toolbar->add<CommandButton>("snimi");
    auto& hidden = toolbar->add<CommandButton>("skriven");
    save.setPictureFile("save");
    hidden.setVisible(false);
    Value saved;
    // The handler reads the variable at the click, so saved shows whether the text box had stored
    // its text by then.
    save.after("Click", [&] { saved = evaluate("pcNaziv"); });
    toolbar->initialize();
    toolbar->Dock(0);
    mainWindow().Show();

    // Declared before the text box is bound to it by name.
    variables().declarePublic("pcNaziv") = "";
    const auto screen = create<Form>();
    screen->add<TextBox>("naziv").setControlSource("pcNaziv");
    screen->AddProperty("datatoolbar", toolbar);
    auto& mirror = screen->add<commandbar>("commandbar");
    mirror.setMasterToolbar("THISFORM.datatoolbar");
    screen->Show();
    // Waits for pending updates, then looks the widget up afresh by the button's name, so the
    // result reflects the latest change in the toolbar.
    const auto shown = [&](const char* name) -> QWidget& {
        user.settle();
        auto& item = dynamic_cast<BarItem&>(*mirror.member(name));
        return *static_cast<QToolBar*>(mirror.widget())->widgetForAction(&item.action());
    };

    user.type("Čaj");
    user.click(shown("snimi"));
    EXPECT_EQ(saved, Value("Čaj"));
    EXPECT_FALSE(toolbar->widget()->isVisible());

    EXPECT_FALSE(shown("skriven").isVisible());
    hidden.setVisible(true);
    EXPECT_TRUE(shown("skriven").isVisible());

    save.setEnabled(false);
    // Skipping the mirror disables even the item whose button is enabled. Afterwards both items
    // follow their buttons again: skriven is enabled, snimi still disabled.
    mirror.setSkipped(true);
    EXPECT_FALSE(shown("skriven").isEnabled());
    mirror.setSkipped(false);
    EXPECT_TRUE(shown("skriven").isEnabled());
    EXPECT_FALSE(shown("snimi").isEnabled());

    // QPointer turns null when its widget is deleted, so this shows that releasing the form
    // destroys the mirror's widget too.
    const QPointer bar = mirror.widget();
    screen->release();
    EXPECT_FALSE(bar);
}

} // namespace
} // namespace kelo
