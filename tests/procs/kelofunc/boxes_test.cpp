#include "platform/script/script.h"
#include "platform/ui/wait.h"
#include "procs/kelofunc/alert.h"
#include "procs/kelofunc/dialog.h"
#include "procs/kelofunc/input_box.h"
#include "tests/support/screen_driver.h"

#include <QPlainTextEdit>
#include <QScrollBar>

namespace kelo::test {
namespace {

class Boxes : public ScreenTest {
protected:
    void releaseFromOutside() {
        user.whenShown([](const Shown& box) { box.form->release(); });
    }
};

TEST_F(Boxes, DialogMakesItsTitleAndButtonsFromItsArguments) {
    const struct {
        const char* call;
        QString title;
        QStringList buttons;
    } cases[] = {
        {"dialog('Gotovo')", "Poruka", {"U redu"}},
        {"dialog('Gotovo', '', 'Ne', 'Da')", "", {"Ne", "Da"}},
        {"dialog('Gotovo', .T., 5, ' Ok ')", "Poruka", {"U redu", " Ok "}},
        {"dialog('Gotovo', 'Pazite', 'A,B', '', 'C', 7, 'ikona')", "Pazite", {"A", "B", "C"}},
        {"dialog('Gotovo', 'Pazite', '')", "Pazite", {"U redu"}},
        {"mydialog('Gotovo', .F., ',Da,,Ne')", "Poruka", {"Da", "Ne"}},
    };
    for (const auto& [call, title, buttons] : cases) {
        SCOPED_TRACE(call);
        const Shown& box = user.answer(buttons.last());
        EXPECT_EQ(evaluate(call), Value(buttons.size()));
        EXPECT_EQ(box.title, title);
        EXPECT_EQ(box.text, "Gotovo");
        EXPECT_EQ(box.buttons, buttons);
    }
}

TEST_F(Boxes, DialogIsAnsweredByKeysAndEscDoesNotCloseIt) {
    const auto ask = [] {
        return dialog("Sigurni ste da želite obrisati zapis ?", "Pazite", {" Ne ", " Da "});
    };
    user.answerByKeys("{Enter}");
    EXPECT_EQ(ask(), 1);
    user.whenShown([&](const Shown&) {
        user.type("{Esc}{Down}");
        user.screenshot("dialog");
        user.type("{Enter}");
    });
    EXPECT_EQ(ask(), 2);
    releaseFromOutside();
    EXPECT_EQ(ask(), 1);
}

TEST_F(Boxes, DialogShowsAllOfALongMessage) {
    for (const int lines : {1, 6, 300}) {
        user.whenShown([&](const Shown& box) {
            const auto* edit = box.window->findChild<QPlainTextEdit*>();
            user.screenshot(QString("dialog_%1").arg(lines));
            EXPECT_TRUE(edit->verticalScrollBar()->maximum() == 0 || edit->verticalScrollBar()->isVisible());
            user.type("{Enter}");
        });
        dialog(
            QString("Šifra čćžšđ nije pronađena u skladištu, ").repeated(3).append("\r\n").repeated(lines));
    }
}

TEST_F(Boxes, AccessKeysAreGivenFromTheLastPromptBack) {
    EXPECT_EQ(InsHot("Spremi  ;Sve"), " S\\<premi ; \\<Sve ");
    EXPECT_EQ(InsHot("a;...;čaj;Č1"), " a ; ... ; č\\<aj ; \\<Č1 ");
}

TEST_F(Boxes, AlertIsAnsweredByDefaultAccessKeyClickOrEsc) {
    const struct {
        const char* keys;
        int result;
    } cases[] = {{"{Enter}", 2}, {"{Left}{Enter}", 1}, {"{Alt+D}", 1}, {"n", 2}, {"{Left}{Esc}", 0}};
    for (const auto& [keys, result] : cases) {
        user.answerByKeys(keys);
        EXPECT_EQ(evaluate("DIALOG1('Nastaviti ?', .F., 'Da', 'Ne', .F., .F., 7)"), Value(result)) << keys;
    }
    const Shown& box = user.answer("O.K.");
    EXPECT_EQ(DIALOG1("Gotovo"), 1);
    EXPECT_EQ(box.title, "Palvex/Alert v3.3");

    user.whenShown([&](const Shown& shown) {
        EXPECT_FALSE(settings().textCursor);
        user.type("{Tab}");
        shown.form->release();
    });
    EXPECT_EQ(DIALOG1("Gotovo"), 0);
    EXPECT_TRUE(settings().textCursor);
}

TEST_F(Boxes, AlertChoosesItsIconWrapsItsMessageAndStacksFourButtons) {
    const struct {
        QString message;
        QStringList prompts;
        QString icon;
        QString lines;
    } cases[] = {
        {"Greška ! ", {"Da", "Ne", "Možda"}, "alert.ico", "Greška !"},
        {"Želite li prije zatvaranja snimiti sve promjene na dokumentu ?",
         {"Snimi", "Sve", "Odbaci", "Natrag"},
         "qestion.ico",
         "Želite li prije zatvaranja snimiti sve\npromjene na dokumentu ?"},
        {"Prvi\rDrugi.", {"A", "B"}, "info.ico", "Prvi\nDrugi."},
    };
    for (const auto& example : cases) {
        user.whenShown([&](const Shown& box) {
            EXPECT_EQ(box.text, example.lines);
            EXPECT_EQ(box.form->member("oIco")->get("Picture"), Value(example.icon));
            const auto& group = static_cast<kelofunc::ALERT&>(*box.form).odugmad;
            EXPECT_EQ(group.button(1).left() == group.button(2).left(), example.prompts.size() > 3);
            user.screenshot("alert_" + example.icon);
            user.type("{Esc}");
        });
        DIALOG1(example.message, "Naslov", example.prompts);
    }
}

TEST_F(Boxes, InputBoxReturnsAValueOfItsDefaultsType) {
    const struct {
        Value preset;
        const char* keys;
        Value result;
    } cases[] = {
        {"staro", "čaša  {Enter}", "čaša"},
        {"staro  ", "{Enter}", "staro"},
        {"staro", "novo{Esc}", ""},
        {true, "x{Enter}", "x"},
        {5, "-12,75{Enter}", -12.75_d},
        {5, "{Esc}", 0},
        {Value::currency(1), "2,5{Enter}", Value::currency(2.5_d)},
        {Value::currency(1), "{Tab}{Tab}{Enter}", Value::currency(0)},
        {QDate(2024, 3, 7), "31021999{Enter}{Home}28{Enter}", QDate(1999, 2, 28)},
        {QDate(2024, 3, 7), "31021999{Esc}", QDate()},
    };
    settings().century = false;
    for (const auto& [preset, keys, result] : cases) {
        user.answerByKeys(keys);
        EXPECT_EQ(rbInputBox("Upišite", "Unos", preset), result) << keys;
    }
    releaseFromOutside();
    EXPECT_EQ(rbInputBox("Upišite", "Unos", 7), Value(7));
}

TEST_F(Boxes, InputBoxTakesItsPlaceMaskAndPasswordCharacter) {
    const Shown& plain = user.whenShown([&](const Shown& box) {
        EXPECT_TRUE(box.form->autoCenter());
        EXPECT_TRUE(box.window->rect().contains(box.window->childrenRect()));
        user.screenshot("input_box");
        user.click("Odustajem");
    });
    EXPECT_EQ(evaluate("rbInputBox()"), Value(""));
    EXPECT_EQ(plain.title, "Input Box");
    EXPECT_EQ(plain.text, "Enter the value");

    user.whenShown([&](const Shown& box) {
        EXPECT_EQ(box.window->pos(), QPoint(30, 40));
        user.type("ab1cd");
        EXPECT_EQ(box.window->findChild<QLineEdit*>()->displayText(), "###");
        user.click("Ok");
    });
    EXPECT_EQ(evaluate("rbInputBox('Šifra', 'Prijava', '', 30, 40, '!', 'AAA', '#*')"), Value("ABC"));
}

TEST_F(Boxes, ProgressShowsWithoutWaiting) {
    execScript("UOBRADI(3, 120000)");
    EXPECT_EQ(waitText(), "U obradi 3 od 120000 ... ");
}

} // namespace
} // namespace kelo::test
