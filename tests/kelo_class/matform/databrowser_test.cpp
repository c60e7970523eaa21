/*
 * Drives the data browser and its two report variants by clicks and keys over a small cursor that
 * the fixture leaves selected. The browser takes the selected cursor, shows a copy of it under the
 * same alias and works through a data toolbar held in its datatoolbar property. Its effects are
 * read back from public variables, the clipboard, the work areas and the exported file. Whatever
 * answers a dialog has to be queued before the click that opens it.
 */
#include "kelo_class/matform/databrowser.h"
#include "platform/core/files.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/expression.h"
#include "platform/script/script.h"
#include "platform/ui/main_window.h"
#include "tests/support/screen_driver.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>

namespace kelo {
namespace {

using cursors::WorkAreas;

// Relative to the sandbox. The trailing slash is needed, because file names are simply appended.
constexpr auto exportFolder = "drives/c/Kelo_tmp/Izvoz_podataka/";

class DataBrowser : public test::ScreenTest {
protected:
    // CREATE CURSOR leaves roba selected, and that is how the browser finds it. The second row,
    // "Šećer", is the one the copy test looks for.
    DataBrowser() {
        execScript(R"(
            CREATE CURSOR roba (sifra C(6), naziv C(20), cijena N(10,2))
            INSERT INTO roba VALUES ("001", "Čokolada", 12.5)
            INSERT INTO roba VALUES ("002", "Šećer", 1.99)
            INSERT INTO roba VALUES ("003", "Žličnjaci", 7))");
    }

    std::shared_ptr<databrowser> open() {
        mainWindow().Show(); // where the toolbar docks
        auto browser = std::dynamic_pointer_cast<databrowser>(createObject("databrowser"));
        browser->Show();
        user.settle();
        return browser;
    }

    /// A button of the browser's data toolbar.
    static Control& tool(databrowser& browser, const char* name) {
        // Works only for a browser whose datatoolbar holds an object, which is not so for the
        // report browser. The cast throws if the named member is no control.
        return dynamic_cast<Control&>(*browser.datatoolbar.object()->member(name));
    }

    /// Types the file's name into the save dialog.
    void saveAs(const QString& name) {
        // {Ctrl+A} lets the typed name replace whatever the dialog suggests. The name is captured
        // by value because the handler runs after this method has returned.
        user.whenShown([this, name](const test::Shown&) { user.type("{Ctrl+A}" + name + "{Enter}"); });
    }
};

TEST_F(DataBrowser, ShowsASnapshotOfTheCurrentCursorUnderItsName) {
    execScript("PUBLIC otoolbar");
    // The old cursor is kept so that it can be compared with the one the alias names after
    // opening: same name, same three records, another object.
    const cursors::CursorPtr before = WorkAreas::current().get("roba");
    const auto browser = open();
    EXPECT_EQ(browser->caption(), "Pregled podataka   Br. zapisa=3");
    EXPECT_EQ(browser->ctable, "roba");
    const cursors::CursorPtr snapshot = WorkAreas::current().get("roba");
    EXPECT_NE(snapshot, before);
    EXPECT_EQ(snapshot->recordCount(), 3);
    EXPECT_EQ(browser->Jgrid1.grid().rowCount(), 3);
    // Columns count from 0 here, so 1 is the second field.
    EXPECT_EQ(browser->Jgrid1.grid().column(1).caption, "naziv");
    EXPECT_TRUE(browser->alwaysOnTop);
    EXPECT_EQ(browser->windowState(), Form::maximized);
    user.screenshot("databrowser", browser->widget());

    // What would change rows is off the toolbar; the moves, the filter, copy, export and exit stay.
    const QString shown[] = {"prvi", "nazad", "naprijed", "zadni", "trazi", "exportdata", "copy", "izlaz"};
    for (const char* hidden : {"novi", "izmjena", "brisi", "inportdata", "newreport", "_outputcomand"})
        EXPECT_FALSE(tool(*browser, hidden).isVisible()) << hidden;
    for (const QString& name : shown)
        EXPECT_TRUE(tool(*browser, name.toUtf8()).isVisible()) << name.toStdString();
    EXPECT_EQ(evaluate("otoolbar"), Value(browser->datatoolbar));
    user.screenshot("databrowser_toolbar", mainWindow().widget());

    user.click(tool(*browser, "zadni"));
    EXPECT_EQ(snapshot->recordNumber(), 3);
    user.click(tool(*browser, "nazad"));
    EXPECT_EQ(snapshot->recordNumber(), 2);
    // The grid counts positions from 0 and the cursor counts records from 1: record 2 is position
    // 1.
    EXPECT_EQ(browser->Jgrid1.grid().currentPosition(), 1);
    user.click(tool(*browser, "copy")); // the grid's copy of the selected rows
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains("Šećer"));

    // The browser has no keys of its own.
    user.type("{Ctrl+N}{Esc}");
    EXPECT_FALSE(browser->isReleased());
    EXPECT_EQ(browser->Jgrid1.grid().rowCount(), 3);
    user.click(tool(*browser, "izlaz"));
    EXPECT_TRUE(browser->isReleased());
    // Leaving the browser does not close the alias roba.
    EXPECT_TRUE(WorkAreas::current().find("roba"));

    execScript("otoolbar = .F.\nCREATE CURSOR prazno (a N(3))");
    // An empty file of this name is put in place before the second browser opens, and newreport,
    // hidden in the first, is then visible.
    writeFile("c:\\qd", "");
    const auto empty = open();
    EXPECT_EQ(empty->caption(), "Pregled podataka   Br. zapisa=0");
    EXPECT_TRUE(tool(*empty, "newreport").isVisible());
}

TEST_F(DataBrowser, UnderTheMainMenuTheCommandBarsMirrorItsOwnToolbar) {
    // A bare Custom object in oglmenu is enough for the browser to get its commandbar member,
    // whose MasterToolbar is the browser's own toolbar.
    execScript("PUBLIC oglmenu, otoolbar\noglmenu = CREATEOBJECT('Custom')");
    const auto browser = open();
    Object* mirror = browser->member("commandbar");
    ASSERT_TRUE(mirror);
    EXPECT_EQ(mirror->get("MasterToolbar"), browser->datatoolbar);
    EXPECT_EQ(evaluate("otoolbar"), browser->datatoolbar);
    EXPECT_FALSE(tool(*browser, "novi").isVisible());
}

// For the XML, Python prints the naziv of each child of the root that has one and so passes over
// other elements; strip drops the blanks that pad a C(20) field.
TEST_F(DataBrowser, ExportsInTheFormatOfTheExtensionInAnyCaseAndRefusesAnUnknownOne) {
    const auto browser = open();
    saveAs("izvoz.xml");
    user.click(tool(*browser, "exportdata"));
    // Read by a reader of our own making would prove little: Python's reads it.
    EXPECT_EQ(test::runPython(R"(
import sys, xml.etree.ElementTree as tree
rows = [row for row in tree.parse(sys.argv[1]).getroot() if row.find('naziv') is not None]
print([row.find('naziv').text.strip() for row in rows])
)",
                              {sandbox.path(exportFolder) + "izvoz.xml"}),
              "['Čokolada', 'Šećer', 'Žličnjaci']\n");

    // Two dialogs follow one click, first the one for the file name and then the refusal, so their
    // answers are queued in that order.
    saveAs("izvoz.abc");
    const test::Shown& refusal = user.answer("  Ok  ");
    user.click(tool(*browser, "exportdata"));
    EXPECT_EQ(refusal.text, "Pogrešan tip datoteke !");
    EXPECT_FALSE(fileExists(QString(exportFolder) + "izvoz.abc"));

    user.whenShown([&](const test::Shown&) { user.type("{Esc}"); });
    user.click(tool(*browser, "exportdata"));
    EXPECT_FALSE(browser->isReleased());
}

TEST_F(DataBrowser, TheReportBrowsersQueryButtonRunsItsCommandWithTheBrowserAtHand) {
    execScript("PUBLIC pcNaslov");
    // constructObject leaves the initialisation to the test, so that ctable and runprgcmd are set
    // before initialize() runs.
    const auto browser = std::dynamic_pointer_cast<reportbrowser>(constructObject("reportbrowser"));
    browser->ctable = "roba";
    // othisform is the browser while the command runs, so the variable ends up with the caption,
    // record count included.
    browser->runprgcmd = "pcNaslov = othisform.Caption";
    ASSERT_TRUE(browser->initialize());
    browser->Show();
    EXPECT_FALSE(browser->datatoolbar.isObject()); // no data toolbar
    user.click("Upit");
    EXPECT_EQ(evaluate("pcNaslov"), Value("Pregled podataka   Br. zapisa=3"));
    user.screenshot("reportbrowser", browser->widget());
    user.click("Izlaz");
    EXPECT_TRUE(browser->isReleased());

    const auto older = std::dynamic_pointer_cast<reportbrowser1>(createObject("reportbrowser1"));
    // Set after createObject has already initialised the form: the click on "Upit" uses the
    // command as it stands at that moment.
    older->runprgcmd = "pcNaslov = 'Upit obavljen'";
    older->Show();
    user.click("Upit");
    EXPECT_EQ(evaluate("pcNaslov"), Value("Upit obavljen"));
    user.click("Izlaz");
    EXPECT_TRUE(older->isReleased());
}

} // namespace
} // namespace kelo
