/*
 * Runs the example screen from its script and reaches the record bar by member name alone, without
 * the header of the bar's class. A row is added through the edit form, and then the print button
 * is pressed.
 */
#include "platform/core/files.h"
#include "platform/cursors/cursor.h"
#include "platform/cursors/work_areas.h"
#include "platform/script/script.h"
#include "platform/ui/form.h"
#include "tests/support/screen_driver.h"

namespace kelo {
namespace {

using test::Shown;

class RecordBarScript : public test::ScreenTest {};

TEST_F(RecordBarScript, TheExampleScreenAddsARowThroughItsEditForm) {
    // The script expects the cursor to be open already, so it is created first.
    execScript(R"(CREATE CURSOR artikli (sifra C(6), naziv C(20))
        CURSORSETPROP("Buffering", 5))");
    execScript(QString::fromUtf8(readFile(test::sourcePath("examples/artikli.prg"))));
    Form* screen = activeForm();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->caption(), "Artikli");
    Object& bar = *screen->member("bar");

    const Shown& edit = user.whenShown([&](const Shown&) {
        user.type("K7");
        user.click("Snimi");
    });
    user.click(dynamic_cast<Control&>(*bar.member("add")));
    EXPECT_EQ(edit.title, "Unos - Izmjena");
    const cursors::CursorPtr goods = cursors::cursorOf("artikli");
    EXPECT_EQ(goods->recordCount(), 1);
    // The cursor is buffered, so no changes left means that Snimi wrote the row out.
    EXPECT_FALSE(goods->hasChanges());
    // K7 is padded to the six characters of sifra.
    EXPECT_EQ(goods->value(0), Value("K7    "));
    EXPECT_EQ(goods->value(1), Value(QString("Novi artikl").leftJustified(20)));

    // The screen fills the bar's print hook.
    user.click(dynamic_cast<Control&>(*bar.member("print")));
    EXPECT_EQ(screen->caption(), "Ispis K7");
    user.screenshot("example_artikli");
}

} // namespace
} // namespace kelo
