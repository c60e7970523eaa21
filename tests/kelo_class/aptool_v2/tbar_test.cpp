#include "kelo_class/aptool_v2/tbar.h"
#include "platform/ui/controls/buttons.h"
#include "platform/ui/main_window.h"
#include "tests/support/screen_driver.h"

namespace kelo {
namespace {

const QStringList formMethods = {
    "createreport", "prvi",  "predhodni",  "sljedeci",   "zadnji", "novizap",         "izmjena",  "brisi",
    "filter",       "trazi", "exportdata", "inportdata", "nazad",  "copytoclipboard", "naprijed", "izlaz"};

class DataToolbar : public test::ScreenTest {
protected:
    DataToolbar() { mainWindow().Show(); }

    /// Gives the object every method that a button may call, each noting its name and its arguments.
    void listen(Object& target) {
        for (const QString& method : formMethods) {
            target.overrideMethod(method, [this, method](Object&, Arguments& arguments) -> Value {
                calls << method +
                             (arguments.empty() ? QString() : "(" + QString::number(arguments.size()) + ")");
                return true;
            });
        }
    }

    void press(tbar& bar, const QStringList& buttons) {
        for (const QString& name : buttons)
            user.click(dynamic_cast<Control&>(*bar.member(name)));
    }

    QStringList calls;
};

TEST_F(DataToolbar, EachButtonCallsItsMethodOnTheActiveForm) {
    const auto bar = create<tbar>();
    bar->Show();
    user.settle();
    EXPECT_EQ(bar->caption(), "Zahvat");
    EXPECT_TRUE(bar->isDocked());
    EXPECT_EQ(bar->dockPosition(), 0);
    QStringList all;
    QStringList shown;
    QStringList tips;
    for (const ObjectPtr& member : bar->members()) {
        auto& button = dynamic_cast<Button&>(*member);
        all << button.name();
        if (button.isVisible()) {
            EXPECT_TRUE(button.caption().isEmpty());
            shown << button.name();
            tips << button.toolTip();
        }
    }
    EXPECT_EQ(all.first(), "newreport");
    EXPECT_EQ(all.mid(all.size() - 2), QStringList({"_outputcomand", "izlaz"}));
    EXPECT_EQ(shown, QStringList({"prvi", "nazad", "naprijed", "zadni", "novi", "izmjena", "brisi", "trazi",
                                  "exportdata", "inportdata", "copy", "izlaz"}));
    EXPECT_EQ(tips.join(u'|'),
              "Prvi zapis (Ctrl+Home)|Predhodni zapis|Slijedeći zapis|Zadnji zapis (Ctrl+End)|"
              "Novi zapis  (Ctrl+N)|Izmjena  (Ctrl+I)|Brisanje  (Ctrl+B)|"
              "Filter po uvjetu (Ctrl+T)|Izvoz podataka (Ctrl+Z)|Uvoz podataka (Ctrl+U)|"
              "Kopiraj u Clipboard (Ctrl+C)|Izlaz  (Esc)");

    const auto screen = create<Form>();
    listen(*screen);
    screen->Show();
    user.settle();
    user.screenshot("tbar", mainWindow().widget());
    press(*bar, shown);
    EXPECT_EQ(calls, QStringList({"prvi", "predhodni", "sljedeci", "zadnji", "novizap", "izmjena", "brisi",
                                  "filter", "exportdata", "inportdata", "copytoclipboard", "izlaz"}));

    // The screen switches them all off while an edit form runs.
    bar->setButtonsEnabled(false);
    calls.clear();
    press(*bar, {"prvi", "izlaz"});
    EXPECT_TRUE(calls.isEmpty());
    bar->setButtonsEnabled(true);

    // A form without the methods, and no form at all: the buttons do nothing.
    const auto plain = create<Form>();
    plain->Show();
    user.settle();
    press(*bar, shown);
    plain->release();
    screen->release();
    user.settle();
    press(*bar, shown);
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(DataToolbar, ForAFormSetTheButtonsCallTheSetsOwnMethods) {
    const auto set = create<FormSet>();
    listen(*set);
    auto& bar = set->add<tbar>("tbar1");
    bar.lthisformset = true;
    bar.Show();
    set->Show();
    user.settle();
    press(bar, {"nazad", "naprijed", "trazi", "copy", "izlaz"});
    EXPECT_EQ(calls, QStringList({"nazad", "naprijed", "trazi", "izlaz"}));
}

} // namespace
} // namespace kelo
