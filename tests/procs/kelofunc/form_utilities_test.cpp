/*
 * Exercises the form helpers both as C++ calls and as procedures run from script, in a fixture
 * that stands in for the screen, the keyboard and the user. The first tests build small control
 * trees in memory and look at enabled flags, control paths and the opened form. The others look at
 * what a call leaves behind: the last key, the wait text or a file written by a started program.
 */
#include "platform/core/files.h"
#include "platform/expr/expression.h"
#include "platform/script/script.h"
#include "platform/ui/controls/container.h"
#include "platform/ui/controls/text_box.h"
#include "platform/ui/wait.h"
#include "procs/kelofunc/command_line.h"
#include "procs/kelofunc/form_utilities.h"
#include "tests/support/screen_driver.h"

namespace kelo {
namespace {

using FormUtilities = test::ScreenTest;

TEST_F(FormUtilities, MembersGetBackTheStatesOfBeforeTheFirstSwitchingOff) {
    const auto form = create<Form>();
    auto& group = form->add<Container>("grupa");
    auto& on = group.add<TextBox>("a");
    group.add<Object>("stateless");
    auto& off = group.add<TextBox>("b");
    off.setEnabled(false);

    // returnenabledf saves the states and switches the members off, and restoreenabledf puts them
    // back. The first restore runs with nothing saved. If the second returnenabledf saved afresh,
    // it would record `on` as disabled and the last restore could not enable it.
    restoreenabledf(&group, form.get());
    returnenabledf(&group, form.get());
    returnenabledf(&group, form.get());
    EXPECT_FALSE(on.isEnabled());
    // Enabling `off` by hand shows that the restore writes the saved state, here disabled,
    // whatever the member's state is by then.
    off.setEnabled(true);
    restoreenabledf(&group, form.get());
    EXPECT_TRUE(on.isEnabled());
    EXPECT_FALSE(off.isEnabled());
}

TEST_F(FormUtilities, TheFirstControlIsFoundByItsPath) {
    const auto form = create<Form>();
    auto& group = form->add<Container>("grupa");
    // Without a text box in the group the answer is the path of the group itself.
    const auto first = [&] { return evaluate("GetFrstTabIndex('THISFORM.grupa')", *form); };
    EXPECT_EQ(first(), Value("THISFORM.grupa"));
    group.add<Object>("stateless");
    group.add<TextBox>("a");
    // `b` is added last but moved to tab index 1, so the order of tabbing decides, not the order
    // of adding.
    group.add<TextBox>("b").setTabIndex(1);
    EXPECT_EQ(first(), Value("THISFORM.grupa.b"));
}

TEST_F(FormUtilities, AFormOpensByItsName) {
    // Folder and extension are dropped: "forms\pregled.scx" opens the class `pregled` defined
    // below the call.
    execScript(R"(doForm("forms\pregled.scx")
        DEFINE CLASS pregled AS Form
            Caption = "Pregled računa"
        ENDDEFINE)");
    ASSERT_TRUE(activeForm());
    EXPECT_EQ(activeForm()->caption(), "Pregled računa");
    EXPECT_EQ(test::errorOf([] { execScript("doForm('nema')"); }).number, errors::notFound);
}

TEST_F(FormUtilities, ClearingTheKeyboardLeavesKey7AndNothingToRead) {
    typeAhead({keys::enter});
    ClearKeyboarBuffer();
    EXPECT_EQ(lastKey(), 7);
    EXPECT_FALSE(readKey());
}

TEST_F(FormUtilities, TalkShowsAndClearsItsMessage) {
    execScript("Talk(.T., 1)");
    EXPECT_EQ(waitText(), " Radim ... ");
    execScript("Talk(.F.)");
    EXPECT_EQ(waitText(), "");
}

TEST_F(FormUtilities, RunModalWaitsForTheProgram) {
    // The delay makes out.txt appear late, so reading it straight after the call works only if the
    // call waits. Exit status 3 still counts as success, and the file is found in spite of the
    // capitals.
    writeFile("moj program", "#!/bin/sh\nsleep 0.1; echo \"[$1]\" > out.txt; exit 3\n");
    QFile::setPermissions("moj program", QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_TRUE(RUNMODAL("MOJ PROGRAM"));
    EXPECT_EQ(readFile("out.txt"), "[]\n");

    // By default the whole text is taken for a file name, so a quoted program with an argument is
    // reported as missing.
    const QString withArgument = R"("moj program" "a; b")";
    const test::Shown& box = user.answerByKeys("{Enter}");
    EXPECT_EQ(callProcedure("RUNMODAL", withArgument), Value(false));
    EXPECT_EQ(box.text, "Datoteka " + withArgument + " ne postoji !");

    // With false the file check is skipped and the text runs as a command line. "a; b" arrives as
    // one argument, not cut at the blank or the semicolon.
    EXPECT_EQ(callProcedure("RUNMODAL", withArgument, false), Value(true));
    EXPECT_EQ(readFile("out.txt"), "[a; b]\n");
    EXPECT_FALSE(RUNMODAL("no-such-program", false));
}

} // namespace
} // namespace kelo
