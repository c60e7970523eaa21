/*
 * Tests the record bar's add, edit, delete, filter, copy and exit buttons on a screen over the
 * data cursor c1, with a local and a PostgreSQL back end. Most checks look at two places: rowsOf()
 * for the rows of the table, and c1() for the rows and pending changes on the client. An action
 * that is refused, cancelled or failed must leave both as they were. Dialog handlers are
 * registered before the key or click that opens the dialog. A second fixture repeats the setup for
 * a case that needs a foreign key on the server.
 */
#include "kelo_class/crecordset/rtool.h"
#include "platform/cursors/cursor.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/variables.h"
#include "platform/script/script.h"
#include "platform/ui/grid/grid.h"
#include "tests/kelo_class/matform/goods_screen.h"

namespace kelo {
namespace {

using test::BackEnd;
using test::Shown;

/// A screen with a grid on c1 and a record bar whose edit form is artikl_edit. Like the document screen, it
/// presses the bar's buttons from its own keys: Ctrl+N adds, Ctrl+I edits.
class RecordBarTest : public test::GoodsScreenTest {
protected:
    // The bar's table and edit form and the grid's source are set before Show, and settle() lets
    // the screen finish before a test sends keys.
    RecordBarTest() {
        screen = create<Form>();
        screen->setName("zaslon");
        screen->Move(0, 0, 520, 300);
        screen->keyPreview = true;
        bar = &screen->add<rtool>("bar");
        bar->Move(8, 8);
        bar->ctable = "c1";
        bar->ceditform = "artikl_edit";
        auto& grid = screen->add<Grid>("grid");
        grid.Move(8, 48, 500, 240);
        grid.setRecordSource("c1");
        screen->overrideMethod("KeyPress", [this](Object&, Arguments& arguments) -> Value {
            constexpr int ctrlN = 14;
            constexpr int ctrlI = 9;
            constexpr int ctrl = 2;
            const int code = arguments.at(0).toInt();
            const bool withCtrl = arguments.size() > 1 && arguments.at(1).toInt() == ctrl;
            if (withCtrl && (code == ctrlN || code == ctrlI)) {
                // Keeps the key from the focused grid as well.
                preventDefault();
                button(code == ctrlN ? "add" : "edit").press();
            }
            return true;
        });
        screen->Show();
        user.settle();
    }

    Button& button(const char* name) { return dynamic_cast<Button&>(*bar->member(name)); }
    cursors::Cursor& c1() { return *cursors::cursorOf("c1"); }
    // The prefix keeps the pictures of one back end from overwriting those of the other.
    void shot(const QString& name) { user.screenshot(QString(onServer() ? "pg_" : "local_") + name); }

    /// The user of the local engine's KORISNIK cursor may not change the tables listed.
    static void signInWithout(const QString& tables) {
        // SELECT 0 takes a free work area, so the new cursor does not close the one in use.
        execScript("SELECT 0\nCREATE CURSOR KORISNIK (KORISNIK C(8), TABLEPROP M)\nAPPEND BLANK");
        const cursors::CursorPtr user = cursors::cursorOf("KORISNIK");
        user->setValue(0, "MARKO");
        user->setValue(1, tables);
    }

    std::shared_ptr<Form> screen;
    // Owned by the screen, so it is valid only as long as screen is.
    rtool* bar = nullptr;
};

TEST_P(RecordBarTest, AddingByKeysGivesAStampedRowWithItsNewKey) {
    const Shown& edit = user.whenShown([&](const Shown&) {
        user.type("C3{Tab}Kava");
        shot("edit_form_new");
        user.click("Snimi");
    });
    user.type("{Ctrl+N}");
    EXPECT_EQ(edit.title, "Unos - Izmjena");
    // The edit form is gone after a successful save.
    EXPECT_FALSE(edit.form);
    shot("record_bar_after_add");

    // The first two rows have empty stamps because they were not written through the bar. The new
    // one has the user and U; the edit below turns U into I.
    EXPECT_EQ(rowsOf("artikliID, sifra, naziv, korisnik, tip_upd"),
              "1|A1|Šećer||\n2|B2|Čaj||\n3|C3|Kava|MARKO|U");
    EXPECT_EQ(c1().value(c1().field("artikliID")), Value(3));
    EXPECT_FALSE(c1().hasChanges());
    // The time differs in each run, so only its presence is checked.
    EXPECT_FALSE(rowsOf("datum_upd").split(u'\n').last().isEmpty());

    // Saving it again is a change of the row, stamped as one.
    user.whenShown([&](const Shown&) {
        // Tab goes on to the name and End to the end of its text, so the typed word is appended to
        // Kava.
        user.type("{Tab}{End} turska");
        user.click("Snimi");
    });
    user.type("{Ctrl+I}");
    EXPECT_EQ(rowsOf("sifra, naziv, tip_upd").split(u'\n').last(), "C3|Kava turska|I");
}

TEST_P(RecordBarTest, ADuplicateCodeIsRefusedWithTheMessageAndLeavesNoRow) {
    const Shown* box = nullptr;
    const Shown& edit = user.whenShown([&](const Shown&) {
        user.type("A1{Tab}Drugi šećer");
        // The message appears while Snimi is being handled, so its handler must be registered
        // inside the first one, before that click.
        box = &user.whenShown([&](const Shown&) {
            shot("edit_form_duplicate");
            user.click("Ok");
        });
        user.click("Snimi");
    });
    user.click(button("add"));
    ASSERT_TRUE(box);
    EXPECT_FALSE(edit.form); // a failed save closes the form
    EXPECT_EQ(box->title, "Pazite");
    EXPECT_EQ(box->text.trimmed(), "Podatak postoji promjena nije snimljena !");
    EXPECT_EQ(rowsOf("sifra, naziv"), "A1|Šećer\nB2|Čaj");
    // The table never took the second A1; the count shows that the appended row has left the
    // cursor too.
    EXPECT_EQ(c1().recordCount(), 2);
    EXPECT_FALSE(c1().hasChanges());
}

TEST_P(RecordBarTest, CancelThrowsTheEditAndTheAppendedRowAway) {
    // The edit is made on the last row and given up with Esc, the add with the Odustajem button,
    // so both ways out are covered.
    c1().goBottom();
    user.whenShown([&](const Shown&) {
        user.type("{Tab}Zeleni");
        shot("edit_form_edit");
        user.type("{Esc}");
    });
    user.click(button("edit"));
    user.whenShown([&](const Shown&) {
        user.type("D4");
        user.click("Odustajem");
    });
    user.click(button("add"));

    EXPECT_EQ(rowsOf("sifra, naziv"), "A1|Šećer\nB2|Čaj");
    EXPECT_EQ(c1().recordCount(), 2);
    EXPECT_FALSE(c1().hasChanges());
}

TEST_P(RecordBarTest, DeleteAsksAndOnlyYesDeletes) {
    c1().goTop();
    const Shown& question = user.answer(" Ne ");
    user.click(button("delete"));
    EXPECT_EQ(question.title, "Pazite");
    EXPECT_EQ(question.text.trimmed(), "Sigurni ste da želite obrisati zapis ?");
    // The captions carry padding spaces, and Ne comes first.
    EXPECT_EQ(question.buttons, QStringList({" Ne ", " Da "}));
    EXPECT_EQ(rowsOf("sifra"), "A1\nB2");

    user.whenShown([&](const Shown&) {
        shot("record_bar_delete_question");
        user.click("Da");
    });
    user.click(button("delete"));
    EXPECT_EQ(rowsOf("sifra"), "B2");
    EXPECT_FALSE(c1().hasChanges());
}

TEST_P(RecordBarTest, ARefusedPermissionChangesNothing) {
    // The list is matched without regard to case, spaces or line breaks: the entry between the
    // semicolons is a line break and " ARTIKLI ", and it still blocks artikli.
    signInWithout("roba;\r\n ARTIKLI ;kupci");
    const auto refusal = [&](const char* name) {
        // The box is recorded by reference, so its text can be read once the click has returned.
        const Shown& box = user.whenShown([&](const Shown& shown) {
            shot(QString("refused_") + name);
            EXPECT_EQ(shown.buttons, QStringList({"U redu"}));
            user.click("U redu");
        });
        user.click(button(name));
        return box.text.trimmed();
    };
    EXPECT_EQ(refusal("add"), "Korisnik nema dozvole mjenjati podatke u tabeli  artikli");
    EXPECT_EQ(refusal("edit"), "Korisnik nema dozvole mjenjati podatke u tabeli  artikli");
    EXPECT_EQ(refusal("delete"), "Korisnik nema dozvole mjenjati podatke u tabeli  artikli");
    shot("record_bar_refused");
    EXPECT_EQ(rowsOf("sifra"), "A1\nB2");
    EXPECT_EQ(c1().recordCount(), 2);
}

TEST_P(RecordBarTest, WithoutAnEditFormTheNewRowWaitsInTheBufferWithItsDefaults) {
    bar->ceditform = "";
    // Empty entries are skipped, an expression ends at a second "=", and a later one sees what was written.
    bar->cdefaultvalue = "sifra='Q9'=ignored;;naziv=TRIM(sifra)+' novi'";
    user.click(button("add"));
    EXPECT_EQ(c1().recordCount(), 3);
    EXPECT_EQ(c1().value(c1().field("sifra")), Value("Q9    "));
    // The first entry gives 'Q9', stored as "Q9" and four spaces. TRIM takes the spaces off again,
    // and adding ' novi' makes "Q9 novi", padded to 20.
    EXPECT_EQ(c1().value(c1().field("naziv")), Value(QString("Q9 novi").leftJustified(20)));
    EXPECT_TRUE(c1().hasChanges());
    // Nothing has been saved: the third row is only in the cursor's buffer.
    EXPECT_EQ(rowsOf("sifra"), "A1\nB2");
}

TEST_P(RecordBarTest, DeleteAllNeedsItsSettingAndAnswerYes) {
    // ldeleteall is still off, so the right click asks nothing and deletes nothing.
    user.rightClick(button("delete"));
    EXPECT_EQ(rowsOf("sifra"), "A1\nB2");

    bar->ldeleteall = true;
    const Shown& no = user.answer(" Ne ");
    user.rightClick(button("delete"));
    EXPECT_EQ(no.text.trimmed(), "Sigurni ste da želite obrisati sve zapise ?");
    EXPECT_EQ(rowsOf("sifra"), "A1\nB2");

    // Rows that the cursor's filter hides are not touched.
    c1().setFilter("sifra = 'A1'");
    user.whenShown([&](const Shown&) {
        shot("record_bar_delete_all_question");
        user.click("Da");
    });
    user.rightClick(button("delete"));
    EXPECT_EQ(rowsOf("sifra"), "B2");
    // With the filter gone B2 is visible again, and the next delete-all takes it.
    c1().setFilter("");
    user.answer(" Da ");
    user.rightClick(button("delete"));
    EXPECT_EQ(rowsOf("sifra"), "");

    // With no row left a delete has nothing to do.
    user.answer(" Da ");
    user.click(button("delete"));
    EXPECT_FALSE(c1().hasChanges());
}

TEST_P(RecordBarTest, TheBarsFilterAndCopyCallTheActiveScreen) {
    QStringList calls;
    for (const char* method : {"filter", "copytoclipboard"}) {
        // The handlers keep a reference to calls, and each has its own copy of the method name.
        // The first argument is recorded after a colon, which shows that copy passes the bar's
        // table and filter passes nothing.
        screen->overrideMethod(method, [&calls, method](Object&, Arguments& arguments) -> Value {
            calls << QString(method) + (arguments.empty() ? QString() : u':' + arguments.at(0).text());
            return true;
        });
    }
    user.click(button("trazi"));
    user.click(button("copy"));
    EXPECT_EQ(calls, QStringList({"filter", "copytoclipboard:c1"}));
    user.click(button("exit"));
    // The shared pointer keeps the form object alive after its release, so it can still be asked.
    EXPECT_TRUE(screen->isReleased());
}

INSTANTIATE_TEST_SUITE_P(BothBackEnds, RecordBarTest, testing::Values(BackEnd::Local, BackEnd::Postgres),
                         [](const auto& info) {
                             return info.param == BackEnd::Local ? "Local" : "Postgres";
                         });

/// On the server a row that another table refers to cannot be deleted.
class ServerRecordBarTest : public RecordBarTest {};

TEST_P(ServerRecordBarTest, AFailedDeleteSaysSoRevertsAndStopsDeleteAll) {
    // The new row refers to key 1, which is A1, so the server refuses to delete that row.
    onServerRun("create table stavke (artikliID integer references artikli); insert into stavke values (1)");
    c1().goTop();
    user.answer(" Da ");
    const Shown& failure = user.whenShown([&](const Shown&) {
        shot("record_bar_delete_failed");
        user.click("Ok");
    });
    user.click(button("delete"));
    user.settle();
    EXPECT_EQ(failure.title, "Pazite");
    EXPECT_EQ(failure.text.trimmed(), "Brisanje nije uspjelo !");
    EXPECT_FALSE(c1().hasChanges());
    // The deletion mark is taken back and the cursor still stands on A1.
    EXPECT_FALSE(c1().isDeleted());
    EXPECT_EQ(c1().value(c1().field("sifra")), Value("A1    "));

    // Delete-all stops at the first row, so the second stays too.
    bar->ldeleteall = true;
    user.answer(" Da ");
    // One Ok is enough for the whole delete-all, as it ends with the first refusal.
    user.answer("Ok");
    user.rightClick(button("delete"));
    EXPECT_EQ(rowsOf("sifra"), "A1\nB2");
    EXPECT_EQ(c1().recordCount(), 2);
    EXPECT_FALSE(c1().hasChanges());
}

INSTANTIATE_TEST_SUITE_P(Server, ServerRecordBarTest, testing::Values(BackEnd::Postgres),
                         [](const auto&) { return "Postgres"; });
} // namespace
} // namespace kelo
