/*
 * Tests signing in, changing a password, editing a folder's rights and the card of the signed-in
 * user. The fixtures build their tables on the back end given as test parameter, and the signed-in
 * user is kept in the global object oappset, which the forms read and the tests set or check. The
 * forms are modal, so their steps are queued before Show() and run while it waits. Afterwards the
 * tests read the stored columns, to see what was really written and what was left alone.
 */
#include "kelo_class/kelo_class/permissions.h"
#include "kelo_class/kelo_class/user_prop.h"
#include "platform/core/files.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/expression.h"
#include "platform/expr/session.h"
#include "platform/script/script.h"
#include "procs/kelofunc/data_access.h"
#include "tests/procs/support/rule_tables.h"
#include "tests/procs/support/suite_tables.h"
#include "tests/support/screen_driver.h"

namespace kelo {
namespace {

using tables::FieldType;

/// The user table with two users whose names and passwords begin alike.
class Users : public test::ScreenTest, public testing::WithParamInterface<test::BackEnd> {
protected:
    // "ana" begins "anabela" and "tajna1" begins "tajna12", so a comparison that stops at the end
    // of the shorter text would find the wrong user.
    Users() {
        data.create("kvluser", {{.name = "korisnik", .width = 8},
                                {.name = "usrname", .width = 16},
                                {.name = "pwd", .width = 8},
                                {.name = "tip_upd", .width = 1},
                                {.name = "datum_upd", .type = FieldType::DateTime, .nullable = true}});
        data.add("kvluser", {"ANA", "ana", "tajna1", "U", Value::null()});
        data.add("kvluser", {"IVA", "anabela", "tajna12", "U", Value::null()});
    }

    // Sets the user without the login form, so a test can also try pairs that could not be typed,
    // such as nulls.
    static void signIn(const Value& name, const Value& password) {
        Object& settings = *evaluate("oappset").object();
        settings.set("cusername", name);
        settings.set("cpassword", password);
    }

    static Value setting(const char* name) { return evaluate("oappset").object()->get(name); }

    /// Shows the form modally; `steps` play the user while it shows.
    void run(const QString& className, const std::function<void(const test::Shown&)>& steps) {
        // A null result means that the form refused to be created, which is an error here but the
        // expected outcome for unknown users.
        const ObjectPtr form = createObject(className);
        ASSERT_TRUE(form) << className.toStdString();
        // Has to come before Show, which returns only when the form has closed.
        user.whenShown(steps);
        form->call("Show");
        EXPECT_TRUE(form->isReleased());
    }

    test::RuleTables data{GetParam()};
};

TEST_P(Users, SigningInLeavesWhatWasTypedOrNull) {
    run("login", [this](const test::Shown& shown) {
        EXPECT_EQ(shown.title, "Prijava korisnika");
        user.type("ana{Tab}tajna1");
        user.screenshot("login");
        // The password must not be readable in the form's text while it is being typed.
        EXPECT_FALSE(shown.text.contains("tajna1"));
        user.click("Prijavi");
    });
    EXPECT_EQ(setting("cusername"), Value("ana"));
    EXPECT_EQ(setting("cpassword"), Value("tajna1"));

    // A password of blanks counts as none and becomes null, while the name is kept.
    run("login", [this](const test::Shown&) {
        user.type("ana{Tab}   ");
        user.click("Prijavi");
    });
    EXPECT_EQ(setting("cusername"), Value("ana"));
    EXPECT_TRUE(setting("cpassword").isNull());

    // Cancelling sets both values to null, whatever was typed and whoever was signed in before.
    run("login", [this](const test::Shown&) {
        user.type("ivo{Tab}x");
        user.click("Odustajem");
    });
    EXPECT_TRUE(setting("cusername").isNull());
    EXPECT_TRUE(setting("cpassword").isNull());
}

TEST_P(Users, OnlyTheExactNameAndPasswordFindTheUser) {
    // In turn: the start of a password, the start of a name, empty texts, nulls, and a right name
    // with the other user's password. For each pair the form must not be created.
    const std::pair<Value, Value> strangers[] = {
        {"ana", "tajna"}, {"an", "tajna1"}, {"", ""}, {Value::null(), Value::null()}, {"ana", "tajna12"}};
    for (const auto& [name, password] : strangers) {
        signIn(name, password);
        EXPECT_FALSE(createObject("change_pwd"));
    }
}

TEST_P(Users, ThePasswordChangesAsTypedWhenBothBoxesAgree) {
    signIn("anabela", "tajna12");
    run("change_pwd", [this](const test::Shown& shown) {
        EXPECT_EQ(shown.title, "Promjena šifre");
        EXPECT_FALSE(shown.text.contains("tajna12"));
        // The form has found the second user from the name and password, not the first one, whose
        // values begin the same way.
        EXPECT_EQ(shown.form->member("korisnik")->get("Value").text().trimmed(), "IVA");
        const test::Shown& blank = user.answer("U redu");
        // Home, Shift+End and Del empty the box, and the three blanks that follow must still count
        // as an empty password.
        user.type("{Home}{Shift+End}{Del}   ");
        user.click("Prihvati");
        EXPECT_EQ(blank.text.trimmed(), "Šifra korisnika ne smije biti prazna !");

        // The click brings the focus back to the first box after the message.
        user.click(dynamic_cast<Control&>(*shown.form->member("pwd")));
        // The two entries differ in case alone and are accepted as equal; what gets stored is the
        // first one, as typed.
        user.type("{Home}{Shift+End}{Del}Nova5{Tab}NOVA5");
        user.screenshot("change_pwd");
        const test::Shown& accepted = user.answer("U redu");
        user.click("Prihvati");
        EXPECT_EQ(accepted.text.trimmed(), "Šifra korisnika prihvaćena !");
        EXPECT_EQ(accepted.title, "Poruka");
    });
    // The column is read as one text with a bar between rows. The first user's password is
    // unchanged, and the second row's tip_upd goes from U to I.
    EXPECT_EQ(data.column("kvluser", "pwd"), "tajna1|Nova5");
    EXPECT_EQ(data.column("kvluser", "tip_upd"), "U|I");
    // The signed-in password follows the change, since the form finds its user by it the next
    // time.
    EXPECT_EQ(setting("cpassword"), Value("Nova5"));

    signIn("anabela", "Nova5");
    run("change_pwd", [this](const test::Shown&) {
        // Treca and Cetvrta differ by more than case, so the message comes and the stored password
        // stays Nova5.
        const test::Shown& differs = user.answer("U redu");
        user.type("{Home}{Shift+End}{Del}Treca{Tab}Cetvrta");
        user.click("Prihvati");
        EXPECT_EQ(differs.text.trimmed(), "Šifra korisnika nije dva puta isto upisana !");
    });
    EXPECT_EQ(data.column("kvluser", "pwd"), "tajna1|Nova5");
}

/// The server can refuse a forced write, by a constraint that the test adds.
class UsersOnServer : public Users {};

TEST_P(UsersOnServer, AFailedWriteKeepsTheStoredPassword) {
    // A password change sets tip_upd to I, which this constraint forbids, so the server rejects
    // the write. The rows already there hold U and satisfy it. SQLEXEC gives a negative number on
    // failure, and without the constraint the test would prove nothing.
    ASSERT_GE(evaluate("SQLEXEC(oappset.cdatasource, \"ALTER TABLE kvluser ADD CONSTRAINT samo_prvi "
                       "CHECK (tip_upd <> 'I')\")")
                  .toInt(),
              0);
    signIn("ana", "tajna1");
    run("change_pwd", [this](const test::Shown& shown) {
        user.click(dynamic_cast<Control&>(*shown.form->member("pwd")));
        user.type("{Home}{Shift+End}{Del}Nova5{Tab}Nova5");
        // The blanks belong to the button's caption.
        const test::Shown& failed = user.answer(" Ok ");
        user.click("Prihvati");
        EXPECT_EQ(failed.title, "Pazite");
        EXPECT_TRUE(failed.text.startsWith(" Podatak postoji promjena nije snimljena ! \n"))
            << failed.text.toStdString();
        // The message carries the server's text as well, and the new password must not appear in
        // it.
        EXPECT_FALSE(failed.text.contains("Nova5"));
    });
    // After a failed write, the table and the signed-in user must both keep the old password, or
    // they would no longer match.
    EXPECT_EQ(data.column("kvluser", "pwd"), "tajna1|tajna12");
    EXPECT_EQ(setting("cpassword"), Value("tajna1"));
}

/// The local engine refuses a forced write that breaks a candidate index, which the test adds.
class UsersLocally : public Users {};

TEST_P(UsersLocally, ARefusedWriteKeepsTheStoredPasswordAndTheFormUsable) {
    // A candidate index allows no value twice. The two passwords differ, so it can be built, but
    // giving the second user tajna1 would repeat the first one's. The last USE closes the table
    // before the form needs it.
    execScript("USE kvluser EXCLUSIVE\nINDEX ON pwd TAG pwd CANDIDATE\nUSE");
    signIn("anabela", "tajna12");
    run("change_pwd", [this](const test::Shown& shown) {
        user.click(dynamic_cast<Control&>(*shown.form->member("pwd")));
        user.type("{Home}{Shift+End}{Del}tajna1{Tab}tajna1");
        const test::Shown& failed = user.answer(" Ok ");
        user.click("Prihvati");
        EXPECT_EQ(failed.title, "Pazite");
        EXPECT_TRUE(failed.text.startsWith(" Podatak postoji promjena nije snimljena ! \n"))
            << failed.text.toStdString();
        // Something must follow the fixed opening, namely the reason for the refusal.
        EXPECT_GT(failed.text.size(), QString(" Podatak postoji promjena nije snimljena ! \n").size());
    });
    EXPECT_EQ(data.column("kvluser", "pwd"), "tajna1|tajna12");
    // The mark set together with the password must be undone too.
    EXPECT_EQ(data.column("kvluser", "tip_upd"), "U|U");
    EXPECT_EQ(setting("cpassword"), Value("tajna12"));
    // Nothing stays buffered: the user signs in and changes the password as before.
    run("change_pwd", [this](const test::Shown& shown) {
        // This password repeats no other, so the index lets it through. A row still waiting from
        // the refused write would get in the way here.
        user.click(dynamic_cast<Control&>(*shown.form->member("pwd")));
        user.type("{Home}{Shift+End}{Del}druga{Tab}druga");
        user.answer("U redu");
        user.click("Prihvati");
    });
    EXPECT_EQ(data.column("kvluser", "pwd"), "tajna1|druga");
}

// The last argument names each instance after its back end, so a failure shows which one it came
// from.
INSTANTIATE_TEST_SUITE_P(BothBackEnds, Users, testing::Values(test::BackEnd::Local, test::BackEnd::Postgres),
                         test::backEndName);
// The constraint is added through SQLEXEC, which needs the server.
INSTANTIATE_TEST_SUITE_P(OnServer, UsersOnServer, testing::Values(test::BackEnd::Postgres),
                         test::backEndName);
// The index is added with the local engine's own commands, so this suite has no server instance.
INSTANTIATE_TEST_SUITE_P(Locally, UsersLocally, testing::Values(test::BackEnd::Local), test::backEndName);

/// The users' lookup form belongs to the application: this one lists the user codes in the grid of the
/// example lookup form, whose Enter hands the row back.
constexpr const char* userLookupForm = R"(
DEFINE CLASS d_korpreg AS d_oznal
    Caption = "Korisnici"
    PROCEDURE Init
        LPARAMETERS toLookup, tcTable, tcOrder, tcFilter
        THIS.AddProperty("LOOKUPOBJ", toLookup)
        crecursor("select korisnik from " + tcTable + " order by korisnik", "c_izbor")
        GO TOP
        THIS.AddObject("grid", "sgrid")
        THIS.grid.Move(5, 5, 370, 210)
        THIS.grid.gridini("c_izbor", "c_izbor.korisnik#Korisnik#100")
        THIS.grid.Visible = .T.
    ENDPROC
ENDDEFINE
)";

/// A folder row with its owner and group, and the groups of two users.
class FolderRights : public test::ScreenTest, public testing::WithParamInterface<test::BackEnd> {
protected:
    // Both texts go into one script because d_korpreg is derived from d_oznal, which the example
    // file supplies.
    FolderRights() {
        execScript(QString::fromUtf8(readFile(test::sourcePath("examples/lookup_forms.prg"))) +
                   userLookupForm);
        data.create("kvluser", {{.name = "korisnik", .width = 8}});
        data.add("kvluser", {"ANA"});
        data.add("kvluser", {"IVA"});
        data.create("kornivo", {{.name = "sifkornivo", .width = 4}, {.name = "naziv", .width = 20}});
        data.add("kornivo", {"G1", "Računovodstvo"});
        data.add("kornivo", {"G2", "Uprava"});
        data.create("grupuser", {{.name = "sifkorisnika", .width = 8}, {.name = "sifkornivo", .width = 4}});
        // ANA is in both groups and IVA in G2 alone, so a change of owner also changes which
        // groups can be chosen.
        data.add("grupuser", {"ANA", "G1"});
        data.add("grupuser", {"ANA", "G2"});
        data.add("grupuser", {"IVA", "G2"});
        data.create("mape", {{.name = "treetext", .width = 20},
                             {.name = "permissions", .width = 12},
                             {.name = "owner_id", .width = 8},
                             {.name = "sifkornivo", .width = 4},
                             {.name = "naziv_kornivo", .width = 20},
                             {.name = "korisnik", .width = 8},
                             {.name = "tip_upd", .width = 1},
                             {.name = "datum_upd", .type = FieldType::DateTime, .nullable = true}});
        // Four digits are stored in a field of twelve, so the editor has to cope with a short
        // string.
        data.add("mape", {"Ugovori", "1101", "ANA", "G1", "Računovodstvo", "", "", Value::null()});
        // The editor is created without arguments and works on this open cursor, so the cursor
        // must exist before edit() is called.
        folder = crecursorRW("SELECT * FROM mape", "mapeID", "mape", "vfolder");
        execScript("oappset.ckorisnik = 'ANA'");
    }

    /// The twelve boxes, "1" for each ticked one.
    static QString ticks(Object& editor) {
        // The digits follow the order of the group's members. Members that are not check boxes
        // give a null pointer and are skipped.
        Object& group = *editor.member("Permissions1")->member("permissions_group");
        QString shown;
        for (const ObjectPtr& member : group.members())
            if (const auto* box = dynamic_cast<CheckBox*>(member.get()))
                shown += box->isChecked() ? u'1' : u'0';
        return shown;
    }

    void edit(bool administrator, const std::function<void(Form& editor)>& steps) {
        // The flag is set before the editor is created, so that the form already finds it when it
        // starts.
        execScript(administrator ? "oappset.nadmin = 1" : "oappset.nadmin = 0");
        const ObjectPtr editor = createObject("ed_permissions");
        ASSERT_TRUE(editor);
        // Capturing steps by reference is enough, because Show returns before edit() does.
        user.whenShown([&steps](const test::Shown& shown) { steps(*shown.form); });
        editor->call("Show");
    }

    void tick(Form& editor, const char* box) {
        user.click(
            dynamic_cast<Control&>(*editor.member("Permissions1")->member("permissions_group")->member(box)));
    }

    test::RuleTables data{GetParam()};
    ObjectPtr folder;
};

TEST_P(FolderRights, AnAdministratorChangesTheOwnerTheGroupAndTheRights) {
    edit(true, [this](Form& editor) {
        EXPECT_EQ(editor.caption(), "Promjena ovlasti");
        EXPECT_EQ(ticks(editor), "110100000000"); // the short string is padded with rights refused
        EXPECT_EQ(editor.member("Lookup_kornivo")->get("ListCount"), Value(2)); // the groups of ANA
        EXPECT_EQ(editor.member("Lookup_kornivo")->get("ListIndex"), Value(1));
        EXPECT_EQ(editor.member("sifkornivo")->get("Value").text().trimmed(), "G1");
        // These two ticks turn on the third and the tenth digit: 110100000000 becomes
        // 111100000100.
        tick(editor, "oEdit");
        tick(editor, "tRead");
        auto& owner = dynamic_cast<Control&>(*editor.member("owner_id"));
        user.click(owner);
        // The lookup form opens while F5 is being handled, so its steps are queued first. It lists
        // ANA and then IVA, and one step down picks IVA.
        const test::Shown& users = user.whenShown([this](const test::Shown&) {
            user.screenshot("d_korpreg");
            user.type("{Down}{Enter}");
        });
        user.type("{F5}");
        EXPECT_EQ(users.title, "Korisnici");
        EXPECT_EQ(owner.get("Value").text().trimmed(), "IVA");
        auto& groups = dynamic_cast<Control&>(*editor.member("Lookup_kornivo"));
        groups.call("SetFocus");
        // The list now holds the groups of the new owner, and the key chooses G2, the one group
        // IVA has.
        user.type("{Down}");
        user.screenshot("ed_permissions");
        user.click("Snimi");
    });
    EXPECT_EQ(data.column("mape", "permissions"), "111100000100");
    EXPECT_EQ(data.column("mape", "owner_id"), "IVA");
    EXPECT_EQ(data.column("mape", "sifkornivo"), "G2");
    // This column takes the user who saved the row, ANA, and not the new owner.
    EXPECT_EQ(data.column("mape", "korisnik"), "ANA");
    EXPECT_EQ(data.column("mape", "tip_upd"), "U");
}

// The users' lookup form belongs to the application; when it has none, F5 on the owner is a run-time error
// that names the form (which the program's error handler reports), and nothing is written.
TEST_P(FolderRights, WithoutTheUsersLookupFormF5IsAnErrorThatNamesIt) {
    // An empty definition takes the place of the class that the fixture has loaded, so the lookup
    // finds no form.
    session().registry.defineClass("d_korpreg", {});
    QString message;
    edit(true, [this, &message](Form& editor) {
        auto& owner = dynamic_cast<Control&>(*editor.member("owner_id"));
        user.click(owner);
        // The error passes out through the simulated key press and is caught here, so the editor
        // stays open for the steps that follow.
        try {
            user.type("{F5}");
        } catch (const Error& error) {
            message = error.message;
        }
        EXPECT_EQ(owner.get("Value").text().trimmed(), "ANA");
        // A change is left pending before cancelling, to show that it is not written.
        tick(editor, "tNew");
        user.click("Odustajem");
    });
    EXPECT_EQ(message, "Forma d_korpreg ne postoji.");
    EXPECT_EQ(data.column("mape", "permissions"), "1101");
}

TEST_P(FolderRights, AnOrdinaryUserChangesTheRightsButNotTheOwner) {
    edit(false, [this](Form& editor) {
        EXPECT_FALSE(dynamic_cast<Control&>(*editor.member("owner_id")).isEnabled());
        EXPECT_FALSE(dynamic_cast<Control&>(*editor.member("sifkornivo")).isEnabled());
        // The second digit was set and is cleared, the eighth was clear and is set: 110100000000
        // becomes 010100010000.
        tick(editor, "oNew");
        tick(editor, "gDelete");
        // The group can still be chosen without administrator rights. The owner is ANA, who has
        // both groups, so one step down leads from G1 to G2.
        dynamic_cast<Control&>(*editor.member("Lookup_kornivo")).call("SetFocus");
        user.type("{Down}");
        user.click("Snimi");
    });
    EXPECT_EQ(data.column("mape", "permissions"), "010100010000");
    EXPECT_EQ(data.column("mape", "owner_id"), "ANA");
    EXPECT_EQ(data.column("mape", "sifkornivo"), "G2");
}

TEST_P(FolderRights, AnUnknownOwnerWritesNothing) {
    // AN is the beginning of an existing code and NIKO is in no row; the owner must match in full.
    for (const char* owner : {"AN", "NIKO"}) {
        edit(true, [this, owner](Form& editor) {
            // The tick gives the editor a change that it could save, so the refusal has something
            // to hold back.
            tick(editor, "tNew");
            user.click(dynamic_cast<Control&>(*editor.member("owner_id")));
            user.type(QString("{Home}{Shift+End}{Del}") + owner);
            const test::Shown& wrong = user.answer("U redu");
            user.click("Snimi");
            EXPECT_EQ(wrong.text.trimmed(), "Pogrešna šifra korisnika !");
        });
    }
    // Opening the editor once more and cancelling shows that nothing from the refused rounds
    // reaches the table later.
    edit(true, [this](Form& editor) {
        tick(editor, "tNew");
        user.click("Odustajem");
    });
    EXPECT_EQ(data.column("mape", "permissions"), "1101");
    // The cursor is checked besides the table. Its value is filled with blanks to the field's
    // width of 12.
    EXPECT_EQ(evaluate("vfolder.permissions"), Value("1101        "));
}

TEST_P(FolderRights, TheUserCardShowsTheSignedInUser) {
    const std::shared_ptr<Form> form = construct<Form>();
    auto& card = form->add<user_prop>("user_prop1");
    (new QVBoxLayout(form->surface()))->addWidget(card.widget());
    form->initialize();
    // No person has been loaded yet, so the card falls back to its text for an unknown user.
    EXPECT_EQ(evaluate("THISFORM.user_prop1.korisnik.Value", *form), Value("Nepoznat"));
    EXPECT_EQ(evaluate("THISFORM.user_prop1.kornivo.Value", *form), Value("Nepoznat"));

    data.create("osobe", {{.name = "korisnik", .width = 8},
                          {.name = "ime", .width = 10},
                          {.name = "prezime", .width = 10},
                          {.name = "foto", .type = FieldType::Memo}});
    data.add("osobe", {"ANA", "Ana", "Horvat", ""});
    crecursor("SELECT korisnik, ime, prezime, foto FROM osobe", "CKORISNIK", false);
    execScript("oappset.nprigrupa = 'G1'\noappset.nsecgrupa = 'G2;G3'");
    // The card was filled when the form was initialized, so Init has to run again to pick up the
    // cursor and the groups set since.
    card.Init();
    form->Show();
    user.screenshot("user_prop", form->widget());
    EXPECT_EQ(evaluate("TRIM(THISFORM.user_prop1.korisnik_prezime.Value)", *form), Value("Horvat"));
    // The main group stands in brackets and the semicolons between the others become commas. G3 is
    // in no row of kornivo, yet it is shown, as a plain code.
    EXPECT_EQ(evaluate("THISFORM.user_prop1.kornivo.Value", *form), Value("(G1) - G2,G3"));
}

// The rights are tested on both back ends, since the editor writes through the cursor and each
// stores the row in its own way.
INSTANTIATE_TEST_SUITE_P(BothBackEnds, FolderRights,
                         testing::Values(test::BackEnd::Local, test::BackEnd::Postgres), test::backEndName);

} // namespace
} // namespace kelo
