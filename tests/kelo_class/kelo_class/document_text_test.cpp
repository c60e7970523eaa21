/*
 * Drives a `tekst` button on a form and checks which text ends up in the memo field that `cupolje`
 * names. A left click opens the editor on the stored text. A right click asks first, then merges
 * the template into the field and opens the editor on the result. The tests queue their answers
 * and key presses before the click that needs them, because the windows appear while that click is
 * being handled.
 */
#include "kelo_class/kelo_class/tekst.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/expression.h"
#include "platform/script/script.h"
#include "platform/tables/table.h"
#include "platform/ui/rich_text/rich_text_box.h"
#include "tests/support/screen_driver.h"

namespace kelo {
namespace {

using tables::FieldType;
using tables::Table;

/// A document screen's cursors: the templates, the text that `cizpolja` names, a customer and the document.
class DocumentText : public test::ScreenTest {
protected:
    DocumentText() {
        Table::create("predlosci", {{.name = "sifratdok", .width = 10}})->append({{0, " RAČUN"}});
        // The merge should give 24,60 from 12.30 * 2, with a decimal comma. `pcOznaka` holds text
        // that itself looks like a placeholder, which shows whether the merge makes a second pass.
        Table::create("tekstovi", {{.name = "tekst", .type = FieldType::Memo}})
            ->append({{0, "Poštovani <<ALLTRIM(kupac.naziv)>>,\r\nza <<kupac.iznos * 2>> kn. <<pcOznaka>>"}});
        Table::create("kupac", {{.name = "naziv", .width = 20},
                                {.name = "iznos", .type = FieldType::Numeric, .width = 10, .decimals = 2}})
            ->append({{0, "Vrelo d.o.o."}, {1, *Decimal::parse(u"12.30")}});
        Table::create("racun", {{.name = "opis", .type = FieldType::Memo}})->append({{0, "stari tekst"}});
        // `kupac` is selected last, so a lookup that leaves another work area selected can be
        // noticed.
        execScript("USE predlosci IN 0 ALIAS vtempldoc\nUSE tekstovi IN 0 ALIAS cdokumenti\n"
                   "USE kupac IN 0\nUSE racun IN 0\nSELECT kupac\n"
                   "PUBLIC pcOznaka\npcOznaka = '<<kupac.naziv>>'");

        // The row holds " RAČUN" and the button "račun ", so a match has to ignore case and outer
        // blanks.
        button.csifradok = "račun ";
        button.cupolje = "racun.opis";
        (new QVBoxLayout(form->surface()))->addWidget(button.widget());
        form->initialize();
        form->Show();
    }

    static Value document() { return evaluate("racun.opis"); }

    /// Plays the user of the editor: notes what it shows, then presses the keys.
    const test::Shown& inEditor(const QString& keys) {
        // The lambda runs later, when a window is shown, so it takes its own copy of `keys`.
        // `edited` is filled before typing, as the keys may close the editor.
        return user.whenShown([this, keys](const test::Shown& shown) {
            edited = dynamic_cast<RichTextBox&>(*shown.form->member("tekst")).text();
            user.type(keys);
        });
    }

    QString edited;

    // Must stay declared above `button`, whose initialiser adds the control to this form.
    std::shared_ptr<Form> form = construct<Form>();
    tekst& button = form->add<tekst>("Tekst1");
};

TEST_F(DocumentText, AClickOpensTheEditorOnTheTextAsItIs) {
    user.screenshot("tekst", form->widget());
    const test::Shown& editor = inEditor("{Esc}");
    user.click(button);
    EXPECT_EQ(editor.title, "Unos - Izmjena");
    EXPECT_TRUE(edited.contains("stari tekst")) << edited.toStdString();
    EXPECT_EQ(document(), Value("stari tekst"));
    EXPECT_EQ(button.toolTip(), "Pregled dokumenta");
    EXPECT_EQ(button.caption(), "");
}

TEST_F(DocumentText, ARightClickMergesTheTemplateOnceWhenTheUserAgrees) {
    const test::Shown& question = user.answer("Ne");
    user.rightClick(button);
    EXPECT_EQ(question.title, "Poruka");
    EXPECT_EQ(question.text.trimmed(), "Sigurni ste da želite postoječi dokument zamjeniti novim ?");
    EXPECT_EQ(document(), Value("stari tekst"));
    // no editor either: a form that nobody expects fails the test

    user.answer("Da");
    Value merged;
    // `merged` is read while the editor is open, so it holds the merge result before the typed "
    // Hvala." is saved.
    user.whenShown([this, &merged](const test::Shown& shown) {
        merged = document();
        edited = dynamic_cast<RichTextBox&>(*shown.form->member("tekst")).text();
        user.screenshot("ed_tekst_merged");
        user.type("{Ctrl+End} Hvala.");
        user.click("Snimi");
    });
    user.rightClick(button);
    // A merged value that holds the delimiters is not merged again.
    EXPECT_EQ(merged, Value("Poštovani Vrelo d.o.o.,\r\nza 24,60 kn. <<kupac.naziv>>"));
    EXPECT_TRUE(edited.startsWith("Poštovani Vrelo d.o.o.,")) << edited.toStdString();
    // Finding the template leaves the work area as it was, and the templates on the one found.
    execScript("SELECT kupac");
    EXPECT_TRUE(button.locatedok());
    EXPECT_EQ(cursors::WorkAreas::current().selected(), cursors::WorkAreas::current().areaOf(Name("kupac")));
    EXPECT_EQ(evaluate("ALLTRIM(vtempldoc.sifratdok)"), Value("RAČUN"));
    execScript("USE IN racun"); // the saved text is in the file, as another reader finds it
    EXPECT_EQ(test::runPython(
                  "import dbfread\n"
                  "t = next(iter(dbfread.DBF('racun.dbf', encoding='cp1250')))['OPIS']\n"
                  "print(t.startswith('{\\\\rtf1'), 'Vrelo d.o.o.,' in t, '<<kupac.naziv>> Hvala.' in t)"),
              "True True True\n");
}

TEST_F(DocumentText, AMissingTemplateIsReportedAndTheTextStays) {
    button.csifradok = "PONUDA";
    const test::Shown& missing = user.answer(" Ok ");
    inEditor("{Esc}");
    // Calls the method directly, without the question that a right click asks. The message about
    // the missing code comes first, and the editor still opens afterwards on the old text.
    button.gendok(true);
    EXPECT_EQ(missing.title, " Poruka ");
    EXPECT_EQ(missing.text.trimmed(), "Dokument PONUDA ne postoji !");
    EXPECT_EQ(document(), Value("stari tekst"));

    // With the template cursor closed, the right click needs two answers: "Da" to the question,
    // then " Ok " to a message. The editor opens here too.
    execScript("USE IN vtempldoc");
    user.answer("Da");
    user.answer(" Ok ");
    const test::Shown& editor = inEditor("{Esc}");
    user.rightClick(button);
    EXPECT_EQ(editor.title, "Unos - Izmjena");
    EXPECT_EQ(document(), Value("stari tekst"));
}

} // namespace
} // namespace kelo
