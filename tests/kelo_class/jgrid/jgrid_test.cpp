/*
 * Drives the jgrid wrapper through its buttons, menus and dialogs over 300 in-memory rows, and
 * checks the set-up string, selection, printing, saved layout and search. The fixture opens the
 * rows once as promet; open() then builds a form, hands that cursor to the wrapper and runs Init.
 * Answers to a menu or dialog are registered before the click that brings it up, and the Shown
 * references they return are read after that click.
 */
#include "kelo_class/jgrid/jgrid.h"
#include "kelo_class/jgrid/jpreview.h"
#include "kelo_class/zeb_base/zebform.h"
#include "platform/core/code_page.h"
#include "platform/core/files.h"
#include "platform/cursors/work_areas.h"
#include "platform/script/script.h"
#include "platform/ui/grid/grid.h"
#include "platform/ui/report/printing.h"
#include "procs/kelofunc/user_folder.h"
#include "procs/kelofunc/version_block.h"
#include "tests/support/screen_driver.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QRegularExpression>
#include <QTableView>

namespace kelo {
namespace {

using data_grid::Aggregate;
using tables::FieldType;
using tables::Table;

// In code page 1250 Š comes before Ž, Ć, Č and Đ, so grouping puts Šibenik first although its rows
// are stored third.
const QStringList warehouses{"Čakovec", "Đakovo", "Šibenik", "Žminj", "Ćunski"};

class DataGridWrapper : public test::ScreenTest {
protected:
    DataGridWrapper() {
        // The internal name becomes the first part of the layout file's name,
        // ROBNO_frmpromet.Jgrid1.ogrid, so it is set before the wrapper is made.
        setVersionBlock({.internalName = "ROBNO"});
        variables().declarePublic("aaplikacija") = versionBlockTexts();
        // 300 movements, 60 to a warehouse: movement n has the quantity n and the amount n + 0.5.
        const tables::TablePtr rows =
            Table::inMemory({{.name = "skladiste", .width = 20},
                             {.name = "rbr", .type = FieldType::Numeric, .width = 5},
                             {.name = "kolicina", .type = FieldType::Numeric, .width = 8},
                             {.name = "iznos", .type = FieldType::Numeric, .width = 12, .decimals = 2}});
        // Integer division cuts the rows into blocks: n = 60 gives warehouse 0 and n = 61 gives
        // warehouse 1. Movement n stands at position n - 1 in stored order.
        for (int n = 1; n <= 300; ++n)
            rows->append({{0, warehouses[(n - 1) / 60]}, {1, n}, {2, n}, {3, Decimal(n) + 0.5_d}});
        cursors::WorkAreas::current().open(rows, "promet");
        open();
    }

    // Can be called again after the form is released, and then replaces both form and wrapper. The
    // wrapper pointer refers to a control of the form, so grid(), column() and button() need a
    // form that is still open.
    void open() {
        form = create<zebform>();
        form->setName("frmpromet");
        wrapper = &form->add<jgrid>("Jgrid1");
        (new QVBoxLayout(form->surface()))->addWidget(wrapper->widget());
        form->widget()->resize(800, 600);
        form->Show();
        // The cursor is handed over before Init, after which the tests find one column for each of
        // its four fields.
        wrapper->cursortorecordset("promet");
        wrapper->Init();
        user.settle();
    }

    data_grid::DataGrid& grid() { return wrapper->grid(); }
    // Returns a reference into the grid, so a test can change a column's settings through it as
    // well as read them.
    data_grid::GridColumn& column(const char* key) { return grid().column(grid().findColumn(key)); }
    // The cast to a reference throws std::bad_cast when the member of that name is not a Control.
    Control& button(const char* name) { return dynamic_cast<Control&>(*wrapper->member(name)); }

    /// The pages as the PDF reader reads them, with runs of blanks made one.
    QStringList printedPages(const QString& file) {
        // pdftotext ends a page with a form feed, so the split leaves an empty piece after the
        // last page; two pages give three pieces. That piece is dropped to keep the page count
        // right.
        QStringList pages = test::runProgram("pdftotext", {"-layout", file, "-"}).split(u'\f');
        if (!pages.isEmpty() && pages.back().trimmed().isEmpty())
            pages.removeLast();
        for (QString& page : pages)
            page = page.split(u'\n', Qt::SkipEmptyParts)
                       .replaceInStrings(QRegularExpression(" +"), " ")
                       .join(u'\n');
        return pages;
    }

    std::shared_ptr<zebform> form;
    jgrid* wrapper = nullptr;
};

TEST_F(DataGridWrapper, InitAppliesTheSetUpToTheColumnsItNamesAndHidesTheOtherKeyedOnes) {
    EXPECT_EQ(grid().columnCount(), 4);
    EXPECT_TRUE(column("iznos").visible);

    // Set beforehand so that the blank aggregate in the iznos row of the string has something to
    // keep.
    column("iznos").aggregate = Aggregate::Highest;
    // A row runs visible, key, caption, width, aggregate, total prefix and format, with # between
    // the parts and ; at the end. The key matches without regard to case, and blanks around the
    // prefix are cut. The last row names a column that does not exist and adds none.
    wrapper->jgridinitstring = ".T.#Skladiste#Skladište#150#1#  Broj: #Standard;\r\n"
                               ".t.#rbr#Rbr#40#;"
                               ".T.#kolicina##60#2#Uk#Fixed;"
                               ".T.#iznos#Iznos#90# #Ukupno #Currency ;"
                               ".T.#nepostoji#X#10#2# # ;";
    wrapper->Init();
    // The second Init must not add another sort column: four fields and one jsortkeycol still make
    // 5.
    wrapper->Init();
    ASSERT_EQ(grid().columnCount(), 5);
    EXPECT_EQ(grid().column(4).key, "jsortkeycol");
    EXPECT_EQ(grid().column(4).caption, "¤");
    const data_grid::GridColumn& warehouse = column("skladiste");
    EXPECT_EQ(warehouse.caption, "Skladište");
    EXPECT_EQ(warehouse.width, 150);
    EXPECT_EQ(warehouse.aggregate, Aggregate::Count);
    EXPECT_EQ(warehouse.totalPrefix, "Broj:");
    EXPECT_EQ(warehouse.format, "Standard");
    EXPECT_FALSE(column("rbr").visible); // ".t." is not ".T."
    // The empty caption lets the width take its place, and so on.
    EXPECT_EQ(column("kolicina").caption, "60");
    // The shift goes on to the end of the row: 2 becomes the width, Uk lands on the aggregate,
    // where it gives None, and Fixed becomes the prefix.
    EXPECT_EQ(column("kolicina").width, 2);
    EXPECT_EQ(column("kolicina").aggregate, Aggregate::None);
    EXPECT_EQ(column("kolicina").totalPrefix, "Fixed");
    // A blank aggregate keeps the one the column had.
    EXPECT_EQ(column("iznos").aggregate, Aggregate::Highest);
    EXPECT_EQ(column("iznos").totalFormat, "Currency");
    EXPECT_EQ(wrapper->genjgridcode().section(u'\r', 0, 0),
              ".T.#skladiste#Skladište#150#1#Broj: #Standard ;");

    // A text is looked up as a key and gives the position counted from 1, while a number gives the
    // key at that position. An unknown key, or 9 with five columns, gives null.
    EXPECT_EQ(wrapper->getkeyorindex("SKLADISTE"), Value(1));
    EXPECT_EQ(wrapper->getkeyorindex(2), Value("rbr"));
    EXPECT_TRUE(wrapper->getkeyorindex("nema").isNull());
    EXPECT_TRUE(wrapper->getkeyorindex(9).isNull());
}

TEST_F(DataGridWrapper, SelectedKeyQuotesTextsDropsRepeatsAndNullsAndTheWholeLastSeparator) {
    const tables::TablePtr codes = Table::inMemory({{.name = "sifra", .width = 4, .nullable = true}});
    // The repeats are placed on purpose around other values: the second A follows an A directly,
    // the third comes after B and a null.
    for (const Value& code : {Value("A"), Value("A"), Value("B"), Value::null(), Value("A"), Value("x\"y")})
        codes->append({{0, code}});
    cursors::WorkAreas::current().open(codes, "sifre");
    wrapper->cursortorecordset("sifre");
    wrapper->Init();
    EXPECT_EQ(wrapper->selectedkey("sifra"), "");
    // An unknown field raises error 11, whereas a known field with no rows selected gives an empty
    // text.
    EXPECT_EQ(test::errorOf([&] { wrapper->selectedkey("nema"); }).number, 11);

    user.answer("Označi sve");
    user.click(*grid().viewport(), grid().visualRect(grid().model().index(2, 0)).center(), Qt::RightButton);
    EXPECT_EQ(grid().selectedPositions().size(), 6u);
    // Only a repeat of the key just before is dropped, so A comes back after B, and the null adds
    // nothing. Values keep the field's width of 4, and a quote inside is doubled: x"y becomes
    // "x""y ".
    EXPECT_EQ(wrapper->selectedkey("SIFRA"), R"("A   ";"B   ";"A   ";"x""y ")");
    EXPECT_EQ(wrapper->selectedkey("sifra", ", "), R"("A   ", "B   ", "A   ", "x""y ")");

    user.answer("Kopiraj u Clipboard");
    user.click(*grid().viewport(), grid().visualRect(grid().model().index(2, 0)).center(), Qt::RightButton);
    // The clipboard text differs from selectedkey: a header line comes first, values are trimmed
    // and unquoted, repeats stay, and the null becomes an empty line.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "sifra\r\nA\r\nA\r\nB\r\n\r\nA\r\nx\"y\r\n");
}

TEST_F(DataGridWrapper, TheMenuOffersTheGridCodeOnlyWithTheDevelopersMarker) {
    QWidget& rows = *grid().viewport();
    const test::Shown& plain = user.answerByKeys("{Esc}");
    user.click(rows, rows.rect().center(), Qt::RightButton);
    EXPECT_EQ(plain.buttons, (QStringList{"Označi sve", "Kopiraj u Clipboard", "-", "Traži", "Ispis",
                                          "Ispis samo označeno ...", "-", "Svojstva"}));

    // The file's presence is enough, as it is written empty. The menu then has 9 entries instead
    // of 8, separators counted.
    writeFile("c:\\qdgrid.txt", "");
    const test::Shown& marked = user.answer("Genereira kod za grid");
    user.click(rows, rows.rect().center(), Qt::RightButton);
    EXPECT_EQ(marked.buttons.size(), 9);
    // The code is written in code page 1250, so the bytes are converted before they are compared
    // with the text.
    EXPECT_EQ(from1250(readFile("C:\\GSG.TXT")), wrapper->genjgridcode());
    EXPECT_TRUE(from1250(readFile("C:\\GSG.TXT")).startsWith(".T.#skladiste#skladiste#176#0# # ;\r.T.#rbr#"));
}

TEST_F(DataGridWrapper, ThePropertiesDialogWritesTheSetUpBackOnlyWhenSaved) {
    wrapper->chederstringc = "Promet";
    const QString before = wrapper->genjgridcode();
    // The step runs once the dialog is up, so it has to be registered before the button is
    // clicked. It types a change and then cancels, after which the set-up string, the header and
    // the generated code must be as before.
    user.whenShown([&](const test::Shown& shown) {
        EXPECT_EQ(shown.title, "Svojstva");
        user.screenshot("jgrid_properties");
        user.click("Parametri");
        user.type("{Tab}Izmijenjeno");
        user.click("Odustajem");
    });
    user.click(button("cmdsvojstva"));
    EXPECT_EQ(wrapper->jgridinitstring, "");
    EXPECT_EQ(wrapper->chederstringc, "Promet");
    EXPECT_EQ(wrapper->genjgridcode(), before);

    // Unchanged but saved: no aggregate is 0 again, prefix and format at their full widths.
    user.whenShown([&](const test::Shown&) { user.click("Spremi"); });
    user.click(button("cmdsvojstva"));
    const QString blank50(50, u' ');
    const QString blank30(30, u' ');
    EXPECT_EQ(wrapper->jgridinitstring.section(u'\r', 0, 0),
              QString(".T.#skladiste#skladiste#176#0#%1#%2;").arg(blank50, blank30));
    // One carriage return for each of the four columns.
    EXPECT_EQ(wrapper->jgridinitstring.count(u'\r'), 4);

    // The fourth row, iznos: "Sum", a caption, a prefix and a format, and the page texts.
    user.whenShown([&](const test::Shown& shown) {
        auto& list = dynamic_cast<Grid&>(*evaluate("THIS.pgf.Page1.lista", *shown.form).object());
        QTableView& names = list.viewOf(4);
        user.click(*names.viewport(), names.visualRect(names.model()->index(0, 3)).center());
        // Three steps down from the first row reach the fourth, iznos. Its key is padded to 30
        // characters in the dialog's cursor, 5 letters and 25 blanks.
        user.type("{Down}{Down}{Down}");
        EXPECT_EQ(evaluate("cgridsett.ckey"), Value("iznos" + QString(25, u' ')));
        // The visibility is changed in the list itself: the second row, rbr, is hidden.
        QTableView& shows = list.viewOf(1);
        user.click(*shows.viewport(), shows.visualRect(shows.model()->index(1, 0)).center());
        EXPECT_FALSE(evaluate("cgridsett.lvisible").isTrue());
        // Back to iznos, because the controls beside the list edit the row that is current, and
        // the click on rbr has moved it.
        user.click(*names.viewport(), names.visualRect(names.model()->index(3, 3)).center());
        user.click("Sum");
        user.click(dynamic_cast<Control&>(*evaluate("THIS.pgf.Page1.txtcaption", *shown.form).object()));
        // Home and Shift+End select the old caption, so the typing replaces it, and Tab leaves the
        // field.
        user.type("{Home}{Shift+End}Iznos €{Tab}");
        user.click(dynamic_cast<Control&>(*evaluate("THIS.pgf.Page1.txtprefix", *shown.form).object()));
        user.type("Ukupno:{Tab}");
        user.screenshot("jgrid_properties_edited");
        user.click("Parametri");
        user.click(dynamic_cast<Control&>(*evaluate("THIS.pgf.Page2.edt3", *shown.form).object()));
        user.type("Desno");
        user.click("Spremi");
    });
    user.click(button("cmdsvojstva"));
    EXPECT_FALSE(column("rbr").visible);
    EXPECT_EQ(column("iznos").aggregate, Aggregate::Sum);
    EXPECT_EQ(column("iznos").caption, "Iznos €");
    EXPECT_EQ(column("iznos").totalPrefix, "Ukupno:");
    EXPECT_EQ(wrapper->chederstringr, "Desno");
    EXPECT_EQ(wrapper->chederstringc, "Promet");
    // The aggregate 2 stands for Sum. The prefix is padded to 50, so "Ukupno:" with its 7
    // characters is followed by 43 blanks, and the empty format is 30 blanks.
    EXPECT_TRUE(wrapper->jgridinitstring.contains(
        QString(".T.#iznos#Iznos €#112#2#Ukupno:%1#%2;").arg(QString(43, u' '), blank30)));
}

TEST_F(DataGridWrapper, PrintsGroupsWithTotalsAndNumberedPages) {
    column("iznos").aggregate = Aggregate::Sum;
    column("iznos").totalPrefix = "Ukupno ";
    column("iznos").totalFormat = "Standard";
    // The settings above were written straight into the column, so the grid is told to take them
    // up before it groups and prints.
    grid().applyColumns();
    grid().groupBy({"skladiste"});
    const QModelIndex firstGroup = grid().model().index(0, 0);
    user.click(button("cmdcollapse"));
    EXPECT_FALSE(grid().isExpanded(firstGroup));
    user.click(button("cmdexpand"));
    EXPECT_TRUE(grid().isExpanded(firstGroup));
    wrapper->chederstringc = "Promet po skladištima: čćžšđ ČĆŽŠĐ";
    // The part between << and >> is evaluated as an expression, and the printed header reads
    // "Skladište 5".
    wrapper->chederstringl = "Skladište <<2 + 3>>";
    wrapper->cfooterstringc = "Interno";

    // Printing goes to a file in the sandbox, which the checks below read back.
    report::currentPrinter().outputFile = sandbox.path("promet.pdf");
    user.whenShown([&](const test::Shown& shown) {
        auto& preview = dynamic_cast<jpreviewform&>(*shown.form);
        EXPECT_EQ(preview.preview().gprew().pageCount(), 7);
        user.screenshot("jgrid_preview");
        user.click("Ispis");
        user.click("Zatvori");
    });
    user.click(button("cmdprint"));
    const QStringList pages = printedPages(sandbox.path("promet.pdf"));
    ASSERT_EQ(pages.size(), 7);
    for (int page = 0; page < 7; ++page) {
        EXPECT_TRUE(pages[page].contains("Skladište 5 Promet po skladištima: čćžšđ ČĆŽŠĐ")) << page;
        // The dot does not match a line break, so the footer text and the page number must share a
        // line, and $ demands that the number ends the page's text.
        EXPECT_TRUE(
            pages[page].contains(QRegularExpression(QString("Interno .*Str. %1 od 7$").arg(page + 1))))
            << pages[page].toStdString();
        EXPECT_TRUE(pages[page].contains("Datum ")) << page;
    }
    // Šibenik has movements 121 to 180: 9030 in quantities and 9030 + 30 in amounts.
    const QString all = pages.join(u'\n');
    EXPECT_TRUE(all.contains("skladiste: Šibenik (60)"));
    EXPECT_TRUE(all.contains("Ukupno 9.060,00"));
    // All 300: 45150 + 150.
    EXPECT_TRUE(all.contains("Ukupno 45.300,00"));

    const QString picture = sandbox.path("stranica");
    // Renders page 3 alone. pdftoppm adds the page number to the name, padded to the digits of the
    // page count, so "-3.png" holds while there are fewer than ten pages.
    test::runProgram("pdftoppm",
                     {"-f", "3", "-l", "3", "-r", "50", "-png", sandbox.path("promet.pdf"), picture});
    QImage page(picture + "-3.png");
    ASSERT_FALSE(page.isNull());
    // An A4 page upright has the ratio 297 / 210, about 1.414. The tolerance takes in the rounding
    // to whole pixels at 50 dots per inch.
    EXPECT_NEAR(double(page.height()) / page.width(), 297.0 / 210, 0.01);
    int dark = 0;
    // Counts the pixels darker than middle grey, which tells a page with drawn text from an empty
    // one.
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            dark += qGray(page.pixel(x, y)) < 128 ? 1 : 0;
    EXPECT_GT(dark, 1000);
    if (const QString shots = qEnvironmentVariable("KELO_SCREENSHOTS"); !shots.isEmpty())
        page.save(shots + "/jgrid_page_3.png");

    // The selected rows only, under their group, with their own total. The groups come in the order of the
    // code page, so Šibenik is first.
    grid().moveTo(0);
    // Positions 0 and 1 are now selected, the movements 121 and 122 of Šibenik. Their amounts
    // 121.5 and 122.5 make the total of 244.
    grid().selectPosition(1);
    user.whenShown([&](const test::Shown&) {
        user.click("Ispis");
        user.click("Zatvori");
    });
    // The right button prints the selected rows, where the left one printed the whole grid. The
    // output file is the same, so its one page replaces the seven.
    user.rightClick(button("cmdprint"));
    const QStringList selected = printedPages(sandbox.path("promet.pdf"));
    ASSERT_EQ(selected.size(), 1);
    EXPECT_TRUE(selected[0].contains("Str. 1 od 1"));
    EXPECT_TRUE(selected[0].contains("skladiste: Šibenik (2)"));
    EXPECT_TRUE(selected[0].contains("Ukupno 244,00")) << selected[0].toStdString();
}

TEST_F(DataGridWrapper, TheLayoutIsSavedWhenTheWrapperGoesAndRestoredOnRequest) {
    const QString file = wrapper->layoutfname;
    EXPECT_EQ(file, GetUserAAplicationPath() + "ROBNO_frmpromet.Jgrid1.ogrid");
    EXPECT_EQ(wrapper->prlayoutfname, file + "_PR");
    // A file left from before would hide a failure to save, so it is removed first.
    removeFile(file);
    grid().setColumnWidth(grid().findColumn("iznos"), 222);
    grid().groupBy({"skladiste"});
    form->Release();
    ASSERT_TRUE(fileExists(file));

    open();
    // Opening the form does not bring the layout back: the width is the default 112 until
    // restoresetting() is called, and 222 after it.
    EXPECT_EQ(column("iznos").width, 112);
    wrapper->restoresetting();
    EXPECT_EQ(column("iznos").width, 222);
    EXPECT_EQ(grid().grouping(), QStringList{"skladiste"});

    form->Release();
    // Written after Release, because the release saves the layout and would overwrite the broken
    // text. Restoring from such a file must leave the default width and no grouping.
    writeFile(file, "{ pokvareno");
    open();
    wrapper->restoresetting();
    EXPECT_EQ(column("iznos").width, 112);
    EXPECT_TRUE(grid().grouping().isEmpty());

    // The reset answered "Ne" keeps the file, yet the form closes and saves nothing.
    const test::Shown& question = user.answer("Ne");
    user.click(button("cmdreset"));
    EXPECT_EQ(question.text, "Obrisati datoteku " + file);
    EXPECT_TRUE(form->isReleased());
    EXPECT_EQ(readFile(file), "{ pokvareno");
}

TEST_F(DataGridWrapper, FindAsksForAValueAndGoesToTheNextRowThatHoldsIt) {
    grid().moveTo(0);
    // The typed "šib" replaces whatever the box offers and finds "Šibenik", so neither case nor
    // the rest of the value counts. The first such row is movement 121, at position 120.
    user.answerByKeys("{Home}{Shift+End}šib{Enter}");
    user.click(button("cmdtrazi"));
    EXPECT_EQ(grid().currentPosition(), 120);

    user.answerByKeys("{Home}{Shift+End}Osijek{Enter}");
    // Two answers are waiting, the first for the input box and the second for the message that
    // nothing was found. The current row stays where it was.
    const test::Shown& box = user.answerByKeys("{Enter}");
    user.click(button("cmdtrazi"));
    EXPECT_EQ(box.text, " Traženi podatak ne postoji ! ");
    EXPECT_EQ(grid().currentPosition(), 120);
}

} // namespace
} // namespace kelo
