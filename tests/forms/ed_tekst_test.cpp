/*
 * Drives the two text editing forms as a user would and checks what reaches the memo field `opis`.
 * The fixture makes a cursor with one empty row. Each test queues its keystrokes with `whenShown`
 * before it opens the form, then looks at the field, the row's stamp or the report's input once
 * the form is closed.
 */
#include "forms/ed_tekst.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/registration.h"
#include "platform/expr/variables.h"
#include "platform/script/script.h"
#include "procs/kelofunc/session_object.h"
#include "tests/support/screen_driver.h"

namespace kelo {
namespace {

using test::Shown;

/// Stands in for the suite's report prompt: it notes what it was given and closes.
class reportformprompt : public Form {
    Q_OBJECT

public:
    // Static, because the test has no hold on the prompt object and reads these after the form has
    // closed.
    static inline QString report;
    static inline Value text;
    Q_INVOKABLE bool Init(const QString& name) {
        report = name;
        text = variables().get("print_tekst");
        return false;
    }
};

class TextForms : public test::ScreenTest {
protected:
    TextForms() {
        appset();
        sessionObject()->set("ckorisnik", "ANA");
        // Buffering 5 holds changes back for the whole table until they are saved, which gives the
        // first test's `hasChanges` its meaning. GO TOP puts the pointer on the row that the forms
        // edit.
        execScript(R"(CREATE CURSOR biljeske (broj N(4), opis M, korisnik C(40), tip_upd C(1), datum_upd T)
            INSERT INTO biljeske (broj) VALUES (1)
            CURSORSETPROP("Buffering", 5)
            GO TOP)");
    }

    cursors::Cursor& notes() { return *cursors::cursorOf("biljeske"); }
};

TEST_F(TextForms, TheRichTextEditorWritesTheFieldAndStampsTheRow) {
    const Shown& shown = user.whenShown([&](const Shown& form) {
        auto& editor = dynamic_cast<rtfaddform&>(*form.form);
        const auto& bar = dynamic_cast<FormatBar&>(*editor.member("formatbar"));
        EXPECT_TRUE(bar.printButton().isEnabled());
        EXPECT_EQ(dynamic_cast<RichTextBox&>(*editor.member("tekst")).rightMargin(),
                  bar.widthBox().value().toInt());
        user.type("Račun plaćen");
        user.screenshot("ed_tekst");
        user.click("Snimi");
    });
    runForm("ed_tekst", {"biljeske.opis"});
    EXPECT_EQ(shown.title, "Unos - Izmjena");
    // Saving must also have written the buffer out; a change still pending would show here.
    EXPECT_FALSE(notes().hasChanges());
    const QString stored = notes().value(notes().field("opis")).text();
    EXPECT_TRUE(stored.startsWith("{\\rtf1")) << stored.toStdString();
    // RTF writes letters outside ASCII as bytes of the code page: in 1250, č is E8 and ć is E6.
    EXPECT_TRUE(stored.contains("Ra\\'e8un pla\\'e6en")) << stored.toStdString();
    EXPECT_EQ(notes().value(notes().field("tip_upd")), Value("U"));

    // Cancel leaves the field as it was saved.
    user.whenShown([&](const Shown&) {
        user.type(" danas");
        user.screenshot("ed_tekst_cancel");
        user.type("{Esc}");
    });
    runForm("ed_tekst", {"biljeske.opis"});
    EXPECT_EQ(notes().value(notes().field("opis")).text(), stored);
}

TEST_F(TextForms, ACancelTakesTheEditBackWhenTheCallerHadAnotherCursorSelected) {
    // Buffering 1 turns it off for the notes, so there is no buffered change to revert and the
    // form has to put the old text back itself. The new cursor `ostalo` becomes the selected one,
    // so a form that restored the selected cursor would miss the notes.
    execScript("CURSORSETPROP('Buffering', 1, 'biljeske')\nSELECT 0\nCREATE CURSOR ostalo (broj N(4))");
    user.whenShown([&](const Shown&) {
        user.type("Nije za spremanje");
        user.type("{Esc}");
    });
    runForm("ed_tekst", {"biljeske.opis"});
    EXPECT_EQ(notes().value(notes().field("opis")), Value(""));
}

TEST_F(TextForms, ThePlainTextFormPrintsItsTextThroughTheReportPrompt) {
    variables().declarePublic("dokput") = "c:\\dok\\";
    const auto form = create<txtaddform>();
    dynamic_cast<BoundControl&>(*form->member("TEKST")).setControlSource("biljeske.opis");
    user.whenShown([&](const Shown&) {
        user.type("Dobar dan");
        user.screenshot("txtaddform");
        user.click(dynamic_cast<Control&>(*form->member("print_report")));
        EXPECT_TRUE(form->alwaysOnTop);
        user.type("{Esc}");
    });
    form->Show();
    // The report's name is expected as `dokput` followed by "tekst". Its text is what was typed,
    // although Escape then left the field empty: printing does not wait for a save.
    EXPECT_EQ(reportformprompt::report, "c:\\dok\\tekst");
    EXPECT_EQ(reportformprompt::text, Value("Dobar dan"));
    EXPECT_EQ(notes().value(notes().field("opis")), Value(""));
}

KELO_CLASS(reportformprompt);

} // namespace
} // namespace kelo

#include "ed_tekst_test.moc"
