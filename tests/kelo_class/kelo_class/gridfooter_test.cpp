/*
 * Checks a footer grid that shows totals under the columns of a source grid. The fixture fills a
 * cursor, binds the source grid to it and attaches the footer by the grid's name. The tests then
 * change rows, filters, widths, position or scrolling on one grid and read the effect on the
 * other. Totals are recalculated by `calctotal`, while layout and scrolling follow through events,
 * so those tests call `settle` before they look.
 */
#include "kelo_class/kelo_class/gridfooter.h"
#include "platform/cursors/cursor.h"
#include "platform/cursors/work_areas.h"
#include "platform/script/script.h"
#include "platform/ui/form.h"
#include "tests/support/screen_driver.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

namespace kelo {
namespace {

/// A lines grid on the cursor stavke, its columns named column1 (the code), kolicina, iznos and column10
/// (the line number), with a footer under it that sums kolicina, column10 and iznos.
class GridFooterTest : public test::ScreenTest {
protected:
    GridFooterTest() {
        // The index is built but switched off by order 0; the test of key ranges turns it on,
        // since SET KEY works on the active order.
        execScript("CREATE CURSOR stavke (sifra C(4), kolicina N(10,3), iznos N(12,2), redbr N(3))\n"
                   "INSERT INTO stavke VALUES ('A1', 1, 10.50, 1)\n"
                   "INSERT INTO stavke VALUES ('B2', 2, 2.25, 2)\n"
                   "INSERT INTO stavke VALUES ('C3', 3.5, 7, 3)\n"
                   "INDEX ON sifra TAG sifra\n"
                   "SET ORDER TO 0\n"
                   "GO TOP");
        screen = create<Form>();
        screen->Move(0, 0, 520, 300);
        auto& grid = screen->add<Grid>("stavke");
        grid.Move(8, 8, 500, 200);
        grid.setScrollBars(3);
        grid.setRecordSource("stavke");
        const char* names[] = {"column1", "kolicina", "iznos", "column10"};
        for (int i = 0; i < 4; ++i)
            grid.columns()[i]->setName(names[i]);
        source = &grid;
        // Set up before it initialises, as a screen's constructor does.
        const auto made = construct<gridfooter>();
        footer = made.get();
        footer->csourcegrid = "stavke";
        footer->ccolwithlabel = "column1";
        footer->ctotallabelexpression = "\"UKUPNO\"";
        // The blanks and the order, which differs from that of the columns, are deliberate: names
        // must be trimmed and matched by name, not by place.
        footer->csumcolumns = " kolicina ,column10,  iznos";
        screen->addMember("GRIDFOOTER1", made);
        screen->Show();
        user.settle();
    }

    QString shown() {
        // The totals are worked out anew here, so callers can change the cursor and compare at
        // once. The texts are joined in the order of the grid's columns.
        footer->calctotal();
        return QStringList{footer->shownText("column1"), footer->shownText("kolicina"),
                           footer->shownText("iznos"), footer->shownText("column10")}
            .join(u'|');
    }

    // Keeps the grid and the footer alive; the two plain pointers below are valid as long as this
    // form is.
    std::shared_ptr<Form> screen;
    Grid* source = nullptr;
    gridfooter* footer = nullptr;
};

TEST_F(GridFooterTest, SumsTheVisibleRowsAsTheBufferHoldsThem) {
    EXPECT_TRUE(footer->lisattached);
    EXPECT_EQ(footer->top(), source->top() + source->height());
    EXPECT_EQ(footer->left(), source->left());
    // 1 + 2 + 3.5 = 6.5, 10.50 + 2.25 + 7 = 19.75 and 1 + 2 + 3 = 6.
    EXPECT_EQ(shown(), "UKUPNO|6,500|19,75|6");
    user.screenshot("footer_three_lines");

    // A row appended and another changed, neither written: both count.
    execScript("SELECT stavke\nAPPEND BLANK\nREPLACE sifra WITH 'D4', kolicina WITH 0.5, iznos WITH 0.25, "
               "redbr WITH 4\nGO TOP\nREPLACE iznos WITH 11.50");
    // Quantity 6.5 + 0.5 = 7. The amount grows by 0.25 from the new row and by 1 from the changed
    // one: 19.75 + 1.25 = 21. Whole totals appear without decimals.
    EXPECT_EQ(shown(), "UKUPNO|7|21|10");

    execScript("SELECT stavke\nSET FILTER TO kolicina > 1");
    // A1 with 1 and D4 with 0.5 drop out, leaving B2 and C3: 2 + 3.5 = 5.5 and 2.25 + 7 = 9.25.
    EXPECT_EQ(shown(), "UKUPNO|5,500|9,25|5");
    execScript("SELECT stavke\nSET FILTER TO\nSET ORDER TO sifra\nSET KEY TO RANGE 'B', 'C'");
    // The filter is gone, so the same totals now come from the key range alone. C3 counts because
    // the upper bound 'C' is compared with the start of the key.
    EXPECT_EQ(shown(), "UKUPNO|5,500|9,25|5");
    execScript("SELECT stavke\nSET KEY TO RANGE 'C', .NULL.");
    // A null upper bound leaves the range open, so C3 and D4 count: 3.5 + 0.5 = 4 and 7 + 0.25 =
    // 7.25.
    EXPECT_EQ(shown(), "UKUPNO|4|7,25|7");

    execScript("SELECT stavke\nSET KEY TO\nSET FILTER TO kolicina > 100");
    // With no visible rows the totals are zeros, not blanks, and the label stays.
    EXPECT_EQ(shown(), "UKUPNO|0|0|0");
    user.screenshot("footer_no_lines");
}

TEST_F(GridFooterTest, FollowsTheSourceColumnsAndPlace) {
    QTableView& view = source->viewOf(2);
    // `resizeSection` takes a logical index, so the visual position 2 is translated first. This
    // acts like a user dragging the column edge.
    view.horizontalHeader()->resizeSection(view.horizontalHeader()->logicalIndex(2), 180);
    user.settle();
    EXPECT_EQ(source->columns()[2]->width(), 180);
    EXPECT_EQ(footer->columns()[2]->width(), 180);

    source->Move(20, 30, 400, 150);
    user.settle();
    EXPECT_EQ(footer->left(), 20);
    // The footer sits on the lower edge of the source: 30 + 150 = 180. After the second move it is
    // 50 + 150 = 200.
    EXPECT_EQ(footer->top(), 180);
    // Moved alone, at the same size.
    source->Move(40, 50);
    user.settle();
    EXPECT_EQ(footer->left(), 40);
    EXPECT_EQ(footer->top(), 200);
    // A When that returns false refuses the focus, so the user cannot enter the footer.
    EXPECT_FALSE(footer->When());
    user.screenshot("footer_after_move");
}

TEST_F(GridFooterTest, ScrollingTheFooterSidewaysScrollsTheSource) {
    QHeaderView& header = *source->viewOf(1).horizontalHeader();
    // Sections of 200 make the columns wider than the 500 of the grid, so there is something to
    // scroll.
    for (int section = 0; section < header.count(); ++section)
        header.resizeSection(section, 200);
    user.settle();
    ASSERT_EQ(source->leftColumn(), 1);
    // The source gave its horizontal scroll bar to the footer.
    QScrollBar& bar = *footer->viewOf(1).horizontalScrollBar();
    ASSERT_TRUE(bar.isVisible());
    user.click(bar, QPoint(bar.width() * 3 / 4, bar.height() / 2)); // a page to the right
    user.settle();
    EXPECT_GT(footer->leftColumn(), 1);
    EXPECT_EQ(source->leftColumn(), footer->leftColumn());
    // To the pixel: each total stands under its column.
    QTableView& lines = source->viewOf(2);
    QTableView& totals = footer->viewOf(2);
    EXPECT_EQ(totals.columnViewportPosition(2), lines.columnViewportPosition(2));
    user.screenshot("footer_scrolled");

    // Moving to a cell to the left in the source brings the footer back with it.
    source->ActivateCell(1, 2);
    source->ActivateCell(1, 1);
    user.settle();
    EXPECT_EQ(source->leftColumn(), 1);
    EXPECT_EQ(footer->leftColumn(), 1);
    EXPECT_EQ(totals.columnViewportPosition(0), lines.columnViewportPosition(0));
    EXPECT_EQ(bar.value(), 0);
    user.screenshot("footer_scrolled_back");
}

TEST_F(GridFooterTest, AnUnknownColumnIsAnErrorThatNamesIt) {
    // `kolicina` exists and `nema` does not, so the error must name the one that failed. The list
    // is read again on the next `calctotal`, which is why changing it after the start has an
    // effect.
    footer->csumcolumns = "kolicina,nema";
    try {
        footer->calctotal();
        FAIL() << "no error";
    } catch (const Error& error) {
        EXPECT_TRUE(error.message.contains("nema")) << error.message.toStdString();
    }
}

} // namespace
} // namespace kelo
