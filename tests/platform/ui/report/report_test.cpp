/*
 * Prints reports from definition tables written on the spot and checks the result as a reader
 * would see it. writeDefinition turns ReportRecord lists into .frx tables, the fixture opens the
 * sales rows and points the printer at a PDF in the sandbox, and REPORT FORM is run as script. The
 * PDF is then read back as text with pdftotext and, for the drawn box, as an image with pdftoppm,
 * so both programs must be installed. Expected page counts and totals depend on the band heights
 * and on the 153 rows, so a change to either means working them out again.
 */
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "platform/cursors/work_areas.h"
#include "platform/script/script.h"
#include "platform/tables/table.h"
#include "platform/ui/report/preview.h"
#include "platform/ui/report/printing.h"
#include "tests/support/screen_driver.h"

#include <QImage>
#include <QRegularExpression>

namespace kelo {
namespace {

using namespace tables;

/// A record of a report definition; sizes in millimetres, `vpos` from the top of the first band.
struct ReportRecord {
    // Kind of record: 9 is a band, 5 a fixed text, 8 an expression printed as a field, 6 a line
    // and 7 a box. The record of kind 1 is the one that carries the font.
    int objtype = 0;
    // Tells bands apart: 1 page header, 3 group header, 4 detail, 5 group footer, 7 page footer, 8
    // summary. Other kinds of record leave it 0.
    int objcode = 0;
    QString expr;
    // Also decides which band an object belongs to, because the bands lie one under another in the
    // order of their records. In salesReport 42 falls in the group footer at 40-50, so the object
    // prints 2 mm below the top of that band, wherever it lands on the page.
    double vpos = 0;
    double hpos = 0;
    double height = 0;
    double width = 0;
    int fontstyle = 0;
    int offset = 0;
    // Written with a comma for thousands and a point for decimals, whatever the output uses:
    // "999,999.99" prints 1226.5 as 1.226,50.
    QString picture;
    // What is printed in place of the plain value: 0 nothing special, 1 the count, 2 the sum, 3
    // the average, 4 the lowest, 5 the highest.
    int totaltype = 0;
    // When the total starts again: 2 with each page, 3 with the first group, 4 with the second,
    // inner group. Both 0 and 1 are used here for totals that run through the whole report.
    int resettotal = 0;
};

// Creates the table at `path` and appends one row per record, in the given order, which matters
// because bands and groups are matched by it. An empty list still creates a table with its fields
// but no rows, which a test below uses as a broken definition.
void writeDefinition(const QString& path, const std::vector<ReportRecord>& records) {
    const TablePtr table =
        Table::create(path, {{.name = "objtype", .type = FieldType::Numeric, .width = 2},
                             {.name = "objcode", .type = FieldType::Numeric, .width = 2},
                             {.name = "expr", .type = FieldType::Memo},
                             {.name = "vpos", .type = FieldType::Numeric, .width = 7, .decimals = 1},
                             {.name = "hpos", .type = FieldType::Numeric, .width = 7, .decimals = 1},
                             {.name = "height", .type = FieldType::Numeric, .width = 7, .decimals = 1},
                             {.name = "width", .type = FieldType::Numeric, .width = 7, .decimals = 1},
                             {.name = "fontface", .type = FieldType::Character, .width = 32},
                             {.name = "fontsize", .type = FieldType::Numeric, .width = 3},
                             {.name = "fontstyle", .type = FieldType::Numeric, .width = 3},
                             {.name = "offset", .type = FieldType::Numeric, .width = 1},
                             {.name = "picture", .type = FieldType::Character, .width = 30},
                             {.name = "totaltype", .type = FieldType::Numeric, .width = 1},
                             {.name = "resettotal", .type = FieldType::Numeric, .width = 2}});
    for (const ReportRecord& r : records) {
        const auto number = [](double value) { return Decimal::fromDouble(value); };
        // The numbers are field positions in the list passed to Table::create, so a field added or
        // moved there must be moved here too. Only the record of kind 1 gets a font name and size;
        // the rest hold an empty name and 0.
        table->append({{0, r.objtype},
                       {1, r.objcode},
                       {2, r.expr},
                       {3, number(r.vpos)},
                       {4, number(r.hpos)},
                       {5, number(r.height)},
                       {6, number(r.width)},
                       {7, r.objtype == 1 ? "DejaVu Sans" : ""},
                       {8, r.objtype == 1 ? 9 : 0},
                       {9, r.fontstyle},
                       {10, r.offset},
                       {11, r.picture},
                       {12, r.totaltype},
                       {13, r.resettotal}});
    }
}

// Bands, 10 mm each but the page header's 20: page header 0-20, group header 20-30, detail 30-40, group
// footer 40-50, page footer 50-60, summary 60-70. On A4 with margins of 10 mm the bands between the headers
// and the footer have 297 - 10 - 10 - 10 - 20 = 247 mm: a group of 22 rows with its header and footer takes
// 240 of them, so the next group's header starts a new page.
const std::vector<ReportRecord> salesReport{
    {.objtype = 1},
    {.objtype = 25, .expr = "promet"},
    {.objtype = 9, .objcode = 1, .height = 20},
    {.objtype = 9, .objcode = 3, .expr = "skladiste", .height = 10},
    {.objtype = 9, .objcode = 4, .height = 10},
    {.objtype = 9, .objcode = 5, .height = 10},
    {.objtype = 9, .objcode = 7, .height = 10},
    {.objtype = 9, .objcode = 8, .height = 10},
    {.objtype = 5,
     .expr = "\"Promet po skladištima: čćžšđ ČĆŽŠĐ\"",
     .vpos = 2,
     .height = 6,
     .width = 150,
     .fontstyle = 1},
    {.objtype = 6, .vpos = 18, .height = 0.5, .width = 190},
    {.objtype = 5, .expr = "\"Skladište:\"", .vpos = 22, .height = 5, .width = 25},
    {.objtype = 8, .expr = "skladiste", .vpos = 22, .hpos = 25, .height = 5, .width = 50},
    {.objtype = 8, .expr = "skladiste", .vpos = 32, .height = 5, .width = 40},
    {.objtype = 8, .expr = "rbr", .vpos = 32, .hpos = 40, .height = 5, .width = 20, .offset = 1},
    {.objtype = 8, .expr = "kolicina", .vpos = 32, .hpos = 60, .height = 5, .width = 20, .offset = 1},
    {.objtype = 8,
     .expr = "iznos",
     .vpos = 32,
     .hpos = 80,
     .height = 5,
     .width = 30,
     .offset = 1,
     .picture = "999,999.99"},
    {.objtype = 7, .vpos = 40, .height = 9, .width = 190},
    {.objtype = 8,
     .expr = "\"Ukupno \" + ALLTRIM(skladiste) + \":\"",
     .vpos = 42,
     .hpos = 2,
     .height = 5,
     .width = 38},
    {.objtype = 8,
     .expr = "rbr",
     .vpos = 42,
     .hpos = 40,
     .height = 5,
     .width = 20,
     .offset = 1,
     .totaltype = 1,
     .resettotal = 3},
    {.objtype = 8,
     .expr = "kolicina",
     .vpos = 42,
     .hpos = 60,
     .height = 5,
     .width = 20,
     .offset = 1,
     .picture = "9999.99",
     .totaltype = 3,
     .resettotal = 3},
    {.objtype = 8,
     .expr = "iznos",
     .vpos = 42,
     .hpos = 80,
     .height = 5,
     .width = 30,
     .offset = 1,
     .picture = "999,999.99",
     .totaltype = 2,
     .resettotal = 3},
    {.objtype = 8,
     .expr = "kolicina",
     .vpos = 42,
     .hpos = 110,
     .height = 5,
     .width = 20,
     .offset = 1,
     .totaltype = 4,
     .resettotal = 3},
    {.objtype = 8,
     .expr = "kolicina",
     .vpos = 42,
     .hpos = 130,
     .height = 5,
     .width = 20,
     .offset = 1,
     .totaltype = 5,
     .resettotal = 3},
    {.objtype = 8,
     .expr = "\"Str. \" + ALLTRIM(STR(_pageno)) + \" od \" + ALLTRIM(STR(_pagetotal))",
     .vpos = 52,
     .hpos = 150,
     .height = 5,
     .width = 40,
     .offset = 1},
    {.objtype = 8, .expr = "rbr", .vpos = 52, .height = 5, .width = 10, .totaltype = 1, .resettotal = 2},
    {.objtype = 5, .expr = "\"Sveukupno:\"", .vpos = 62, .hpos = 2, .height = 5, .width = 38, .fontstyle = 1},
    {.objtype = 8,
     .expr = "rbr",
     .vpos = 62,
     .hpos = 40,
     .height = 5,
     .width = 20,
     .offset = 1,
     .totaltype = 1},
    {.objtype = 8,
     .expr = "iznos",
     .vpos = 62,
     .hpos = 80,
     .height = 5,
     .width = 30,
     .offset = 1,
     .picture = "999,999.99",
     .totaltype = 2,
     .resettotal = 1},
};

/// Seven warehouses of 22 rows, but the last of 21: row n has the quantity n and the amount n + 0.25.
const QStringList warehouses{"Čakovec", "Đakovo", "Šibenik", "Žminj", "Ćunski", "Osijek", "Zagreb"};

// Gives each test the sales definition, its rows under the name "promet" and a PDF path as printer
// output. Tests that print another definition still write to the same PDF, so printedPages serves
// them as well.
class ReportTest : public test::ScreenTest {
protected:
    ReportTest() {
        writeDefinition("prodaja.frx", salesReport);
        const TablePtr rows =
            Table::inMemory({{.name = "skladiste", .type = FieldType::Character, .width = 20},
                             {.name = "rbr", .type = FieldType::Numeric, .width = 5},
                             {.name = "kolicina", .type = FieldType::Numeric, .width = 8},
                             {.name = "iznos", .type = FieldType::Numeric, .width = 12, .decimals = 2}});
        // Integer division gives the warehouse: row 45 is 44 / 22 = 2, Šibenik, and row 153 is 152
        // / 22 = 6, Zagreb. The last one has 21 rows so that its page also holds the summary: 10 +
        // 210 + 10 + 10 = 240 mm of the 247. With 22 rows it would need 250 and an eighth page.
        for (int row = 1; row <= 153; ++row)
            rows->append({{0, warehouses[(row - 1) / 22]}, {1, row}, {2, row}, {3, Decimal(row) + 0.25_d}});
        // The name has to match the "promet" in the definition and in the scripts' SELECT.
        cursors::WorkAreas::current().open(rows, "promet");
        report::currentPrinter().outputFile = sandbox.path("prodaja.pdf");
    }

    /// The pages as the PDF reader reads them, each with its runs of blanks made one.
    QStringList printedPages() {
        // With -layout the columns of a printed row stay on one text line, which the row patterns
        // below rely on; the final "-" sends the text to standard output.
        QStringList pages =
            test::runProgram("pdftotext", {"-layout", sandbox.path("prodaja.pdf"), "-"}).split(u'\f');
        // pdftotext ends every page with a form feed, so the split leaves an empty piece after the
        // last page that would count as one page too many.
        if (!pages.isEmpty() && pages.back().trimmed().isEmpty())
            pages.removeLast();
        // Blank lines go, and a run of spaces becomes one. A line that was indented therefore
        // keeps a single leading blank, which is why the patterns begin with "^ ?". No newline
        // follows the last line, so endsWith can test the page footer.
        for (QString& page : pages)
            page = page.split(u'\n', Qt::SkipEmptyParts)
                       .replaceInStrings(QRegularExpression(" +"), " ")
                       .join(u'\n');
        return pages;
    }
};

TEST_F(ReportTest, PrintsGroupsWithTheirTotalsAndNumberedPages) {
    execScript("SELECT promet\nREPORT FORM prodaja NOCONSOLE TO PRINTER");
    const QStringList pages = printedPages();
    ASSERT_EQ(pages.size(), 7);
    // Each group fills a page of its own, so page and warehouse share an index.
    for (int page = 0; page < 7; ++page) {
        EXPECT_TRUE(pages[page].contains("Promet po skladištima: čćžšđ ČĆŽŠĐ")) << page;
        EXPECT_TRUE(pages[page].contains(QString("Skladište: %1").arg(warehouses[page]))) << page;
        // The number before "Str." is the page footer's row count, which starts again with each
        // page. Page 1 must already show 7 as the total, so the number of pages has to be known
        // before the first footer is final.
        EXPECT_TRUE(pages[page].endsWith(QString("%1 Str. %2 od 7").arg(page < 6 ? 22 : 21).arg(page + 1)))
            << pages[page].toStdString();
        // Counts detail lines only: the line must start with the warehouse, while the totals line
        // starts with "Ukupno". MultilineOption makes ^ and $ match at each line rather than at
        // the ends of the page.
        EXPECT_EQ(pages[page].count(
                      QRegularExpression(QString("^ ?%1 \\d+ \\d+ [\\d.]+,\\d\\d$").arg(warehouses[page]),
                                         QRegularExpression::MultilineOption)),
                  page < 6 ? 22 : 21);
    }
    // Rows 45 to 66: quantities 1221 in all, so an average of 55.5 and amounts of 1221 + 22 * 0.25.
    EXPECT_TRUE(pages[2].contains(
        QRegularExpression("^ ?Šibenik 45 45 45,25$", QRegularExpression::MultilineOption)));
    // The totals appear in the order of their hpos: count, average, sum, lowest, highest.
    EXPECT_TRUE(pages[2].contains("Ukupno Šibenik: 22 55,50 1.226,50 45 66")) << pages[2].toStdString();
    // Rows 133 to 153: 3003, averaging 143; then rows 1 to 153: 11781 + 153 * 0.25.
    EXPECT_TRUE(pages[6].contains("Ukupno Zagreb: 21 143,00 3.008,25 133 153")) << pages[6].toStdString();
    EXPECT_TRUE(pages[6].contains("Sveukupno: 153 11.819,25"));
    // The summary comes once, after the last group, not on every page.
    EXPECT_FALSE(pages[5].contains("Sveukupno"));

    const QString picture = sandbox.path("page");
    // Renders page 3 alone at 60 dots per inch. pdftoppm adds the page number to the name, padded
    // to the digits of the page count; a report of ten pages or more would give "-03.png" instead
    // of "-3.png".
    test::runProgram("pdftoppm",
                     {"-f", "3", "-l", "3", "-r", "60", "-png", sandbox.path("prodaja.pdf"), picture});
    QImage page(picture + "-3.png");
    ASSERT_FALSE(page.isNull());
    // Height to width of A4 upright, with room for rounding to whole pixels.
    EXPECT_NEAR(double(page.height()) / page.width(), 297.0 / 210, 0.01);
    // The box around the group's totals: its top edge is dark across most of the width at 40 + 220 + 10 mm.
    const int boxTop = qRound((10 + 20 + 10 + 220) / 25.4 * 60);
    // Three pixel rows are searched, since rounding may put the edge one row off. The edge is 190
    // mm, about 449 of some 496 pixels, so half the width is reached with a margin to spare.
    int dark = 0;
    for (int x = 0; x < page.width(); ++x)
        for (int y = boxTop - 1; y <= boxTop + 1; ++y)
            dark += qGray(page.pixel(x, y)) < 128 ? 1 : 0;
    EXPECT_GT(dark, page.width() / 2);
    // The picture is kept for viewing only if the variable names a folder; the test does not
    // depend on it.
    if (const QString shots = qEnvironmentVariable("KELO_SCREENSHOTS"); !shots.isEmpty())
        page.save(shots + "/report_page_3.png");
}

// The bands are outer header 0-5, an inner header without height, detail 5-10, inner footer 10-15,
// outer footer 15-20 and summary 20-25. Header records go outer first, footers inner first. The
// inner footer has two sums of the same field, one reset by the inner group and one by the outer,
// to show that they run separately.
TEST_F(ReportTest, InnerGroupsCloseBeforeTheOuterOneAndStartAgainWithIt) {
    // Group header, detail and footer lines of 5 mm, the outer group first.
    writeDefinition(
        "vrste.frx",
        {
            {.objtype = 1},
            {.objtype = 9, .objcode = 3, .expr = "skladiste", .height = 5},
            {.objtype = 9, .objcode = 3, .expr = "vrsta", .height = 0},
            {.objtype = 9, .objcode = 4, .height = 5},
            {.objtype = 9, .objcode = 5, .height = 5},
            {.objtype = 9, .objcode = 5, .height = 5},
            {.objtype = 9, .objcode = 8, .height = 5},
            {.objtype = 8, .expr = "\"Skladište \" + skladiste", .height = 4, .width = 60},
            {.objtype = 8, .expr = "STR(iznos, 4)", .vpos = 5, .hpos = 10, .height = 4, .width = 30},
            {.objtype = 8, .expr = "\"vrsta \" + vrsta", .vpos = 10, .hpos = 5, .height = 4, .width = 30},
            {.objtype = 8,
             .expr = "iznos",
             .vpos = 10,
             .hpos = 40,
             .height = 4,
             .width = 20,
             .totaltype = 2,
             .resettotal = 4},
            {.objtype = 8,
             .expr = "iznos",
             .vpos = 10,
             .hpos = 60,
             .height = 4,
             .width = 20,
             .totaltype = 2,
             .resettotal = 3},
            {.objtype = 8, .expr = "\"skladište \" + skladiste", .vpos = 15, .height = 4, .width = 40},
            {.objtype = 8,
             .expr = "iznos",
             .vpos = 15,
             .hpos = 40,
             .height = 4,
             .width = 20,
             .totaltype = 2,
             .resettotal = 3},
            {.objtype = 8, .expr = "iznos", .vpos = 20, .hpos = 40, .height = 4, .width = 20, .totaltype = 2},
        });
    // Rows 3 and 4 both have vrsta "y" but different warehouses. The inner group must close there
    // all the same; if it watched only its own value, B's "y" would sum to 7 instead of 4. In A
    // the "y" line shows 3 for the group and 1 + 2 + 3 = 6 for the warehouse so far.
    execScript(R"(CREATE CURSOR vrste (skladiste C(1), vrsta C(1), iznos N(4))
        INSERT INTO vrste VALUES ("A", "x", 1)
        INSERT INTO vrste VALUES ("A", "x", 2)
        INSERT INTO vrste VALUES ("A", "y", 3)
        INSERT INTO vrste VALUES ("B", "y", 4)
        REPORT FORM vrste TO PRINTER)");
    const QStringList pages = printedPages();
    ASSERT_EQ(pages.size(), 1);
    // The inner total starts again with each inner group, the outer one only with each warehouse.
    EXPECT_EQ(pages[0].trimmed(), "Skladište A\n 1\n 2\n vrsta x 3 3\n 3\n vrsta y 3 6\nskladište A 6\n"
                                  "Skladište B\n 4\n vrsta y 4 4\nskladište B 4\n 10");
}

TEST_F(ReportTest, NoRowsGiveOnePageWithEmptyTotals) {
    // DELETE ALL only marks the rows; SET DELETED ON is what hides them from the report.
    execScript("SELECT promet\nDELETE ALL\nSET DELETED ON\nREPORT FORM prodaja TO PRINTER");
    const QStringList pages = printedPages();
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains("Sveukupno: 0 0,00")) << pages[0].toStdString();
    EXPECT_TRUE(pages[0].endsWith("Str. 1 od 1"));
    // No group was opened, so no group footer may print. The search is case-sensitive, so
    // "Sveukupno" does not match.
    EXPECT_FALSE(pages[0].contains("Ukupno"));
}

TEST_F(ReportTest, AMissingOrBrokenDefinitionPrintsNothing) {
    // The first three files fail as tables: plain text, a definition with no records, and a table
    // that lacks all fields but objtype. The later three start from the working salesReport and
    // change one thing, so that nothing else can cause the error.
    writeFile("tekst.frx", "ovo nije tablica");
    writeDefinition("bez_polja.frx", {});
    Table::create("bez_izraza.frx", {{.name = "objtype", .type = FieldType::Numeric, .width = 2}});
    std::vector<ReportRecord> badExpression = salesReport;
    badExpression.push_back({.objtype = 8, .expr = "iznos +", .vpos = 32});
    writeDefinition("los_izraz.frx", badExpression);
    std::vector<ReportRecord> noFooter = salesReport;
    // Removing the footer band leaves a group header without its partner, which counts as a
    // corrupt definition.
    std::erase_if(noFooter, [](const ReportRecord& r) { return r.objtype == 9 && r.objcode == 5; });
    writeDefinition("bez_podnozja.frx", noFooter);
    std::vector<ReportRecord> unknownField = salesReport;
    // This expression is well formed and names a field that does not exist, so it gives
    // unknownVariable where "iznos +" gives corruptFile.
    unknownField.push_back({.objtype = 8, .expr = "nema_polja", .vpos = 32});
    writeDefinition("nepoznato.frx", unknownField);

    const std::pair<const char*, int> cases[] = {
        {"nema", errors::notFound},
        {"tekst", errors::corruptFile},
        {"bez_polja", errors::corruptFile},
        {"bez_izraza", errors::corruptFile},
        {"los_izraz", errors::corruptFile},
        {"bez_podnozja", errors::corruptFile},
        {"nepoznato", errors::unknownVariable},
    };
    for (const auto& [name, number] : cases) {
        const Error error =
            test::errorOf([&] { execScript(QString("REPORT FORM %1 TO PRINTER").arg(name)); });
        EXPECT_EQ(error.number, number) << name << ": " << error.message.toStdString();
        // Checked after each failure, because an error must not leave a partly printed report
        // behind.
        EXPECT_FALSE(fileExists("prodaja.pdf")) << name;
    }
    EXPECT_EQ(test::errorOf([] { execScript("REPORT FORM prodaja TO"); }).number, errors::syntax);
}

TEST_F(ReportTest, ThePreviewTurnsThePages) {
    // Page 1 is shown at first, the button leads to 2 and PgDn to 3, then End goes to 7. Esc
    // closes the window, and only then does REPORT FORM return to the script.
    const test::Shown& shown = user.whenShown([&](const test::Shown& window) {
        // A cast to a reference throws std::bad_cast if some other window turns up, so the test
        // fails here instead of using a null pointer.
        auto& preview = dynamic_cast<report::PreviewWindow&>(*window.window);
        EXPECT_EQ(preview.pageCount(), 7);
        user.click("Sljedeća");
        user.type("{PgDn}");
        EXPECT_EQ(preview.currentPage(), 3);
        user.screenshot("report_preview");
        user.type("{End}");
        EXPECT_EQ(preview.currentPage(), 7);
        user.type("{Esc}");
    });
    execScript("REPORT FORM prodaja PREVIEW");
    EXPECT_EQ(shown.title, "Pregled ispisa");
    // The recorded text is that of the first page, although the preview was on page 7 when it
    // closed.
    EXPECT_TRUE(shown.text.contains("Str. 1 od 7")) << shown.text.toStdString();
    EXPECT_FALSE(fileExists("prodaja.pdf"));
}

} // namespace
} // namespace kelo
