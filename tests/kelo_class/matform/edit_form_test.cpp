/*
 * Checks what a save writes for rows edited through c1, once through an edit form of its own and
 * once through a save/cancel pair sitting beside a bound field. Reactions to a window are
 * registered with whenShown before the step that opens it. Results are then read from the table
 * with rowsOf rather than from c1, whose buffer could still hold unsaved values.
 */
#include "kelo_class/matform/addform.h"
#include "platform/cursors/cursor.h"
#include "platform/cursors/work_areas.h"
#include "tests/kelo_class/matform/goods_screen.h"

namespace kelo {
namespace {

using test::BackEnd;
using test::Shown;

class EditFormTest : public test::GoodsScreenTest {
protected:
    cursors::Cursor& c1() { return *cursors::cursorOf("c1"); }
    void shot(const QString& name) { user.screenshot(QString(onServer() ? "pg_" : "local_") + name); }
};

TEST_P(EditFormTest, TheSaveWritesEveryBufferedRowAndStampsOnlyTheCurrentOne) {
    // Leaves A1 changed in the buffer and moves to B2, so the save meets two changed rows of which
    // only B2 is current. Hence A1 gets its new naziv with korisnik and tip_upd empty, while B2
    // gets MARKO and U.
    c1().goTop();
    c1().setValue(c1().field("naziv"), "Šećer u kocki");
    c1().skip();
    const auto form = create<test::artikl_edit>();
    form->releaseaftersave = false;
    user.whenShown([&](const Shown& shown) {
        user.type("{Tab}{End} zeleni");
        user.click("Snimi");
        // A successful save keeps the form open when asked to.
        EXPECT_TRUE(shown.form);
        user.type("{Esc}");
    });
    form->Show();
    EXPECT_EQ(rowsOf("sifra, naziv, korisnik, tip_upd"), "A1|Šećer u kocki||\nB2|Čaj zeleni|MARKO|U");
    EXPECT_FALSE(c1().hasChanges());
}

/// A screen that edits c1 in place, with the pair beside its fields.
class InPlaceTest : public EditFormTest {
protected:
    InPlaceTest() {
        screen = create<Form>();
        screen->Move(0, 0, 360, 120);
        auto& code = screen->add<zebtextbox>("sifra");
        code.setControlSource("c1.sifra");
        code.Move(8, 8, 80);
        pair = &screen->add<snimi_odu>("snimi_odu1");
        pair->Move(8, 48, 240, 32);
        for (const char* hook : {"beforsave", "aftersave"}) {
            pair->overrideMethod(hook, [this, hook](Object&, Arguments&) -> Value {
                hooks << hook;
                return true;
            });
        }
        // Replaces the screen's own izlaz, so leaving is only recorded and the screen stays up for
        // the checks.
        screen->overrideMethod("izlaz", [this](Object&, Arguments&) -> Value {
            hooks << "izlaz";
            return true;
        });
        c1().goBottom();
        screen->Show();
        user.settle();
    }

    Control& button(const char* name) { return dynamic_cast<Control&>(*pair->member(name)); }

    std::shared_ptr<Form> screen;
    // Points into screen, so it must not be used after screen is gone.
    snimi_odu* pair = nullptr;
    QStringList hooks;
};

TEST_P(InPlaceTest, AFailedSaveGivesTheEnginesReasonAndShowsTheRowAsItWas) {
    // Selects the whole code and types A1 over B2, which breaks the uniqueness of sifra when
    // saved.
    user.type("{Home}{Shift+End}A1");
    const Shown& box = user.whenShown([&](const Shown&) {
        shot("snimi_odu_failed");
        user.click("Ok");
    });
    user.click(button("snimi"));
    EXPECT_EQ(box.title, "Pazite");
    const QStringList lines = box.text.split(u'\n');
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[0].trimmed(), "Podatak postoji promjena nije snimljena !");
    // The wording of the reason depends on the back end, so only its presence is checked.
    EXPECT_FALSE(lines[1].trimmed().isEmpty());
    // A refused save stops before aftersave.
    EXPECT_EQ(hooks, QStringList({"beforsave"}));
    EXPECT_FALSE(screen->isReleased());
    // The value comes back at the full field width of 6: B2 and four spaces.
    EXPECT_EQ(dynamic_cast<BoundControl&>(*screen->member("sifra")).value(), Value("B2    "));
    EXPECT_EQ(rowsOf("sifra, tip_upd"), "A1|\nB2|");

    hooks.clear();
    user.click(dynamic_cast<Control&>(*screen->member("sifra")));
    user.type("{Home}{Shift+End}B3");
    user.click(button("snimi"));
    shot("snimi_odu_saved");
    EXPECT_EQ(hooks, QStringList({"beforsave", "aftersave"}));
    EXPECT_EQ(rowsOf("sifra, korisnik, tip_upd"), "A1||\nB3|MARKO|U");

    user.click(button("odustajem"));
    EXPECT_EQ(hooks.last(), "izlaz");
}

const auto backEnds = testing::Values(BackEnd::Local, BackEnd::Postgres);
const auto backEndName = [](const auto& info) { return info.param == BackEnd::Local ? "Local" : "Postgres"; };
INSTANTIATE_TEST_SUITE_P(BothBackEnds, EditFormTest, backEnds, backEndName);
// An instantiation does not carry over to derived fixtures, so InPlaceTest needs its own.
INSTANTIATE_TEST_SUITE_P(BothBackEnds, InPlaceTest, backEnds, backEndName);

} // namespace
} // namespace kelo
