/*
 * Checks how form elements take their look from public variables when they join a form, and how a
 * few of them act on global settings. defineTheme declares the variables, add creates an element
 * and puts it on the form, and lookOf reduces its look to one line by comparing it with an
 * untouched element of the same class. The variables must exist before add, since the look is
 * settled as the element joins. The last tests show forms to follow the focus and to build a
 * screen from script.
 */
#include "kelo_class/zeb_base/controls.h"
#include "kelo_class/zeb_base/zebform.h"
#include "kelo_class/zeb_base/zebtextbox.h"
#include "platform/core/format.h"
#include "platform/script/script.h"
#include "tests/support/screen_driver.h"

namespace kelo::test {
namespace {

class Theme : public ScreenTest {
protected:
    // An odd colour that no theme variable holds, so a 777 in a result can be traced to the form.
    // The form exists by now, as members are initialised before the constructor's body.
    Theme() { form->setBackColor(777); }

    static void define(const char* name, const char* text) { variables().declarePublic(name) = text; }

    static void defineTheme() {
        // TXTE values belong to enabled elements and TXTD values to disabled ones; numbers are
        // given as text too. "10" turns bold on while "01" leaves italic off, so a flag must begin
        // with 1. "crna" is no number and yields border colour 0.
        const std::pair<const char*, const char*> theme[] = {
            {"TXTE_BACKCOLORX", "101"},   {"TXTE_FORECOLORX", "102"},    {"TXTE_FONTNAMEX", "Ena"},
            {"TXTE_FONTSIZEX", "11"},     {"TXTE_FONTBOLDX", "10"},      {"TXTE_FONTITALICX", "01"},
            {"TXTE_BORDERCOLORX", "103"}, {"TXTD_BACKCOLORX", "201"},    {"TXTD_FORECOLORX", "202"},
            {"TXTD_FONTNAMEX", "Dis"},    {"TXTD_FONTSIZEX", "7"},       {"TXTD_FONTBOLDX", "0"},
            {"TXTD_FONTITALICX", "1"},    {"TXTD_BORDERCOLORX", "crna"}, {"TXT_SPECIALEFFECTX", "Planiran"}};
        for (const auto& [name, text] : theme)
            define(name, text);
    }

    // The property is set before addMember because the theme is applied on joining: a disabled
    // element must already be disabled then to get its own share. The member count in the name
    // keeps names on the form distinct.
    Object& add(const char* className, const char* property = nullptr, const Value& value = {}) {
        const ObjectPtr member = constructObject(className);
        if (property)
            member->set(property, value);
        form->addMember(QString("m%1").arg(form->members().size()), member);
        return *member;
    }

    /// Colours, font, border and style; "-" for each that is as in an element that no theme has touched.
    QString lookOf(Object& control) {
        // This element gets the surface as its parent widget, so it inherits the same
        // surroundings, but it does not pass through addMember and so gets no theme.
        const ObjectPtr untouched = constructObject(control.className());
        static_cast<Control&>(*untouched).widget()->setParent(form->surface());
        QStringList look;
        for (const char* property :
             {"BackColor", "ForeColor", "DisabledBackColor", "DisabledForeColor", "FontName", "FontSize",
              "FontBold", "FontItalic", "BorderColor", "SpecialEffect"}) {
            const Value value = control.get(property);
            // A value that the theme did set also reads "-" if it equals the plain one. That is
            // how bold "0" looks for a disabled element.
            look.append(value == untouched->get(property) ? "-" : displayText(value, settings()));
        }
        return look.join(u' ');
    }

    std::shared_ptr<zebform> form = create<zebform>();
};

// The ten places follow the property list in lookOf. For a disabled zebtextbox, "- - 777 202 Dis 7
// - .T. 0 1" means the form's colour as disabled background, text colour 202, font Dis of size 7,
// italic, border 0 and style 1. Other classes, such as zebeditbox, show 201 from the theme instead
// of 777.
TEST_F(Theme, EachClassTakesItsOwnShare) {
    defineTheme();
    const struct {
        const char* className;
        const char* enabled;
        const char* disabled;
        bool alsoWhenReadOnly;
    } cases[] = {
        {"zebtextbox", "101 102 - - Ena 11 .T. - 103 1", "- - 777 202 Dis 7 - .T. 0 1", true},
        {"zebeditboxq5", "101 102 - - Ena 11 .T. - 103 1", "- - 777 202 Dis 7 - .T. 0 1", true},
        {"zebeditbox", "101 102 - - Ena 11 .T. - 103 1", "- - 201 202 Dis 7 - .T. 0 1", true},
        {"zebcombobox", "101 102 - - Ena 11 .T. - 103 1", "- - 201 202 Dis 7 - .T. 0 1", true},
        {"zeblistbox", "- - - - Ena 11 .T. - 103 1", "- - 201 202 Dis 7 - .T. 0 1", false},
        {"zeblabel", "101 102 - - Ena 11 .T. - - -", "- - 777 202 Dis 7 - .T. - -", false},
        {"zebcheckbox", "101 102 - - Ena 11 .T. - - 1", "- - 201 202 Dis 7 - .T. - 1", true},
        {"zebcommandbutton", "- 102 - - Ena 11 - - - 1", "- - - 202 Dis 7 - - - 1", false},
        {"zebspinner", "- - - - - - - - - -", "- - - - - - - - - -", false},
    };
    for (const auto& [className, enabled, disabled, alsoWhenReadOnly] : cases) {
        SCOPED_TRACE(className);
        Object& control = add(className);
        EXPECT_EQ(lookOf(control), enabled);
        EXPECT_EQ(lookOf(add(className, "Enabled", false)), disabled);
        // Not every class has ReadOnly. Where it exists, the flag of the case tells whether a
        // read-only element looks like a disabled or an enabled one.
        if (control.hasProperty("ReadOnly")) {
            EXPECT_EQ(lookOf(add(className, "ReadOnly", true)), alsoWhenReadOnly ? disabled : enabled);
        }
    }
    // Two properties are packed into one number: 212 reads as height 21 and margin 2, and 170
    // below as height 17 and back style 0. The reading holds while the second value has one digit.
    EXPECT_EQ(evaluate("THIS.Height * 10 + THIS.Margin", add("zebtextbox")), Value(212));
    EXPECT_EQ(evaluate("THIS.Height * 10 + THIS.BackStyle", add("zebcheckbox")), Value(170));
}

TEST_F(Theme, AppliesOnlyWhileItsSwitchExists) {
    defineTheme();
    // One missing variable switches off the whole theme for the text box, and the button also
    // loses its access key and bold type. The check box still takes the rest and merely goes
    // without the background colour.
    variables().release("TXTE_BACKCOLORX");
    EXPECT_EQ(lookOf(add("zebtextbox")), "- - - - - - - - - -");
    EXPECT_EQ(
        evaluate("THIS.Caption + IIF(THIS.FontBold, '!', '')", add("zebcommandbutton", "Caption", "Snimi")),
        Value("Snimi"));
    EXPECT_EQ(lookOf(add("zebcheckbox")), "- 102 - - Ena 11 .T. - - 1");
}

TEST_F(Theme, StyleWordsAreComparedWithTheirCase) {
    defineTheme();
    for (const auto& [word, style] : {std::pair{"3D", 0}, {"Tracking", 2}, {"tracking", 1}}) {
        define("TXT_SPECIALEFFECTX", word);
        // Starting from 1 makes the 0 for "3D" and the 2 for "Tracking" visible as changes.
        // "tracking" with a small letter is not recognised and ends at 1, as "Planiran" does in
        // the full theme.
        EXPECT_EQ(add("zebtextbox", "SpecialEffect", 1).get("SpecialEffect"), Value(style)) << word;
    }
}

TEST_F(Theme, OnlyLabelsAndTextBoxesFollowEnabled) {
    defineTheme();
    for (const auto& [className, font] :
         {std::pair{"zeblabel", "Dis"}, {"zebtextbox", "Dis"}, {"zebeditbox", "Ena"}}) {
        Object& control = add(className);
        // Here Enabled changes after the element has joined the form. The label and the text box
        // switch to the disabled font, while the edit box keeps the one it got on joining.
        control.set("Enabled", false);
        EXPECT_EQ(control.get("FontName"), Value(font)) << className;
    }
    // This class disables itself before it calls the inherited Init, and must still end up with
    // the disabled font.
    execScript("DEFINE CLASS tvrda AS zebtextbox\nPROCEDURE Init\nTHIS.Enabled = "
               ".F.\nDODEFAULT()\nENDPROC\nENDDEFINE");
    EXPECT_EQ(add("tvrda").get("FontName"), Value("Dis"));
}

TEST_F(Theme, ButtonsGetAnAccessKeyAndSomeAreBold) {
    defineTheme();
    // A caption gets the marker \< in front unless it has one already, is empty or is just "...".
    // Spaces, small letters or a marker inside the word do not keep "ok" and "Snimi" from turning
    // bold; "Odustajem" stays plain.
    const std::tuple<const char*, const char*, bool> cases[] = {{"Snimi", "\\<Snimi", true},
                                                                {" ok ", "\\< ok ", true},
                                                                {"Odustajem", "\\<Odustajem", false},
                                                                {"...", "...", false},
                                                                {"S\\<nimi sve", "S\\<nimi sve", true},
                                                                {"", "", false}};
    for (const auto& [caption, marked, bold] : cases) {
        Object& button = add("zebcommandbutton", "Caption", caption);
        EXPECT_EQ(button.get("Caption"), Value(marked));
        EXPECT_EQ(button.get("FontBold"), Value(bold)) << caption;
    }
}

TEST_F(Theme, PagesTakeTheColourOfTheMainMenusBars) {
    // There is no oglmenu yet, so the page falls back on the colour of the form.
    EXPECT_EQ(evaluate("THIS.Page2.BackColor", add("zebpageframe")), Value(777));
    // The variable has to be public to outlive the script, as the page frame is created
    // afterwards. GetColor returns its argument times 100, so a sum of 12200 means that the
    // numbers asked for by the two pages add up to 122.
    execScript(R"(
        PUBLIC oglmenu
        oglmenu = CREATEOBJECT("Custom")
        oglmenu.AddObject("trake", "shema")
        DEFINE CLASS shema AS Custom
            PROCEDURE GetColor(tnNumber)
                RETURN tnNumber * 100
            ENDPROC
        ENDDEFINE)");
    EXPECT_EQ(evaluate("THIS.Page1.BackColor + THIS.Page2.BackColor", add("zebpageframe")), Value(12200));
}

TEST_F(Theme, ComboBoxHoldsTheKeyboardModeAndFormsTheTextCursor) {
    add("zebtextbox");
    add("zebcombobox");
    // Switched off first, so that the check after Show proves that the form turned it on.
    settings().textCursor = false;
    form->Show();
    EXPECT_TRUE(settings().textCursor);
    // The text box has the focus at first and the form holds two elements, so each Tab changes
    // sides: combo box, text box, combo box.
    for (const bool inCombo : {true, false, true}) {
        user.type("{Tab}");
        EXPECT_EQ(settings().dosKeys, inCombo);
    }
    // Registered first because Show(1) is modal and returns once the steps have released the
    // second form. The mode must be off while that form is active, return with the focus to the
    // combo box, and end when the first form is released.
    user.whenShown([&](const Shown& shown) {
        EXPECT_FALSE(settings().dosKeys);
        shown.form->release();
    });
    create<Form>()->Show(1);
    EXPECT_TRUE(settings().dosKeys);
    form->release();
    EXPECT_FALSE(settings().dosKeys);
}

TEST_F(Theme, ScriptBuildsAScreenOfEveryElement) {
    user.whenShown([&](const Shown& shown) {
        EXPECT_EQ(user.focused(), "naziv");
        user.screenshot("elements");
        // Three tabs lead from naziv over iznos and datum to vrsta, where F4 opens the list. With
        // two columns its source makes two rows, Ulaz and Izlaz, so one Down reaches Izlaz, and
        // the value comes from the first column.
        user.type("{Tab}{Tab}{Tab}{F4}");
        user.screenshot("elements_list");
        user.type("{Down}{Enter}");
        EXPECT_EQ(shown.form->member("okvir")->member("Page1")->member("vrsta")->get("Value"),
                  Value("Izlaz"));
        user.type("{Esc}");
    });
    // The form is modal, so the script does not return until it closes. Esc does that through
    // odustajem, the button with Cancel set, whose Click releases the form.
    execScript(R"(
        DO FORM svi
        DEFINE CLASS svi AS zebform
            Caption = "Svi elementi"
            WindowType = 1
            Width = 520
            Height = 380
            ADD OBJECT okvir AS zebpageframe WITH Left = 8, Top = 8, Width = 504, Height = 324, Anchor = 15
            okvir.Page1.Caption = "Lista"
            okvir.Page2.Caption = "Pregled"
            ADD OBJECT okvir.Page1.natpis AS zeblabel WITH Left = 10, Top = 14, Caption = "\<Naziv čćžšđ"
            ADD OBJECT okvir.Page1.naziv AS zebtextbox WITH Left = 100, Top = 10, Width = 150, Value = "Šećer"
            ADD OBJECT okvir.Page1.iznos AS zebtextbox WITH Left = 100, Top = 38, Width = 150, Value = 1234.5, ;
                InputMask = "999,999.99", BorderColor = 255
            ADD OBJECT okvir.Page1.datum AS zebtextbox WITH Left = 100, Top = 66, Width = 150, Value = {^2024-03-07}
            ADD OBJECT okvir.Page1.vrsta AS zebcombobox WITH Left = 100, Top = 94, Width = 150, Style = 2, ;
                ColumnCount = 2, RowSourceType = 1, RowSource = "Ulaz,primka robe,Izlaz,račun kupcu", Value = "Ulaz"
            ADD OBJECT okvir.Page1.broj AS zebspinner WITH Left = 100, Top = 122, Width = 150
            ADD OBJECT okvir.Page1.stalno AS zebtextbox WITH Left = 100, Top = 150, Width = 150, Value = "x", Enabled = .F.
            ADD OBJECT okvir.Page1.aktivan AS zebcheckbox WITH Left = 100, Top = 178, Caption = "Aktivan", Value = .T.
            ADD OBJECT okvir.Page1.opis AS zebeditbox WITH Left = 10, Top = 214, Width = 240, Height = 70, Value = "Opis"
            ADD OBJECT okvir.Page1.crta AS zebline WITH Left = 10, Top = 205, Width = 240, Height = 0
            ADD OBJECT okvir.Page1.popis AS zeblistbox WITH Left = 270, Top = 10, Width = 220, Height = 84, ;
                RowSourceType = 1, RowSource = "Jedan,Dva,Tri", Value = "Dva"
            ADD OBJECT okvir.Page1.izbor AS zeboptiongroup WITH Left = 270, Top = 104
            ADD OBJECT okvir.Page1.naredbe AS zebcommandgroup WITH Left = 380, Top = 104
            ADD OBJECT okvir.Page1.oblik AS zebshape WITH Left = 270, Top = 190, Width = 220, Height = 94, Curvature = 20
            ADD OBJECT okvir.Page1.slika AS zebimage WITH Left = 290, Top = 220, Picture = "folder.bmp"
            ADD OBJECT par AS zebcontainer WITH Left = 300, Top = 342, Anchor = 12
            ADD OBJECT par.snimi AS zebcommandbutton WITH Width = 100, Caption = "Snimi", Picture = "save", Default = .T.
            ADD OBJECT par.odustajem AS zebcommandbutton WITH Left = 108, Width = 104, Caption = "Odustajem", Cancel = .T.
            PROCEDURE par.odustajem.Click
                THISFORM.Release()
            ENDPROC
        ENDDEFINE)");
}

} // namespace
} // namespace kelo::test
