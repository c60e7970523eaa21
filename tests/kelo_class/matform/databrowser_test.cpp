#include "kelo_class/matform/databrowser.h"
#include "platform/core/files.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/expression.h"
#include "platform/script/script.h"
#include "tests/support/screen_driver.h"

#include <QComboBox>
#include <QLineEdit>

namespace kelo {
namespace {

using cursors::WorkAreas;

constexpr auto exportFolder = "drives/c/Kelo_tmp/Izvoz_podataka/";

class DataBrowser : public test::ScreenTest {
protected:
    DataBrowser() {
        execScript(R"(
            CREATE CURSOR roba (sifra C(6), naziv C(20), cijena N(10,2))
            INSERT INTO roba VALUES ("001", "Čokolada", 12.5)
            INSERT INTO roba VALUES ("002", "Šećer", 1.99)
            INSERT INTO roba VALUES ("003", "Žličnjaci", 7))");
    }

    std::shared_ptr<databrowser> open() {
        auto browser = std::dynamic_pointer_cast<databrowser>(createObject("databrowser"));
        browser->Show();
        user.settle();
        return browser;
    }

    /// Types the file's name into the save dialog.
    void saveAs(const QString& name) {
        user.whenShown([this, name](const test::Shown&) { user.type("{Ctrl+A}" + name + "{Enter}"); });
    }
};

TEST_F(DataBrowser, ShowsASnapshotOfTheCurrentCursorUnderItsName) {
    const cursors::CursorPtr before = WorkAreas::current().get("roba");
    const auto browser = open();
    EXPECT_EQ(browser->caption(), "Pregled podataka   Br. zapisa=3");
    EXPECT_EQ(browser->ctable, "roba");
    const cursors::CursorPtr snapshot = WorkAreas::current().get("roba");
    EXPECT_NE(snapshot, before);
    EXPECT_EQ(snapshot->recordCount(), 3);
    EXPECT_EQ(browser->Jgrid1.grid().rowCount(), 3);
    EXPECT_EQ(browser->Jgrid1.grid().column(1).caption, "naziv");
    EXPECT_TRUE(browser->alwaysOnTop);
    EXPECT_EQ(browser->windowState(), Form::maximized);
    user.screenshot("databrowser", browser->widget());

    user.click("Zadnji");
    EXPECT_EQ(snapshot->recordNumber(), 3);
    user.click("Prethodni");
    EXPECT_EQ(snapshot->recordNumber(), 2);
    EXPECT_EQ(browser->Jgrid1.grid().currentPosition(), 1);
    EXPECT_FALSE(browser->member("cmdnoviizvjestaj"));

    // The browser has no keys of its own.
    user.type("{Ctrl+N}{Esc}");
    EXPECT_FALSE(browser->isReleased());
    EXPECT_EQ(browser->Jgrid1.grid().rowCount(), 3);
    user.click("Izlaz");
    EXPECT_TRUE(browser->isReleased());
    EXPECT_TRUE(WorkAreas::current().find("roba"));

    execScript("CREATE CURSOR prazno (a N(3))");
    writeFile("c:\\qd", "");
    const auto empty = open();
    EXPECT_EQ(empty->caption(), "Pregled podataka   Br. zapisa=0");
    EXPECT_TRUE(empty->member("cmdnoviizvjestaj"));
}

TEST_F(DataBrowser, ExportsInTheFormatOfTheExtensionInAnyCaseAndRefusesAnUnknownOne) {
    const auto browser = open();
    saveAs("izvoz.xml");
    user.click("Izvoz");
    // Read by a reader of our own making would prove little: Python's reads it.
    EXPECT_EQ(test::runPython(R"(
import sys, xml.etree.ElementTree as tree
rows = [row for row in tree.parse(sys.argv[1]).getroot() if row.find('naziv') is not None]
print([row.find('naziv').text.strip() for row in rows])
)",
                              {sandbox.path(exportFolder) + "izvoz.xml"}),
              "['Čokolada', 'Šećer', 'Žličnjaci']\n");

    saveAs("izvoz.abc");
    const test::Shown& refusal = user.answer("  Ok  ");
    user.click("Izvoz");
    EXPECT_EQ(refusal.text, "Pogrešan tip datoteke !");
    EXPECT_FALSE(fileExists(QString(exportFolder) + "izvoz.abc"));

    user.whenShown([&](const test::Shown&) { user.type("{Esc}"); });
    user.click("Izvoz");
    EXPECT_FALSE(browser->isReleased());
}

TEST_F(DataBrowser, TheReportBrowsersQueryButtonRunsItsCommandWithTheBrowserAtHand) {
    execScript("PUBLIC pcNaslov");
    const auto browser = std::dynamic_pointer_cast<reportbrowser>(constructObject("reportbrowser"));
    browser->ctable = "roba";
    browser->runprgcmd = "pcNaslov = othisform.Caption";
    ASSERT_TRUE(browser->initialize());
    browser->Show();
    EXPECT_FALSE(browser->member("cmdizvoz")); // no data bar
    user.click("Upit");
    EXPECT_EQ(evaluate("pcNaslov"), Value("Pregled podataka   Br. zapisa=3"));
    user.screenshot("reportbrowser", browser->widget());
    user.click("Izlaz");
    EXPECT_TRUE(browser->isReleased());

    const auto older = std::dynamic_pointer_cast<reportbrowser1>(createObject("reportbrowser1"));
    older->runprgcmd = "pcNaslov = 'Upit obavljen'";
    older->Show();
    user.click("Upit");
    EXPECT_EQ(evaluate("pcNaslov"), Value("Upit obavljen"));
    user.click("Izlaz");
    EXPECT_TRUE(older->isReleased());
}

} // namespace
} // namespace kelo
