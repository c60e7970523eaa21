/*
 * Drives the file dialogs behind PUTFILE and GETFILE with keys and checks the path each gives
 * back. The call does not return until its dialog closes, so whenShown has to register what the
 * user does before evaluate runs.
 */
#include "platform/core/files.h"
#include "platform/expr/expression.h"
#include "tests/support/screen_driver.h"

#include <QComboBox>
#include <QFileDialog>

namespace kelo {
namespace {

using FileChoice = test::ScreenTest;

TEST_F(FileChoice, ANameTypedWithoutAnExtensionTakesThatOfTheChosenType) {
    makeFolder("izvoz");
    QString proposed;
    const test::Shown& dialog = user.whenShown([&](const test::Shown& shown) {
        // Copied here because the edit is read while the dialog is up, and compared only after it
        // has closed.
        proposed = shown.window->findChild<QLineEdit*>("fileNameEdit")->text();
        auto* types = shown.window->findChild<QComboBox*>("fileTypeCombo");
        ASSERT_TRUE(types);
        EXPECT_EQ(types->count(), 2);
        types->setFocus();
        // Down goes from DBF to the second type, xls, whose extension then arrives in capitals.
        user.type("{Down}");
        shown.window->findChild<QLineEdit*>("fileNameEdit")->setFocus();
        user.type("{Ctrl+A}popis{Enter}");
    });
    EXPECT_EQ(evaluate("PUTFILE('Spremi u :', 'izvoz\\prijedlog', 'DBF;xls')"),
              Value(QDir::toNativeSeparators(sandbox.path("izvoz/popis.XLS"))));
    EXPECT_EQ(dialog.title, "Spremi u :");
    EXPECT_EQ(proposed, "prijedlog");

    user.whenShown([&](const test::Shown&) { user.type("{Esc}"); });
    // Leaving the dialog gives an empty string and raises no error.
    EXPECT_EQ(evaluate("PUTFILE('Spremi u :', 'x', 'DBF')"), Value(""));
}

TEST_F(FileChoice, TheOpenDialogGivesAnExistingFile) {
    writeFile("podaci.dbf", "");
    const test::Shown& dialog = user.whenShown([&](const test::Shown&) { user.type("{Esc}"); });
    EXPECT_EQ(evaluate("GETFILE('DBF;XML', 'Datoteka', 'Otvori', 0, 'Odabir')"), Value(""));
    EXPECT_EQ(dialog.title, "Odabir");
    EXPECT_TRUE(dialog.buttons.contains("Otvori"));

    user.whenShown([&](const test::Shown&) { user.type("podaci.dbf{Enter}"); });
    EXPECT_EQ(evaluate("GETFILE('DBF;XML')"), Value(QDir::toNativeSeparators(sandbox.path("podaci.dbf"))));
}

} // namespace
} // namespace kelo
