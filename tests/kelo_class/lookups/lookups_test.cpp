// The lookup controls, driven by real keys and clicks: the order-type box with its lookup form and its seek,
// the lookup container and the lookup combo, on the local engine and on PostgreSQL.

#include "kelo_class/kelo_class/lookup_combo.h"
#include "kelo_class/kelo_class/lookup_doform.h"
#include "kelo_class/zeb_base/oz_nal.h"
#include "platform/core/array.h"
#include "platform/core/files.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/expression.h"
#include "platform/expr/session.h"
#include "platform/remote/connections.h"
#include "platform/script/script.h"
#include "platform/tables/container.h"
#include "platform/ui/look.h"
#include "procs/kelofunc/data_access.h"
#include "procs/kelofunc/session_object.h"
#include "tests/support/postgres.h"
#include "tests/support/screen_driver.h"

#include <QComboBox>

namespace kelo::test {
namespace {

// GetParam() gives one of these to each run of a TEST_P body: the fixture builds its table on that
// back end and names its pictures after it.
enum class BackEnd { Local, Postgres };

// Key, code, name and number of the rows that both back ends receive. The key order matters to the
// tests: with the list opening on PR, one {Down} reaches ČK and two reach IZ. The letters outside
// ASCII put upper-casing, column widths and the server's encoding to the test as well.
const std::tuple<int, const char*, const char*, int> orderTypes[] = {
    {1, "PR", "Primka", 5}, {2, "ČK", "Čekovni nalog", 7}, {3, "IZ", "Izdatnica šećera", 12}};

class Lookups : public ScreenTest, public testing::WithParamInterface<BackEnd> {
protected:
    // The order counts. The order-type box seeks its code as soon as it is created, so the table,
    // the session settings and the variable oz_nal must be there before the form and the box are
    // made.
    Lookups() {
        makeOrderTypes();
        execScript(QString::fromUtf8(readFile(sourcePath("examples/lookup_forms.prg"))));
        // Two blanks are an empty code at the full width of the column. The box works on this
        // variable: a typed code can be read back as m.oz_nal, and a test that needs a known code
        // assigns it here before showing the screen.
        variables().declarePublic(Name("oz_nal")) = "  ";
        variables().declarePublic(Name("pnBroj"));
        screen = create<Form>();
        screen->Move(0, 0, 420, 160);
        screen->setCaption("Nalog");
        box = &screen->add<oz_nal>("oz_nal");
        box->Move(10, 10, 40);
        box->clookuporder = "oznalID";
        // The names of these boxes are part of the set-up: the box's stored values address
        // THIS.PARENT.TXTNAZIV_NAL and THIS.PARENT.ORG_BR_NAL, and a found or refused code
        // switches txtbrnal and txtdatknj.
        screen->add<zebtextbox>("txtnaziv_nal").Move(60, 10, 200);
        screen->add<zebtextbox>("org_br_nal").Move(270, 10, 60);
        screen->add<zebtextbox>("txtbrnal").Move(10, 90, 60);
        screen->add<zebtextbox>("txtdatknj").Move(80, 90, 90);
    }

    // Makes the same three rows on the chosen back end and leaves the session pointing at them:
    // connection type 1 with the database name locally, type 2 with the connection handle and
    // string on the server.
    void makeOrderTypes() {
        appset();
        Object& settings = *sessionObject();
        if (GetParam() == BackEnd::Local) {
            const tables::ContainerPtr database = tables::Container::create("merka");
            const tables::TablePtr table =
                database->createTable("oznal", {{.name = "oznalID", .type = tables::FieldType::Integer},
                                                {.name = "oz_nal", .width = 2},
                                                {.name = "naziv_nal", .width = 30},
                                                {.name = "br_nal", .type = tables::FieldType::Integer}});
            // Each pair is a zero-based field index and its value, in the order of the field list
            // above.
            for (const auto& [key, code, name, number] : orderTypes)
                table->append({{0, key}, {1, code}, {2, name}, {3, number}});
            cursors::WorkAreas::current().openDatabase("merka");
            settings.set("nconectiontype", 1);
            settings.set("cdatasource", "merka");
            return;
        }
        const QString connection = freshPostgresDatabase();
        const int handle =
            remote::Connections::current().add(std::make_shared<remote::Connection>(connection));
        // Builds one VALUES list. The first round gives "(1, 'PR', 'Primka', 5)", and the later
        // ones start with ", " because rows is no longer empty.
        QString rows;
        for (const auto& [key, code, name, number] : orderTypes)
            rows += QString("%1(%2, '%3', '%4', %5)")
                        .arg(rows.isEmpty() ? "" : ", ")
                        .arg(key)
                        .arg(code, name)
                        .arg(number);
        remote::Connections::current().get(handle).execute(
            "create table oznal (oznalID integer primary key, oz_nal char(2), naziv_nal varchar(30), br_nal "
            "integer); "
            "insert into oznal values " +
            rows);
        settings.set("nconectiontype", 2);
        settings.set("cdatasource", handle);
        settings.set("cconnectionstring", connection);
    }

    // The back end is part of the name, as in "lookup_local_form", so the second run does not
    // overwrite the pictures of the first.
    QString shot(const QString& state) const {
        return QString("lookup_%1_%2").arg(GetParam() == BackEnd::Local ? "local" : "postgres", state);
    }
    // Trimmed, because a fixed-width field hands over its trailing blanks and a varchar does not;
    // one expected text then fits both back ends.
    QString textOf(const char* member) const {
        return screen->get(member).object()->get("Value").text().trimmed();
    }

    // The screen owns its controls. The raw pointer to the box is good only as long as this form
    // lives.
    std::shared_ptr<Form> screen;
    oz_nal* box = nullptr;
};

TEST_P(Lookups, F5PicksARowAndItsStoredValuesAndEscChangesNothing) {
    screen->add<CommandButton>("next").Move(10, 50);
    screen->Show();
    user.settle();
    // Leaves a cursor of the test's own selected, so that the ALIAS() check further down can tell
    // whether the lookup put the work area back.
    crecursor("select * from oznal", "c_prije", false);
    box->SetFocus();
    // The handler has to be in place before {F5}, since the key opens the form and the typing goes
    // on inside it. The reference it returns is read only after the form was shown.
    const Shown& picked = user.whenShown([this](const Shown& shown) {
        user.screenshot(shot("form"), shown.window);
        user.type("{Down}{Enter}");
    });
    user.type("{F5}");
    EXPECT_EQ(picked.title, "Vrste naloga");
    EXPECT_EQ(box->value(), "ČK");
    EXPECT_EQ(textOf("txtnaziv_nal"), "Čekovni nalog");
    EXPECT_EQ(screen->get("org_br_nal").object()->get("Value"), 7);
    EXPECT_EQ(box->clookupreturnvalue, "OZ_NAL");
    // Pairs of source field and target, separated by commas. The row ČK therefore puts its name
    // into txtnaziv_nal and its number 7 into org_br_nal.
    EXPECT_EQ(box->storedvalues, "NAZIV_NAL=THIS.PARENT.TXTNAZIV_NAL,BR_NAL=THIS.PARENT.ORG_BR_NAL");
    EXPECT_FALSE(box->lsifranton);
    EXPECT_EQ(user.focused(), "oz_nal");
    EXPECT_EQ(evaluate("UPPER(ALIAS())"), "C_PRIJE"); // not the form's list
    user.screenshot(shot("picked"));
    // Closed without a choice, twice in a row: the box and its targets keep the earlier pick.
    for (int round = 0; round < 2; ++round) {
        user.whenShown([this](const Shown&) { user.type("{Down}{Esc}"); });
        user.type("{F5}");
        EXPECT_EQ(box->value(), "ČK") << round;
        EXPECT_EQ(textOf("txtnaziv_nal"), "Čekovni nalog") << round;
    }
    // The flags of the older forms are put back, and a read-only box opens nothing.
    box->setReadOnly(true);
    user.type("{F5}");
    // Nothing declared sifra before the first F5, so putting it back means that it is gone again.
    // The test with d_argumenti declares it and expects .F. instead.
    EXPECT_FALSE(variables().exists(Name("sifra")));
}

// With alertmessage on, an unknown code brings two messages in turn: the general one of the text
// box and then the one of the order-type box. The test of the order-type box leaves the flag alone
// and meets only the second.
TEST_P(Lookups, ATypedCodeIsSoughtAndOneThatIsMissingIsRefusedInRed) {
    box->alertmessage = true;
    screen->add<CommandButton>("next").Move(10, 50);
    screen->Show();
    user.settle();
    box->SetFocus();
    EXPECT_EQ(box->foreColor(), rgb(255, 0, 0)); // the empty code is sought at creation, and missing
    user.screenshot(shot("start"));
    // Typed in lower case, yet found and kept as ČK, which m.oz_nal confirms below.
    user.type("čk{Tab}");
    EXPECT_EQ(user.focused(), "txtnaziv_nal");
    EXPECT_EQ(box->seekresult, 1);
    EXPECT_EQ(textOf("txtnaziv_nal"), "Čekovni nalog");
    EXPECT_EQ(box->foreColor(), rgb(0, 0, 0));
    EXPECT_EQ(evaluate("m.oz_nal"), "ČK");
    // Under the theme, a value as required takes the theme's colours.
    execScript("PUBLIC TXTE_BACKCOLORX, TXTE_FORECOLORX, TXTD_FORECOLORX\n"
               "TXTE_BACKCOLORX = '16777215'\nTXTE_FORECOLORX = '8388608'\nTXTD_FORECOLORX = '4210752'");
    box->lookupseek();
    // The theme variables hold a colour as the text of one number, red + 256 * green + 65536 *
    // blue. 8388608 is 128 * 65536, hence rgb(0, 0, 128), and 4210752 is 64 * (1 + 256 + 65536),
    // hence rgb(64, 64, 64).
    EXPECT_EQ(box->foreColor(), rgb(0, 0, 128));
    EXPECT_EQ(box->disabledForeColor(), rgb(64, 64, 64));
    box->SetFocus();
    // Both answers are queued before the {Tab} that sets off the check, in the order in which the
    // two messages appear.
    const Shown& refusal = user.answerByKeys("{Enter}");
    user.answer("OK"); // the order-type box's own refusal follows
    user.type("xy{Tab}");
    EXPECT_EQ(refusal.title, "Greška");
    EXPECT_EQ(refusal.text.trimmed(), "Podatak koji ste upisali ne postoji !");
    EXPECT_EQ(user.focused(), "oz_nal");
    EXPECT_EQ(box->seekresult, 0);
    EXPECT_EQ(box->foreColor(), rgb(255, 0, 0));
    EXPECT_EQ(box->disabledForeColor(), rgb(255, 0, 0));
    user.screenshot(shot("not_found"));
    // A box for new codes refuses one that exists.
    box->iffoundtrue = false;
    const Shown& taken = user.answerByKeys("{Enter}");
    box->setValue("PR");
    // The qualified call runs the text box's own check and passes by the order-type box's
    // override, so only one message needs an answer. The seek still reports 1: with iffoundtrue
    // off it is the verdict that turns round, not the search.
    EXPECT_FALSE(box->zebtextbox::Valid());
    EXPECT_EQ(taken.text.trimmed(), "Podatak koji ste upisali već postoji !");
    EXPECT_EQ(box->seekresult, 1);
}

TEST_P(Lookups, TheOrderTypeBoxRefusesAMissingCodeAndOpensTheNextFieldsForAKnownOne) {
    auto& name = dynamic_cast<Control&>(*screen->member("txtnaziv_nal"));
    auto& number = dynamic_cast<Control&>(*screen->member("txtbrnal"));
    auto& date = dynamic_cast<Control&>(*screen->member("txtdatknj"));
    // The name starts hidden and the date disabled, the opposite of what a known code brings
    // about, so the checks after "iz" see a real change.
    name.setVisible(false);
    date.setEnabled(false);
    screen->Show();
    user.settle();
    box->SetFocus();
    const Shown& refusal = user.whenShown([this](const Shown&) {
        user.screenshot(shot("oz_nal_missing"));
        user.click("OK");
    });
    user.type("xy{Tab}");
    EXPECT_EQ(refusal.text, "Nalog sa tom oznakom ne postoji !");
    EXPECT_EQ(refusal.title, "Pazite !");
    EXPECT_EQ(user.focused(), "oz_nal");
    // A refused code leaves the next fields as they were: the number still open, the date still
    // closed.
    EXPECT_TRUE(number.isEnabled());
    EXPECT_FALSE(date.isEnabled());

    // {Home}{Shift+End} selects the refused text so that the new code replaces it. The name box
    // was hidden when {Tab} was pressed, and the focus goes to org_br_nal; in the test before,
    // with the name visible, it went to txtnaziv_nal.
    user.type("{Home}{Shift+End}iz{Tab}");
    EXPECT_EQ(user.focused(), "org_br_nal");
    EXPECT_FALSE(number.isEnabled());
    EXPECT_TRUE(date.isEnabled());
    EXPECT_TRUE(name.isVisible());
    EXPECT_EQ(textOf("txtnaziv_nal"), "Izdatnica šećera");
    user.screenshot(shot("oz_nal_found"));

    // Left by a click after F5, the box is not judged: the lookup form gives the code.
    box->clookupform.clear();
    box->SetFocus();
    // "qq" is no known code, and no answer is queued: the click on the date must go through
    // without a refusal.
    user.type("{Home}{Shift+End}qq{F5}");
    user.click(date);
    EXPECT_EQ(user.focused(), "txtdatknj");
}

TEST_P(Lookups, TheSeekUpperCasesItsLiteralsAndAStoredFieldTheRowLacksGivesFalse) {
    screen->Show();
    user.settle();
    box->setValue("PR");
    // The literal 'pr' is sought as 'PR' and matches the stored code. 'Primka' is sought as
    // 'PRIMKA', which the mixed-case name does not equal, so that seek finds nothing.
    const std::pair<const char*, int> conditions[] = {
        {"this.value=oz_nal and oz_nal='pr'", 1},         // the row holds it in upper case
        {"this.value=oz_nal and naziv_nal='Primka'", 0}}; // it holds this in mixed case
    for (const auto& [condition, found] : conditions) {
        box->seeklookupstring = condition;
        box->lookupseek();
        EXPECT_EQ(box->seekresult, found) << condition;
    }
    box->seeklookupstring = "this.value=oz_nal";
    // oznal has no field called nema. The row still counts as found, and the target receives .F.
    // rather than keeping its earlier text.
    box->storedvalues = "nema=THIS.PARENT.txtnaziv_nal";
    box->lookupseek();
    EXPECT_EQ(box->seekresult, 1);
    EXPECT_EQ(screen->get("txtnaziv_nal").object()->get("Value"), Value(false));
}

TEST_P(Lookups, TheFormGetsTheReferenceValuesAndItsCommandRunsOnceItHasClosed) {
    // The form's Init receives the box, table, order and filter first and the reference values
    // after them. It notes them in a public variable, sets the box's cdocmd and returns .F., so
    // the form is never shown and no key has to close it.
    execScript(R"(
        PUBLIC pcPrimljeno, plNakon, sifra
        DEFINE CLASS d_argumenti AS form
            PROCEDURE Init
                LPARAMETERS toBox, tcTable, tcOrder, tcFilter, tuFirst, tuSecond
                pcPrimljeno = tcTable + "|" + tcOrder + "|" + tcFilter + "|" + tuFirst + "|" + STR(tuSecond, 3) + ;
                    "|" + IIF(toBox.lsifranton, "T", "F")
                toBox.cdocmd = "plNakon = m.sifra"
                RETURN .F.
            ENDPROC
        ENDDEFINE)");
    box->clookupform = "d_argumenti";
    box->clookupfilter = "br_nal > 5";
    // A list of expressions, evaluated from the box: the caption gives "Nalog" and 2 * 21 gives
    // 42, which STR(tuSecond, 3) turns into " 42".
    box->clookuprefparam = "THIS.PARENT.Caption, 2 * 21";
    // A typed "č" becomes "č" + "K" and is sought and kept as ČK.
    box->transformthisvalue = "ALLTRIM(THIS.Value) + 'K'";
    screen->Show();
    user.settle();
    box->SetFocus();
    user.type("{F5}");
    EXPECT_EQ(evaluate("pcPrimljeno"), "oznal|oznalID|br_nal > 5|Nalog| 42|T");
    // The command set in Init has run by now, and it still saw the flag on, although sifra itself
    // is .F. again afterwards.
    EXPECT_EQ(evaluate("plNakon"), true); // m.sifra is on while the form is open
    EXPECT_EQ(evaluate("sifra"), false);  // and as it was afterwards
    EXPECT_EQ(box->value(), "  ");        // nothing was chosen
    // The value is turned before the seek.
    user.type("č{Tab}");
    EXPECT_EQ(box->value(), "ČK");
    EXPECT_EQ(box->seekresult, 1);
    EXPECT_EQ(textOf("txtnaziv_nal"), "Čekovni nalog");
}

TEST_P(Lookups, TheContainerCopiesTheChosenRowAndACancelLeavesIt) {
    lookup_doform& picker = screen->add<lookup_doform>("izbor");
    picker.Move(10, 50, 200, 21);
    picker.clookupform = "d_oznal";
    picker.clookuptable = "oznal";
    picker.clookuporder = "oznalID";
    picker.clookupreturnvalue = "naziv_nal";
    // Two kinds of target in one list: a control reached through THIS.PARENT and the public
    // variable pnBroj declared by the fixture.
    picker.storedvalues = "oz_nal=THIS.PARENT.txtnaziv_nal,br_nal=pnBroj";
    variables().assign(Name("oz_nal"), "PR"); // a known code, so that the order-type box lets the focus go
    screen->Show();
    user.settle();
    user.whenShown([this](const Shown&) { user.type("{Down}{Down}{Enter}"); });
    user.click(picker.button());
    EXPECT_EQ(picker.box().value().text().trimmed(), "Izdatnica šećera");
    EXPECT_EQ(textOf("txtnaziv_nal"), "IZ");
    EXPECT_EQ(evaluate("pnBroj"), 12); // a target without a point is a variable
    user.screenshot(shot("container"));
    for (int round = 0; round < 2; ++round) {
        user.whenShown([this](const Shown&) { user.type("{Esc}"); });
        // With the focus on the button, {F5} opens the same form as a click.
        picker.button().SetFocus();
        user.type("{F5}");
        EXPECT_EQ(picker.box().value().text().trimmed(), "Izdatnica šećera") << round;
        // A first element of .F. tells a cancelled lookup from a chosen row.
        EXPECT_TRUE(picker.returnarray->at(1).isFalse()) << round;
    }
}

TEST_P(Lookups, TheComboListsTheQueryWithTheFixedItemAndWritesTheChoiceBack) {
    crecursor("select * from oznal where oznalID = 1", "c_dok", false);
    screen->add<zebtextbox>("txtnaziv").Move(80, 50, 200);
    // Constructed apart and added only once its properties are set, because joining the form
    // already loads the list and writes the stored values. For the same reason the target txtnaziv
    // goes onto the screen first.
    auto combo = construct<lookup_combo>();
    combo->cselect = "select oz_nal, naziv_nal from oznal order by oznalID";
    combo->storedvalues = "naziv_nal=this.parent.txtnaziv";
    combo->crecordsource = "c_dok.oz_nal";
    screen->addMember("vrsta", combo);
    combo->Move(10, 50, 60);
    variables().assign(Name("oz_nal"), "PR");
    screen->Show();
    user.settle();
    // Three rows of the query and the fixed item "*", which comes last; List counts from 1.
    ASSERT_EQ(combo->listCount(), 4);
    EXPECT_EQ(combo->List(4).trimmed(), "*");
    EXPECT_EQ(combo->cfrstfild.toLower(), "oz_nal");
    EXPECT_EQ(combo->value().text().trimmed(), "PR");
    EXPECT_EQ(textOf("txtnaziv"), "Primka");
    user.screenshot(shot("combo_start"));
    // Kept in a variable, since the combo is gone when the last check asks whether its cursor was
    // closed with it.
    const QString alias = combo->cthisalias;
    EXPECT_FALSE(alias.isEmpty());
    combo->SetFocus();
    auto& list = *qobject_cast<QComboBox*>(combo->widget());
    list.showPopup();
    // The open list is a window of its own, so the picture is taken of that window and not of the
    // form.
    user.screenshot(shot("combo_open"), list.view()->window());
    list.hidePopup();
    user.type("{Down}");
    EXPECT_EQ(combo->value().text().trimmed(), "ČK");
    EXPECT_EQ(textOf("txtnaziv"), "Čekovni nalog");
    EXPECT_EQ(evaluate("c_dok.oz_nal").text().trimmed(), "ČK");
    user.screenshot(shot("combo_chosen"));
    // The fixed item has blank fields, which its stored values receive.
    user.type("{Down}{Down}");
    EXPECT_EQ(combo->value().text().trimmed(), "*");
    EXPECT_EQ(textOf("txtnaziv"), "");
    // Without a value of its own the combo starts on the fixed item, whose fields are blank.
    screen->add<zebtextbox>("txtprazan").setValue("staro");
    // The target holds "staro" beforehand, so an empty text afterwards proves that the blank field
    // was written and not merely that nothing happened.
    auto plain = construct<lookup_combo>();
    plain->cselect = "select naziv_nal, oz_nal from oznal";
    plain->storedvalues = "OZ_NAL=THIS.PARENT.txtprazan";
    screen->addMember("prazna", plain);
    EXPECT_EQ(plain->value().text().trimmed(), "*");
    EXPECT_EQ(textOf("txtprazan"), "");
    screen->release();
    EXPECT_FALSE(cursors::WorkAreas::current().find(Name(alias)));
}

// Runs each TEST_P of the fixture once per back end; the lambda gives the runs readable names that
// end in Local or Postgres.
INSTANTIATE_TEST_SUITE_P(BackEnds, Lookups, testing::Values(BackEnd::Local, BackEnd::Postgres),
                         [](const auto& info) {
                             return info.param == BackEnd::Local ? "Local" : "Postgres";
                         });

TEST(LookupCombo, AnEmptyQueryLoadsNothingButReservesItsAlias) {
    Session session;
    execScript("PUBLIC loCombo\nloCombo = CREATEOBJECT('lookup_combo')");
    // The raw pointer stays good after the temporary value is gone because the public variable
    // loCombo still holds the object.
    auto* combo = qobject_cast<lookup_combo*>(evaluate("loCombo").object().get());
    ASSERT_TRUE(combo);
    EXPECT_EQ(combo->listCount(), 0);
    EXPECT_FALSE(combo->cthisalias.isEmpty());
    EXPECT_FALSE(cursors::WorkAreas::current().find(Name(combo->cthisalias)));
}

} // namespace
} // namespace kelo::test
