/*
 * Binds text boxes to fields of a buffered cursor and checks, by script and through a second alias
 * of the same table, where an edit lands.
 */
#include "platform/cursors/work_areas.h"
#include "platform/script/script.h"
#include "platform/ui/controls/text_box.h"
#include "platform/ui/form.h"
#include "tests/support/screen_driver.h"

namespace kelo::test {
namespace {

using BoundFields = ScreenTest;

TEST_F(BoundFields, TextBoxesWriteIntoTheBufferedRowOfTheirCursor) {
    tables::Table::create("roba", {{.name = "sifra", .width = 3}, {.name = "naziv", .width = 10}})
        ->append({{1, "prvi"}});
    execScript("USE roba\nCURSORSETPROP('Buffering', 5)");
    const auto form = create<Form>();
    auto& code = form->add<TextBox>("code");
    code.setControlSource("sifra");
    form->add<TextBox>("name").setControlSource("roba.naziv");
    form->Show();

    user.type("bcd{Tab}");
    EXPECT_EQ(user.focused(), "name");
    // State 2 is an edited field, 1 an untouched one.
    EXPECT_EQ(execScript("RETURN sifra + STR(GETFLDSTATE('sifra'), 2) + STR(GETFLDSTATE('naziv'), 2)"),
              Value("bcd 2 1"));
    // The typed code is still in the buffer of roba, so the second alias reads the stored blank.
    EXPECT_EQ(execScript("SELECT 0\nUSE roba AGAIN ALIAS druga\nRETURN druga.sifra"), Value("   "));

    cursors::cursorOf("druga")->setValue(0, "zzz"); // another area is selected now
    form->Refresh();
    EXPECT_EQ(code.value(), Value("bcd"));
}

} // namespace
} // namespace kelo::test
