/*
 * Presses the buttons of a record bar on forms and checks what reaches the cursor and the current
 * printer. One form comes from the example script; the others are built in C++ with an rtool added
 * to them. In the dialog tests the handler is given to whenShown before the click that opens the
 * dialog, and what it recorded is read after that click.
 */
#include "kelo_class/crecordset/rtool.h"
#include "platform/core/files.h"
#include "platform/cursors/cursor.h"
#include "platform/cursors/work_areas.h"
#include "platform/script/script.h"
#include "platform/ui/form.h"
#include "platform/ui/report/printing.h"
#include "tests/support/screen_driver.h"

#include <QLineEdit>

namespace kelo {
namespace {

using test::Shown;

class RecordBarAlone : public test::ScreenTest {};

TEST_F(RecordBarAlone, TheExampleScreenAddsARowThroughItsEditForm) {
    // The cursor has to exist before the screen's script runs. It is buffered, so hasChanges()
    // below tells whether saving also wrote the buffer.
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
    EXPECT_FALSE(goods->hasChanges());
    EXPECT_EQ(goods->value(0), Value("K7    "));
    // No name was typed, so this text is a default of the new row, padded to the width of C(20).
    EXPECT_EQ(goods->value(1), Value(QString("Novi artikl").leftJustified(20)));

    // The screen fills the bar's print hook.
    user.click(dynamic_cast<Control&>(*bar.member("print")));
    EXPECT_EQ(screen->caption(), "Ispis K7");
    user.screenshot("example_artikli");
}

} // namespace
} // namespace kelo

namespace kelo {
namespace {

TEST_F(RecordBarAlone, ACancelledNewRowOfAnUnbufferedCursorLeavesNoRow) {
    execScript("CREATE CURSOR c1 (sifra C(6), naziv C(20))");
    const auto screen = create<Form>();
    auto& bar = screen->add<rtool>("bar");
    bar.ctable = "c1";
    bar.ceditform = "artikl_edit";
    screen->Show();
    // A code is typed before Esc, so the cancelled row is not an untouched one.
    user.whenShown([&](const Shown&) { user.type("Z9{Esc}"); });
    user.click(dynamic_cast<Control&>(*bar.member("add")));
    const cursors::CursorPtr rows = cursors::cursorOf("c1");
    EXPECT_EQ(rows->recordCount(), 0);

    // Added and edited through the form, the cursor is unbuffered again after each, so that what its owner
    // changes later is written at once and not left in a buffer that closing it would throw away.
    for (const char* button : {"add", "edit"}) {
        user.whenShown([&](const Shown&) {
            // Home and Shift+End select what the field holds, so that in the edit round Z9
            // replaces the saved code and is not added to it.
            user.type("{Home}{Shift+End}Z9");
            user.click("Snimi");
        });
        user.click(dynamic_cast<Control&>(*bar.member(button)));
        EXPECT_EQ(rows->buffering(), cursors::Buffering::None) << button;
    }
    // The first cancelled row and the later edit add nothing: one row comes from the one saved
    // add.
    EXPECT_EQ(rows->recordCount(), 1);
    execScript("SELECT c1\nREPLACE naziv WITH 'poslije'");
    EXPECT_FALSE(rows->hasChanges());
}

class RecordBarPrinter : public test::ScreenTest {};

TEST_F(RecordBarPrinter, ARightClickOnPrintOffersThePrinterDialog) {
    const auto screen = create<Form>();
    auto& bar = screen->add<rtool>("bar");
    screen->Show();
    user.settle();
    report::currentPrinter().name = "Pisač u skladištu";
    const Shown& dialog = user.whenShown([&](const Shown&) {
        user.screenshot("record_bar_printer");
        user.click("Odustani");
    });
    user.rightClick(dynamic_cast<Control&>(*bar.member("print")));
    EXPECT_EQ(dialog.title, "Odabir pisača");
    // Cancelled, it keeps the printer that was current.
    EXPECT_EQ(report::currentPrinter().name, "Pisač u skladištu");

    // Without a printer the dialog offers a file, which becomes where reports go.
    const QString file = sandbox.path("izvjestaj.pdf");
    // The path field is found as the visible line edit that is not read-only; if several fit, the
    // last one is taken.
    user.whenShown([&](const Shown& shown) {
        QLineEdit* path = nullptr;
        for (QLineEdit* edit : shown.window->findChildren<QLineEdit*>()) {
            if (edit->isVisible() && !edit->isReadOnly())
                path = edit;
        }
        // A failed ASSERT leaves this lambda only, and the test body goes on.
        ASSERT_TRUE(path);
        user.click(*path);
        // Ctrl+A first, so that the path replaces any text already in the field.
        user.type("{Ctrl+A}" + file);
        user.click("Ispiši");
    });
    user.rightClick(dynamic_cast<Control&>(*bar.member("print")));
    EXPECT_EQ(report::currentPrinter().outputFile, file);
    // Choosing a file also clears the printer name, so just one of the two destinations is set.
    EXPECT_EQ(report::currentPrinter().name, "");
}

} // namespace
} // namespace kelo
