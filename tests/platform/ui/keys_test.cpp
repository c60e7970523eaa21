/*
 * Checks how key events become key codes and how type-ahead, hot keys, wait messages, boxes, menus
 * and timers behave while a script waits. The tests send input through `user`, run script text
 * with execScript and compare what comes back. A call that waits for input returns only when
 * something ends it, so the step that ends it is queued first, with whenWaiting, whenShown or an
 * answer call. Both suite names are aliases of one fixture.
 */
#include "platform/script/script.h"
#include "platform/ui/controls/text_box.h"
#include "platform/ui/main_window.h"
#include "platform/ui/message_box.h"
#include "platform/ui/shortcut_menu.h"
#include "platform/ui/wait.h"
#include "tests/support/screen_driver.h"

#include <gtest/gtest-spi.h>

using namespace std::chrono_literals;

namespace kelo::test {
namespace {

using Keys = ScreenTest;
using Waiting = ScreenTest;

// The second number of a code holds the modifiers: 1 for Shift, 2 for Ctrl. Letters outside ASCII
// take their Windows-1250 byte, so Š is 138 and đ is 240. Under Ctrl+Alt the text wins: V that
// yields "@" is a plain {64, 0}, as with characters typed by AltGr.
TEST_F(Keys, HaveTheirCodes) {
    const struct {
        int key;
        Qt::KeyboardModifiers held;
        QString text;
        Key expected;
    } cases[] = {
        {Qt::Key_F1, {}, "", {28, 0}},
        {Qt::Key_F5, {}, "", {-4, 0}},
        {Qt::Key_F10, {}, "", {-9, 0}},
        {Qt::Key_Enter, Qt::KeypadModifier, "\r", {13, 0}},
        {Qt::Key_Escape, {}, "\x1b", {27, 0}},
        {Qt::Key_Backspace, {}, "\b", {127, 0}},
        {Qt::Key_Delete, {}, "\x7f", {7, 0}},
        {Qt::Key_Tab, {}, "\t", {9, 0}},
        {Qt::Key_I, Qt::ControlModifier, "\t", {9, 2}},
        {Qt::Key_Backtab, Qt::ShiftModifier, "", {15, 1}},
        {0x160, Qt::ShiftModifier, "Š", {138, 1}},
        {0x110, {}, "đ", {240, 0}},
        {Qt::Key_V, Qt::ControlModifier | Qt::AltModifier, "@", {64, 0}},
    };
    for (const auto& [key, held, text, expected] : cases)
        EXPECT_EQ(Key::of(QKeyEvent(QEvent::KeyPress, key, held, text)), expected) << expected.code;
    EXPECT_FALSE(Key::of(QKeyEvent(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier)));
    EXPECT_EQ(errorOf([] { Key::named(u"Ctrl+Nema"); }).number, errors::badArgument);
}

TEST_F(Keys, MovingByWordsIsNoCommandKey) {
    for (const char* label : {"Ctrl+Left", "Ctrl+Right", "Ctrl+Home", "Ctrl+End", "Ctrl+PgDn", "Ctrl+Tab"})
        EXPECT_GT(Key::named(QString(label)).code, 26) << label;
}

// CLEAR drops "xy" before the second text goes in, so the reads give 232 (č), -4 (F5) and 7. The
// fourth INKEY finds nothing and gives 0, while LASTKEY keeps 7.
TEST_F(Keys, TypeAheadIsReadInOrderAndCanBeCleared) {
    EXPECT_EQ(execScript(R"(
        KEYBOARD "xy"
        KEYBOARD "č{F5}" + CHR(7) CLEAR
        LOCAL lcSeen
        lcSeen = STR(INKEY(), 4) + STR(INKEY(5), 4) + STR(INKEY(), 4) + STR(INKEY(), 4)
        RETURN lcSeen + STR(LASTKEY(), 4))"),
              Value(" 232  -4   7   0   7"));
}

TEST_F(Keys, ClearingDropsWhatWasTypedWhileTheProgramWasBusy) {
    const auto form = create<Form>();
    auto& box = form->add<TextBox>("box");
    form->Show();
    // The event is still in Qt's queue when clearTypeAhead runs, so clearing has to reach that
    // queue as well. postEvent takes ownership, hence release().
    QApplication::postEvent(box.widget(), Key::named(u"a").event().release());
    clearTypeAhead();
    typeAhead(Key::named(u"b"));
    user.settle();
    EXPECT_EQ(box.value(), Value("b"));
}

TEST_F(Keys, HotKeyGoesBeforeControlsAndWaitMessages) {
    const auto form = create<Form>();
    auto& box = form->add<TextBox>("box");
    form->Show();
    execScript("PUBLIC gnHits\ngnHits = 0\nON KEY LABEL CTRL+K gnHits = gnHits + 1");
    user.type("abc{Home}{Ctrl+K}");
    EXPECT_EQ(box.value(), Value("abc"));

    // Ctrl+K makes the second hit without ending the message; only "q" ends it and is returned.
    user.whenWaiting([&](const Shown&) { user.type("{Ctrl+K}q"); });
    EXPECT_EQ(waitMessage("Čekam")->code, 'q');
    // Without a command the statement removes the hot key, so the third press leaves the count at
    // 2.
    execScript("ON KEY LABEL CTRL+K");
    user.type("{Ctrl+K}");
    EXPECT_EQ(variables().get("gnHits"), Value(2));
}

TEST_F(Waiting, MessageHasThreeForms) {
    execScript("WAIT WINDOW 'Radim ...' NOWAIT");
    EXPECT_EQ(waitText(), "Radim ...");
    execScript("WAIT CLEAR");
    EXPECT_EQ(waitText(), "");

    // The reference is taken before the message exists and read after it has closed.
    const Shown& message = user.whenWaiting([&](const Shown& shown) {
        user.screenshot("wait", shown.window);
        user.type("ž");
    });
    EXPECT_EQ(execScript("WAIT WINDOW 'GREŠKA :' + CHR(13) + '404' TO lcKey\nRETURN lcKey"), Value("ž"));
    EXPECT_EQ(message.text, "GREŠKA :\n404");
    EXPECT_EQ(waitText(), "");

    EXPECT_FALSE(waitMessage("Kratko", 10ms));
    EXPECT_EQ(waitText(), "");
}

TEST_F(Waiting, KeyOrClickThatEndsAMessageReachesNoControl) {
    const auto form = create<Form>();
    auto& box = form->add<TextBox>("box");
    form->Show();
    user.pressAnyKey();
    waitMessage("Tipka");
    user.whenWaiting([&](const Shown&) { user.click(box); });
    EXPECT_EQ(waitMessage("Klik")->code, 0);
    // showWait returns at once, so here the key both reaches the box and takes the message down.
    showWait("Usput");
    user.type("a");
    EXPECT_EQ(box.value(), Value("a"));
    EXPECT_EQ(waitText(), "");
}

TEST_F(Waiting, SystemBoxGivesTheButtonThatWasChosen) {
    const Shown& box = user.whenShown([&](const Shown&) {
        user.screenshot("message_box");
        user.type("{Enter}");
    });
    EXPECT_EQ(evaluate("MESSAGEBOX('<b>Snimiti</b> šifru ?', 3 + 32 + 256, 'Pazite')"), Value(7));
    EXPECT_EQ(box.title, "Pazite");
    EXPECT_EQ(box.text, "<b>Snimiti</b> šifru ?");
    EXPECT_EQ(box.buttons, (QStringList{"Da", "Ne", "Odustani"}));

    user.answerByKeys("{Esc}");
    EXPECT_EQ(messageBox("x", {.buttons = BoxButtons::OkCancel}), BoxAnswer::Cancel);
    user.answer("U redu");
    EXPECT_EQ(messageBox("x"), BoxAnswer::Ok);
    // With no step queued, the box closes by itself through the fourth argument and gives -1.
    EXPECT_EQ(evaluate("MESSAGEBOX('x', 0, 'Naslov', 10)"), Value(-1));
}

TEST_F(Waiting, ShortcutMenuRunsTheChosenItemOnly) {
    QString done;
    const std::vector<MenuItem> items{
        {.caption = "Kopiraj", .action = [&] { done += "k"; }, .enabled = false},
        MenuItem::separator(),
        {.caption = "\\<Traži & nađi", .action = [&] { done += "t"; }, .picture = "find"}};
    // Clicking the disabled item leaves the menu open for the second click. The result is the
    // item's place counted from 1 with separators included, so 3, and 0 after Esc.
    const Shown& menu = user.whenShown([&](const Shown&) {
        user.screenshot("menu");
        user.click("Kopiraj");
        user.click("Traži & nađi");
    });
    EXPECT_EQ(showShortcutMenu(items), 3);
    EXPECT_EQ(menu.buttons, (QStringList{"Kopiraj", "-", "Traži & nađi"}));
    user.answerByKeys("{Down}{Enter}");
    EXPECT_EQ(showShortcutMenu(items), 3);
    user.answerByKeys("{Esc}");
    EXPECT_EQ(showShortcutMenu(items), 0);
    EXPECT_EQ(done, "tt");
}

// The loop gives an early tick 300 chances to show up in lnBefore. READ EVENTS then lets one tick
// through, which ends the wait and removes the timer: "0", "1" and "U" for the object that is
// gone.
TEST_F(Waiting, TimerEndsReadEventsAndDoesNotTickWhileTheProgramIsBusy) {
    user.whenShown([](const Shown&) {});
    EXPECT_EQ(execScript(R"(
        PUBLIC gnTicks
        gnTicks = 0
        _SCREEN.AddObject("sat", "budilica")
        FOR i = 1 TO 300
            CLEAR TYPEAHEAD
        ENDFOR
        lnBefore = gnTicks
        READ EVENTS
        RETURN STR(lnBefore, 1) + STR(gnTicks, 1) + TYPE("_SCREEN.sat")
        DEFINE CLASS budilica AS Timer
            Interval = 1
            PROCEDURE Timer
                gnTicks = gnTicks + 1
                CLEAR EVENTS
                _SCREEN.RemoveObject("sat")
            ENDPROC
        ENDDEFINE)"),
              Value("01U"));
}

TEST_F(Waiting, ClosingTheMainWindowQuitsUnlessTheProgramSaysOtherwise) {
    mainWindow().Show();
    user.whenShown([&](const Shown&) { user.close(mainWindow()); });
    EXPECT_THROW(readEvents(), Quit);

    // With ON SHUTDOWN set, closing runs that command instead of quitting, so READ EVENTS ends
    // normally and the window stays.
    user.whenShown([&](const Shown&) { user.close(mainWindow()); });
    execScript("ON SHUTDOWN CLEAR EVENTS\nREAD EVENTS");
    EXPECT_TRUE(mainWindow().widget()->isVisible());
}

// The inner macro takes the exception that ends the unanswered box, the outer one the failure that
// must quote its text.
TEST_F(Waiting, DriverFailsOnWhatNoStepExpects) {
    EXPECT_NONFATAL_FAILURE(EXPECT_ANY_THROW(messageBox("Iznenađenje")), "Iznenađenje");
}

} // namespace
} // namespace kelo::test
