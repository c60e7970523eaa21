#include "platform/expr/expression.h"
#include "platform/script/script.h"
#include "platform/ui/command_bars/command_bars.h"
#include "platform/ui/command_bars/theme.h"
#include "platform/ui/command_bars/toolbar_mirror.h"
#include "platform/ui/controls/text_box.h"
#include "platform/ui/main_window.h"
#include "platform/ui/toolbar.h"
#include "tests/support/screen_driver.h"

#include <QMenuBar>
#include <QToolBar>

#include <cmath>

namespace kelo {
namespace {

using CommandBarsTest = test::ScreenTest;

/// As the web's accessibility guidelines compute it; 4.5 is their least for ordinary text.
double contrast(const QColor& a, const QColor& b) {
    const auto light = [](const QColor& colour) {
        const auto linear = [](double v) {
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.05 + 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
               0.0722 * linear(colour.blueF());
    };
    return std::max(light(a) / light(b), light(b) / light(a));
}

TEST_F(CommandBarsTest, EveryThemeIsLegible) {
    for (int number = 0; number <= 7; ++number) {
        for (int scheme = 1; scheme <= 3; ++scheme) {
            const auto& theme = command_bars::Theme::of(number, scheme);
            const double least =
                std::min({contrast(theme.stripText, theme.strip), contrast(theme.text, theme.barTop),
                          contrast(theme.text, theme.barBottom), contrast(theme.text, theme.menu),
                          contrast(theme.highlightText, theme.highlight), contrast(Qt::black, theme.page)});
            EXPECT_GE(least, 4.5) << number << ", " << scheme;
        }
    }
    EXPECT_EQ(test::errorOf([] { command_bars::Theme::of(8, 0); }).number, errors::badArgument);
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
    user.type("{F3}{F3}");
    EXPECT_EQ(evaluate("pnRuns"), 2);

    int reports = 0;
    session().errors.handler.handle = [&](const Error&, int) {
        ++reports;
        return Recovery::GoOn;
    };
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
    save.after("Click", [&] { saved = evaluate("pcNaziv"); });
    toolbar->initialize();
    toolbar->Dock(0);
    mainWindow().Show();

    variables().declarePublic("pcNaziv") = "";
    const auto screen = create<Form>();
    screen->add<TextBox>("naziv").setControlSource("pcNaziv");
    screen->AddProperty("datatoolbar", toolbar);
    auto& mirror = screen->add<commandbar>("commandbar");
    mirror.setMasterToolbar("THISFORM.datatoolbar");
    screen->Show();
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
    mirror.setSkipped(true);
    EXPECT_FALSE(shown("skriven").isEnabled());
    mirror.setSkipped(false);
    EXPECT_TRUE(shown("skriven").isEnabled());
    EXPECT_FALSE(shown("snimi").isEnabled());

    const QPointer bar = mirror.widget();
    screen->release();
    EXPECT_FALSE(bar);
}

} // namespace
} // namespace kelo
