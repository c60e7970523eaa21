#include "platform/expr/expression.h"
#include "platform/script/script.h"
#include "procs/kelofunc/check_combo.h"
#include "tests/support/screen_driver.h"

#include <QComboBox>
#include <QMenu>

namespace kelo {
namespace {

class CheckCombo : public test::ScreenTest {
protected:
    CheckCombo() {
        execScript(R"(CREATE CURSOR stavke (zValue C(20), ostalo N(3))
            INSERT INTO stavke VALUES ("Šećer  ", 1)
            INSERT INTO stavke VALUES ("Ulje", 2)
            INSERT INTO stavke VALUES ("Brašno & sol", 3)
            SELECT 0
            CREATE CURSOR drugo (naziv C(10)))");
        combo.chkcomborowsource = "stavke";
        combo.setControlSource("gcIzbor");
        form->Show();
    }

    /// The prompts of the popup that shows, and which of them are checked.
    static QString checks(const QMenu* popup) {
        QStringList entries;
        for (const QAction* entry : popup->actions())
            entries.append((entry->isChecked() ? "+" : "-") + entry->text());
        return entries.join(u' ');
    }

    Value& chosen = variables().declarePublic("gcIzbor") = "All";
    std::shared_ptr<Form> form = create<Form>();
    kelofunc::chkcombo& combo = form->add<kelofunc::chkcombo>("izbor");
};

TEST_F(CheckCombo, ClicksCheckSeveralEntriesAndTheValueJoinsThem) {
    execScript("SELECT drugo");
    const test::Shown& popup = user.whenShown([&](const test::Shown&) {
        EXPECT_EQ(checks(combo.popup()), "-Šećer -Ulje -Brašno && sol");
        user.click("Brašno & sol");
        user.click("Šećer");
        user.screenshot("chkcombo_popup");
        user.type("{Esc}");
    });
    user.click(combo);
    EXPECT_EQ(popup.buttons, (QStringList{"Šećer", "Ulje", "Brašno & sol"}));
    EXPECT_EQ(chosen, Value("Šećer|Brašno & sol"));
    EXPECT_EQ(combo.toolTip(), "Šećer AND Brašno & sol");
    EXPECT_EQ(static_cast<QComboBox*>(combo.widget())->placeholderText(), "Šećer|Brašno & sol");
    EXPECT_EQ(evaluate("ALIAS()"), Value("STAVKE"));
    EXPECT_FALSE(combo.popup());
    user.screenshot("chkcombo", form->widget());
}

TEST_F(CheckCombo, TheKeyboardUnchecksWhatTheValueNamesExactly) {
    combo.setValue("Ulje|šećer");
    user.whenShown([&](const test::Shown&) {
        EXPECT_EQ(checks(combo.popup()), "-Šećer +Ulje -Brašno && sol");
        user.type("{Down}{Down}{Enter}");
        EXPECT_EQ(chosen, Value("All"));
        EXPECT_EQ(combo.toolTip(), "All");
        user.type("{Down}{Space}{Up}{Up}{Enter}{Esc}");
    });
    user.type("{F4}");
    EXPECT_EQ(chosen, Value("Šećer|Brašno & sol"));

    combo.zcandseparator = ", ";
    user.whenShown([&](const test::Shown&) {
        EXPECT_EQ(checks(combo.popup()), "-Šećer -Ulje -Brašno && sol");
        user.type("{Down}{Down}{Enter}{Esc}");
    });
    user.type("{F4}");
    EXPECT_EQ(chosen, Value("Ulje"));
}

TEST_F(CheckCombo, WithoutItsCursorOrItsFieldNothingOpens) {
    for (const char* source : {"", "nema", "drugo"}) {
        combo.chkcomborowsource = source;
        user.click(combo);
        EXPECT_FALSE(QApplication::activePopupWidget()) << source;
        EXPECT_EQ(chosen, Value("All"));
    }
}

TEST_F(CheckCombo, AScriptsOwnComboWorksWithoutAControlSource) {
    execScript(R"(PUBLIC goForma, gnChecks
        gnChecks = 0
        DEFINE CLASS vrste AS chkcombo
            chkcomborowsource = "stavke"
            PROCEDURE zitemchecked
                LPARAMETERS tnEntry
                DODEFAULT(tnEntry)
                gnChecks = gnChecks + 1
            ENDPROC
        ENDDEFINE
        goForma = CREATEOBJECT("Form")
        goForma.AddObject("vrste", "vrste")
        goForma.Show())");
    auto& own = dynamic_cast<kelofunc::chkcombo&>(*evaluate("goForma.vrste").object());
    EXPECT_EQ(own.width(), 140);
    user.whenShown([&](const test::Shown&) {
        user.click("Ulje");
        user.type("{Esc}");
    });
    user.click(own);
    EXPECT_EQ(evaluate("goForma.vrste.Value"), Value("Ulje"));
    EXPECT_EQ(evaluate("gnChecks"), Value(1));
}

} // namespace
} // namespace kelo
