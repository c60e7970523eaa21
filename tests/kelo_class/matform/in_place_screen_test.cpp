/*
 * Drives a screen that browses on page 1 and edits the current row of c1 on its further pages, by
 * keys and buttons as a user would. The tests follow it from browsing into an entry and out again
 * by save, cancel, refusal or Esc. After each way out they compare three things: the table through
 * rowsOf, the buffer of c1, and the state of the pages and fields. The last two tests cover the
 * cases where editing must not start at all, the archive view and a user without the right.
 */
#include "kelo_class/agrid/sgrid.h"
#include "kelo_class/matform/matform_v2.h"
#include "kelo_class/zeb_base/controls.h"
#include "kelo_class/zeb_base/zebtextbox.h"
#include "platform/core/text.h"
#include "platform/cursors/cursor.h"
#include "platform/cursors/work_areas.h"
#include "platform/script/script.h"
#include "platform/ui/controls/container.h"
#include "tests/kelo_class/matform/goods_screen.h"

namespace kelo {
namespace {

using test::BackEnd;
using test::Shown;

/// The goods edited in place: code (tab position 1) and name on page 2.
class artikli_v2 : public matform_v2 {
public:
    artikli_v2() {
        ctable = "c1";
        Sgrid1().cRecordSource = "c1";
        Page& fields = Pageframe().page(2);
        // naziv is added before sifra but has the later tab position, so the focus check in the
        // first test shows that a new entry starts by tab position and not by order of adding.
        auto& name = fields.add<zebtextbox>("naziv");
        name.setControlSource("c1.naziv");
        name.Move(8, 40, 200);
        name.setTabIndex(2);
        auto& code = fields.add<zebtextbox>("sifra");
        code.setControlSource("c1.sifra");
        code.Move(8, 8, 80);
        code.setTabIndex(1);
        // A page of the screen's own, which the screen treats as it treats page 2.
        Pageframe().setPageCount(3);
        auto& note = Pageframe().page(3).add<zebtextbox>("napomena");
        // Bound to the same field as naziv on page 2, so it has to lock and unlock together with
        // it.
        note.setControlSource("c1.naziv");
        note.Move(8, 8, 200);
    }
};

class InPlaceScreenTest : public test::GoodsScreenTest {
protected:
    InPlaceScreenTest() {
        screen = create<artikli_v2>();
        screen->windowType = 0; // the test goes on while it shows
        screen->Show();
        user.settle();
    }

    zebtextbox& field(const char* name) {
        return dynamic_cast<zebtextbox&>(*screen->Pageframe().page(2).member(name));
    }
    cursors::Cursor& c1() { return *cursors::cursorOf("c1"); }
    void shot(const QString& name) {
        user.screenshot(QString(onServer() ? "pg_" : "local_") + "in_place_" + name);
    }

    std::shared_ptr<artikli_v2> screen;
};

TEST_P(InPlaceScreenTest, ANewRowByKeysIsSavedStampedAndTheScreenGoesBackToBrowsing) {
    // Asks the control anew on each call, so the same check serves before, during and after the
    // entry.
    const auto note = [this] {
        return dynamic_cast<zebtextbox&>(*screen->Pageframe().page(3).member("napomena")).isReadOnly();
    };
    // Browsing means that page 1 is enabled, the fields are read-only and the container is hidden.
    EXPECT_TRUE(screen->Pageframe().page(1).isEnabled());
    EXPECT_TRUE(field("sifra").isReadOnly());
    EXPECT_TRUE(note());
    EXPECT_FALSE(screen->container().isVisible());
    shot("browse");

    // A new entry turns this around: page 2 comes to the front, page 1 is disabled so the row
    // cannot be left through the grid, and the fields of pages 2 and 3 open.
    user.type("{Ctrl+N}");
    EXPECT_EQ(screen->Pageframe().activePage(), 2);
    EXPECT_FALSE(screen->Pageframe().page(1).isEnabled());
    EXPECT_FALSE(field("sifra").isReadOnly());
    EXPECT_FALSE(note());
    EXPECT_EQ(screen->activeControl(), &field("sifra"));
    user.type("C3{Tab}Kava");
    shot("new");
    user.click("Snimi");

    // The new row gets 3 as its artikliID from the back end, and the save adds the user and U to
    // it alone.
    EXPECT_EQ(rowsOf("artikliID, sifra, naziv, korisnik, tip_upd"),
              "1|A1|Šećer||\n2|B2|Čaj||\n3|C3|Kava|MARKO|U");
    EXPECT_FALSE(c1().hasChanges());
    EXPECT_TRUE(field("sifra").isReadOnly());
    EXPECT_TRUE(note());
    EXPECT_FALSE(screen->container().isVisible());
    // Going back to browsing locks the fields but does not turn the page.
    EXPECT_EQ(screen->Pageframe().activePage(), 2);
    shot("after_save");
}

TEST_P(InPlaceScreenTest, EditThenCancelLeavesTheRowAndADuplicateIsRefusedWithTheEngineText) {
    c1().goTop();
    user.type("{Ctrl+I}");
    EXPECT_FALSE(field("naziv").isReadOnly());
    field("naziv").SetFocus();
    user.type("{End} u kocki");
    shot("edit");
    user.click("Odustajem");
    EXPECT_EQ(rowsOf("sifra, naziv"), "A1|Šećer\nB2|Čaj");
    // Cancel has to drop the buffered text as well; otherwise a later save would still write it.
    EXPECT_FALSE(c1().hasChanges());
    EXPECT_TRUE(field("naziv").isReadOnly());

    const Shown* box = nullptr;
    user.type("{Ctrl+N}");
    user.type("B2{Tab}Drugi čaj");
    box = &user.whenShown([&](const Shown&) {
        shot("duplicate");
        user.click("Ok");
    });
    // The click brings up the box, so the reaction to it is registered above.
    user.click("Snimi");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->title, "Pazite");
    EXPECT_TRUE(box->text.startsWith(" Podatak postoji promjena nije snimljena ! \n"))
        << box->text.toStdString();
    // Text longer than the fixed message means that the engine's own reason follows it. Its
    // wording differs between back ends and is not compared.
    EXPECT_GT(box->text.trimmed().size(), QString("Podatak postoji promjena nije snimljena !").size());
    EXPECT_EQ(rowsOf("sifra, naziv"), "A1|Šećer\nB2|Čaj");
    // The refused row is gone from c1 too: 2 rows, not 3.
    EXPECT_EQ(c1().recordCount(), 2);
    EXPECT_FALSE(screen->container().isVisible());
}

TEST_P(InPlaceScreenTest, EscDuringAnEntryClosesTheScreenWithoutSaving) {
    user.type("{Ctrl+N}");
    user.type("D4{Ctrl+N}");
    // The keys stay active during an entry: a further blank row.
    EXPECT_EQ(c1().recordCount(), 4);
    user.type("{Esc}");
    EXPECT_TRUE(screen->isReleased());
    EXPECT_EQ(rowsOf("sifra"), "A1\nB2");
    // c1 outlives the screen, so the two unsaved rows must have been dropped from its buffer and
    // not just hidden with the screen.
    EXPECT_FALSE(c1().hasChanges());
}

TEST_P(InPlaceScreenTest, TheMasterScreensKeysActHereAndTheArchiveViewRefusesEveryChange) {
    c1().goTop();
    // The answer is registered before Ctrl+B, which raises the question.
    const Shown& question = user.answer(" Da ");
    user.type("{Ctrl+B}");
    EXPECT_EQ(question.text.trimmed(), "Sigurni ste da želite obrisati zapis ?");
    EXPECT_EQ(rowsOf("sifra"), "B2");

    c1().goBottom(); // B2, whose archive rows show and to which the screen comes back
    // c1 now shows the archive row of B2, with its earlier name. rowsOf still reads artikli, so
    // the checks below see the live table.
    screen->call("getarhiva", "artikliID = 2");
    EXPECT_EQ(screen->caption(), "*ARHIVA*");
    EXPECT_EQ(trimmed(c1().value(c1().field("naziv")).text()), "Stari čaj");
    screen->Pageframe().setActivePage(2);
    user.settle();
    shot("archive");
    for (const char* key : {"{Ctrl+N}", "{Ctrl+I}", "{Ctrl+B}"})
        user.type(key); // nothing opens: a question would fail the step
    EXPECT_EQ(rowsOf("sifra"), "B2");
    // Here c1 is the archive, so this shows that the three keys left no change in it either.
    EXPECT_FALSE(c1().hasChanges());
    EXPECT_FALSE(screen->container().isVisible());
    EXPECT_TRUE(field("sifra").isReadOnly());

    // Brings the live rows back under c1: the caption changes and the name of B2 reads "Čaj"
    // again.
    screen->call("getarhiva", "");
    EXPECT_EQ(screen->caption(), "Datoteka");
    EXPECT_EQ(trimmed(c1().value(c1().field("naziv")).text()), "Čaj");
}

TEST_P(InPlaceScreenTest, AUserWhoMayNotChangeTheTableStaysInBrowsing) {
    // SELECT 0 takes a free work area, so the cursor KORISNIK does not replace c1. Its one row
    // names the session's user and the table he may not change; "Artikli" matches artikli despite
    // the capital.
    execScript("SELECT 0\nCREATE CURSOR KORISNIK (KORISNIK C(8), TABLEPROP M)\nAPPEND BLANK\n"
               "REPLACE KORISNIK WITH 'MARKO', TABLEPROP WITH ' Artikli '");
    for (const char* key : {"{Ctrl+N}", "{Ctrl+I}"}) {
        // Registered inside the loop because each key brings up a refusal of its own.
        const Shown& refusal = user.whenShown([&](const Shown&) {
            shot("refused");
            user.type("{Enter}");
        });
        user.type(key);
        EXPECT_EQ(refusal.text.trimmed(), "Korisnik nema dozvole mjenjati podatke u tabeli  artikli") << key;
        EXPECT_FALSE(screen->container().isVisible());
        EXPECT_TRUE(screen->Pageframe().page(1).isEnabled());
        EXPECT_TRUE(field("sifra").isReadOnly());
    }
    // Still 2 rows: the refusal of Ctrl+N comes without a blank row being left behind.
    EXPECT_EQ(c1().recordCount(), 2);
    EXPECT_FALSE(c1().hasChanges());
}

INSTANTIATE_TEST_SUITE_P(BackEnds, InPlaceScreenTest, testing::Values(BackEnd::Local, BackEnd::Postgres),
                         [](const auto& info) {
                             // The returned text becomes part of the test's name, where only
                             // letters, digits and underscores may stand.
                             return info.param == BackEnd::Local ? "Local" : "Postgres";
                         });

} // namespace
} // namespace kelo
