/*
 * Drives the older document, master and text-viewing screens with typed keys and clicks, and
 * checks what they show, what they write to the goods and when they release themselves. The goods
 * screens work on the cursor c1, and their tests run once on each back end. Steps for a window
 * that holds up its caller are registered with whenShown() first; the key or Show() that opens the
 * window then runs them, and the checks after it see the closed state. The text viewer needs no
 * back end and reads its file from the sandbox.
 */
#include "kelo_class/agrid/sgrid.h"
#include "kelo_class/crecordset/rtool.h"
#include "kelo_class/matform/addform.h"
#include "kelo_class/matform/matform_v1.h"
#include "kelo_class/matform/onetomany_v1.h"
#include "kelo_class/matform/txtview.h"
#include "kelo_class/zeb_base/controls.h"
#include "platform/core/array.h"
#include "platform/core/files.h"
#include "platform/cursors/cursor.h"
#include "platform/cursors/work_areas.h"
#include "platform/script/script.h"
#include "platform/ui/grid/column.h"
#include "platform/ui/main_window.h"
#include "tests/kelo_class/matform/goods_screen.h"

#include <QPlainTextEdit>

namespace kelo {
namespace {

using test::BackEnd;
using test::Shown;

/// The goods as an older document screen: the header grid on c1, code and name on the edit form.
class artikli_doc : public onetomany_v1 {
public:
    artikli_doc() { test::addGoodsFields(editForm()); }
};

class OlderScreensTest : public test::GoodsScreenTest {
protected:
    // Runs ahead of each test body, so the screens open with the main window already shown.
    OlderScreensTest() { mainWindow().Show(); }
    cursors::Cursor& c1() { return *cursors::cursorOf("c1"); }
    // Puts the back end before the name, so the two runs of one test keep separate pictures:
    // matform_v1 becomes local_matform_v1 or pg_matform_v1.
    void shot(const QString& name, Form& form) {
        user.screenshot(QString(onServer() ? "pg_" : "local_") + name, form.widget());
    }
};

TEST_P(OlderScreensTest, TheDocumentSetAddsThroughItsEditFormWhileBothRecordBarsWait) {
    const auto set = construct<artikli_doc>();
    // The first argument is false where the lookup test passes its caller, so here the set works
    // as a document to edit. Order and filter stay empty.
    ASSERT_TRUE(set->initialize({false, "c1", "", ""}));
    set->Show();
    user.settle();
    Form& doc = set->listForm();
    EXPECT_EQ(doc.objectPath().section('.', -1).toLower(), "docform");
    EXPECT_EQ(doc.caption(), "Dokument");
    EXPECT_EQ(set->editForm().objectPath().section('.', -1).toLower(), "addedit");
    // The header bar offers no delete, print or copy; the lines bar no filter.
    const auto shows = [](rtool& bar, const char* button) {
        return dynamic_cast<Control&>(*bar.member(button)).widget()->isVisible();
    };
    EXPECT_FALSE(shows(set->headerBar(), "delete"));
    EXPECT_FALSE(shows(set->headerBar(), "copy"));
    EXPECT_TRUE(shows(set->headerBar(), "trazi"));
    EXPECT_FALSE(shows(set->linesBar(), "trazi"));
    EXPECT_TRUE(shows(set->linesBar(), "delete"));
    shot("onetomany_docform", doc);

    set->listGrid().SetFocus();
    // Registered before Ctrl+N is typed, because the edit form opens and closes within that
    // keystroke: when type() returns, the record is already saved.
    user.whenShown([&](const Shown& shown) {
        EXPECT_EQ(shown.title, "Upis - Izmjena ");
        const auto enabled = [](rtool& bar) {
            return dynamic_cast<Control&>(*bar.member("add")).isEnabled();
        };
        // Both bars wait while a record is being edited, so no second add can be started from them
        // over the first.
        EXPECT_FALSE(enabled(set->headerBar()));
        EXPECT_FALSE(enabled(set->linesBar()));
        shot("onetomany_addedit", set->editForm());
        user.type("C3{Tab}Kava");
        user.click("Snimi");
    });
    user.type("{Ctrl+N}");
    EXPECT_TRUE(dynamic_cast<Control&>(*set->headerBar().member("add")).isEnabled());
    EXPECT_EQ(rowsOf("sifra, naziv"), "A1|Šećer\nB2|Čaj\nC3|Kava");
    user.type("{Esc}");
    EXPECT_TRUE(set->isReleased());
}

// The filter compares by the beginning of the text: naziv = 'Č' keeps Čaj (B2) and Čokolada (C3)
// and drops Šećer (A1). By naziv B2 comes first, so the set opens on it.
TEST_P(OlderScreensTest, AsALookupTheDocumentSetShowsTheTableFilteredAndEnterHandsTheHeaderRowBack) {
    cursors::WorkAreas::current().select("c1");
    c1().appendBlank();
    c1().setValue(c1().field("sifra"), "C3");
    c1().setValue(c1().field("naziv"), "Čokolada");
    c1().update(true, true);
    execScript("SELECT c1\nINDEX ON naziv TAG naziv");
    const ObjectPtr caller = constructObject("custom");
    caller->AddProperty("returnarray", Value(Array::make(1)));
    // Selects an unused area, so the set has to find c1 by the alias it is given and not by what
    // happens to be selected.
    cursors::WorkAreas::current().select(0);
    const auto set = construct<artikli_doc>();
    set->listGrid().cInitGridString = "c1.sifra#Šifra#60;c1.naziv#Naziv#150";
    ASSERT_TRUE(set->initialize({Value(caller), "c1", "naziv", "naziv = 'Č'"}));
    set->Show();
    user.settle();
    shot("onetomany_lookup", set->listForm());
    EXPECT_EQ(c1().order(), "NAZIV");
    const auto code = [this] { return c1().value(c1().field("sifra")).text().trimmed(); };
    EXPECT_EQ(code(), "B2");
    set->listGrid().SetFocus();
    // The first move only clears the guard; the next by Enter closes the set on the row it leaves.
    user.type("{Down}");
    EXPECT_EQ(code(), "C3");
    EXPECT_FALSE(set->isReleased());
    user.type("{Enter}");
    EXPECT_TRUE(set->isReleased());
    // The caller's one-element array comes back with two columns, a field name and its value. The
    // ASSERT on the columns guards the at() calls below it.
    Array& returned = *caller->get("returnarray").array();
    ASSERT_EQ(returned.columns(), 2);
    EXPECT_EQ(returned.at(2, 1), Value("SIFRA"));
    EXPECT_EQ(returned.at(2, 2).text().trimmed(), "C3");
}

TEST_P(OlderScreensTest, TheOlderMasterScreenBuildsItsListGridOnItsCursor) {
    const auto screen = construct<matform_v1>();
    screen->ctable = "c1";
    screen->listGrid().cRecordSource = "c1";
    screen->listGrid().Move(0, 0, 480, 200);
    screen->Move(0, 0, 480, 200);
    ASSERT_TRUE(screen->initialize());
    EXPECT_TRUE(screen->dataenvironmentca);
    EXPECT_EQ(screen->mainGrid(), &screen->listGrid());
    // Show() returns after the screen has closed, so the checks of the open screen run from here.
    // The goods A1 and B2 make two rows, hence row 2 after Ctrl+End.
    user.whenShown([&](const Shown&) {
        shot("matform_v1", *screen);
        EXPECT_EQ(screen->listGrid().recordSource().toUpper(), "C1");
        // This test sets no column string, yet the grid has to end up with more than one column.
        EXPECT_GT(screen->listGrid().columnCount(), 1);
        user.type("{Ctrl+End}");
        EXPECT_EQ(c1().value(c1().field("sifra")).text().trimmed(), "B2");
        EXPECT_EQ(screen->listGrid().activeRow(), 2);
        user.type("{Esc}");
    });
    screen->Show();
    EXPECT_TRUE(screen->isReleased());
}

TEST_P(OlderScreensTest, OlderScreensSearchWithTheOlderCellAndCurrentOnesWithTheCurrentInEitherLibraryOrder) {
    const QString columns = "c1.sifra#Šifra#60;c1.naziv#Naziv#150";
    // Two classes called ingrid live in different namespaces, so the qualified name of the cell in
    // the second column tells which of them was built.
    const auto cellOf = [](sgrid& grid) {
        return QString(grid.columns()[1]->member("Text1")->metaObject()->className());
    };
    // A search by the bare class name would take ingrid from whichever library is listed first.
    // Running both orders shows that neither kind of screen depends on that.
    for (const char* order : {"matform, ingrid", "ingrid, matform"}) {
        execScript(QString("SET CLASSLIB TO %1").arg(order));
        // Neither the set nor the document is told a cursor name here, so c1 is selected before
        // they are built.
        cursors::WorkAreas::current().select("c1");
        const auto set = construct<matformset>();
        set->listGrid().cInitGridString = columns;
        ASSERT_TRUE(set->initialize());
        const auto document = construct<onetomany_v1>();
        document->listGrid().cInitGridString = columns;
        ASSERT_TRUE(document->initialize());
        // The column string above went to the list grid alone, so the lines grid gets its columns
        // by a call of its own.
        document->linesGrid().gridini("c1", columns);
        const auto older = construct<matform_v1>();
        older->ctable = "c1";
        older->listGrid().cRecordSource = "c1";
        older->listGrid().cInitGridString = columns;
        ASSERT_TRUE(older->initialize());
        const auto current = construct<sgrid>();
        current->gridini("c1", columns);
        for (sgrid* grid :
             {&set->listGrid(), &document->listGrid(), &document->linesGrid(), &older->listGrid()})
            EXPECT_EQ(cellOf(*grid), "kelo::older::ingrid")
                << order << " " << grid->objectPath().toStdString();
        EXPECT_EQ(cellOf(*current), "kelo::ingrid::ingrid") << order;
        older->Release();
    }
    // Empties the library list, so the last order tried is not left behind.
    execScript("SET CLASSLIB TO");
}

const auto backEnds = testing::Values(BackEnd::Local, BackEnd::Postgres);
// Gives each run a readable suffix in place of its index. The names must differ, as googletest
// refuses duplicates.
const auto backEndName = [](const auto& info) { return info.param == BackEnd::Local ? "Local" : "Postgres"; };
INSTANTIATE_TEST_SUITE_P(BothBackEnds, OlderScreensTest, backEnds, backEndName);

class TextViewer : public test::ScreenTest {};

TEST_F(TextViewer, ShowsTheWholeFileReadOnlyInAFixedFontAndNothingForAMissingOne) {
    const QString file = sandbox.path("izvod.txt");
    // The double blank before the amount and the letters outside ASCII must come through
    // unchanged, while the CRLF line ends read back from QPlainTextEdit as single line feeds.
    const QString text = "Izvod br. 7\r\nUplata  1.234,56 kn\r\nŠifra: ČĆŽ";
    writeFile(file, text.toUtf8());
    const auto viewer = construct<txtview>();
    viewer->ctxtfile = file;
    ASSERT_TRUE(viewer->initialize());
    user.whenShown([&](const Shown& shown) {
        user.screenshot("txtview", viewer->widget());
        EXPECT_EQ(shown.title, "Pregled datoteke ");
        EXPECT_EQ(viewer->windowState(), Form::maximized);
        QPlainTextEdit& edit = viewer->editBox().edit();
        EXPECT_EQ(edit.toPlainText(), "Izvod br. 7\nUplata  1.234,56 kn\nŠifra: ČĆŽ");
        EXPECT_TRUE(edit.isReadOnly());
        EXPECT_EQ(viewer->editBox().fontName(), "Courier New");
        EXPECT_EQ(viewer->editBox().fontSize(), 8);
        user.click("Izlaz");
    });
    viewer->Show();
    EXPECT_TRUE(viewer->isReleased());

    // A missing file is no failure: initialize() still succeeds and the box is simply empty. The
    // viewer is not shown for this check.
    const auto empty = construct<txtview>();
    empty->ctxtfile = sandbox.path("nema.txt");
    ASSERT_TRUE(empty->initialize());
    EXPECT_TRUE(empty->editBox().edit().toPlainText().isEmpty());
}

} // namespace
} // namespace kelo
