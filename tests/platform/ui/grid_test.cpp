/*
 * Shows a grid over the table roba and compares three things: the record pointer of the cursor,
 * the row and column the grid reports, and the texts its model gives for painting. makeGoods
 * creates and opens the table, showGrid puts the grid on a form, and shown and currentCode read
 * the view and the pointer. The model holds only the rows in view, so row 1 of shown is the top
 * line, whatever record stands there. Code that moves the pointer or changes the table is followed
 * by Refresh, unless a test is about doing without it.
 */
#include "platform/cursors/work_areas.h"
#include "platform/script/script.h"
#include "platform/ui/controls/buttons.h"
#include "platform/ui/controls/text_box.h"
#include "platform/ui/form.h"
#include "platform/ui/grid/grid.h"
#include "tests/support/grid_form.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QWheelEvent>

namespace kelo::test {
namespace {

class Grids : public ScreenTest {
protected:
    /// The table roba with `rows` rows: sifra "001"..., naziv from the names, cijena 1.5 a step.
    void makeGoods(int rows, const QStringList& names = {}) {
        auto table = tables::Table::create(
            "roba", {{.name = "sifra", .width = 5},
                     {.name = "naziv", .width = 20},
                     {.name = "cijena", .type = tables::FieldType::Numeric, .width = 10, .decimals = 2},
                     {.name = "datum", .type = tables::FieldType::Date}});
        // Row 3 becomes "003", "roba 3" unless a name is given, 4.50 and 3 March 2024. The zeros
        // keep the codes in the order of the numbers when compared as text.
        for (int row = 1; row <= rows; ++row) {
            const QString name = row <= names.size() ? names[row - 1] : QString("roba %1").arg(row);
            table->append({{0, QString("%1").arg(row, 3, 10, QChar('0'))},
                           {1, name},
                           {2, Decimal(row) * 1.5_d},
                           {3, QDate(2024, 3, 1).addDays(row - 1)}});
        }
        execScript("USE roba");
    }

    /// A form with a grid on roba and a button after it.
    Grid& showGrid() { return showGridOn<Grid>(form, user, "roba"); }

    /// The text that the grid paints in a cell: `row` from the top of the view, `column` from 1.
    static QString shown(Grid& grid, int row, int column) {
        // A column may be in the locked or in the scrolling view. The column index in the model is
        // the same in both.
        const QAbstractItemModel& rows = *grid.viewOf(column).model();
        return rows.index(row - 1, column - 1).data().toString().trimmed();
    }

    /// The texts of a column down the view.
    static QStringList shownColumn(Grid& grid, int column) {
        QStringList texts;
        const QAbstractItemModel& rows = *grid.viewOf(column).model();
        for (int row = 0; row < rows.rowCount(); ++row)
            texts << rows.index(row, column - 1).data().toString().trimmed();
        return texts;
    }

    // Reads the cursor, not the grid, so it tells where the pointer really is.
    static QString currentCode() { return cursors::cursorOf("roba")->value(0).text().trimmed(); }

    /// The middle of a cell.
    static QPoint cellCentre(Grid& grid, int row, int column) {
        // The point is in the coordinates of the viewport, so clicks have to go there and not to
        // the view.
        QTableView& view = grid.viewOf(column);
        return view.visualRect(view.model()->index(row - 1, column - 1)).center();
    }

    std::shared_ptr<Form> form;
};

TEST_F(Grids, ColumnsComeFromTheFieldsAndShowTheSessionsFormats) {
    makeGoods(3, {"Šećer u kocki", "Čokolada", "Đumbir"});
    Grid& grid = showGrid();

    ASSERT_EQ(grid.columnCount(), 4);
    EXPECT_EQ(grid.columns()[1]->controlSource(), "roba.naziv");
    EXPECT_EQ(grid.columns()[1]->header()->caption(), "naziv");
    EXPECT_EQ(shownColumn(grid, 2), QStringList({"Šećer u kocki", "Čokolada", "Đumbir"}));
    EXPECT_EQ(shown(grid, 2, 3), "3,00");
    EXPECT_EQ(shown(grid, 3, 4), "03.03.2024");
    // The alignment also holds a vertical part, which the mask takes away.
    EXPECT_EQ(grid.viewOf(3).model()->index(0, 2).data(Qt::TextAlignmentRole).value<Qt::Alignment>() &
                  Qt::AlignHorizontal_Mask,
              Qt::AlignRight);

    // Another record source brings its own columns, until code sets them.
    tables::Table::create("druga", {{.name = "opis", .width = 8}})->append({{0, "Žuto"}});
    // SELECT 0 takes an unused work area, so roba stays open for the return to it below.
    execScript("SELECT 0\nUSE druga");
    grid.setRecordSource("druga");
    ASSERT_EQ(grid.columnCount(), 1);
    EXPECT_EQ(shown(grid, 1, 1), "Žuto");
    // Setting the count makes the columns the program's own: the next record source no longer
    // replaces them, and there are still two.
    grid.setColumnCount(2);
    grid.columns()[1]->setControlSource("roba.naziv");
    grid.setRecordSource("roba");
    EXPECT_EQ(grid.columnCount(), 2);
    EXPECT_EQ(shown(grid, 1, 2), "Šećer u kocki");
}

TEST_F(Grids, ColumnsAndTheCurrentRowTakeTheirLook) {
    makeGoods(3);
    Grid& grid = showGrid();
    execScript("LPARAMETERS toGrid\n"
               "toGrid.Columns(3).InputMask = '999,999.99'\n"
               "toGrid.Columns(3).ForeColor = RGB(200, 0, 0)\n"
               "toGrid.Columns(2).FontBold = .T.\n"
               "toGrid.Columns(2).Header1.FontBold = .T.\n"
               "toGrid.HighlightBackColor = RGB(0, 0, 90)\n"
               "toGrid.BackColor = RGB(250, 250, 210)",
               {grid.asValue()});
    const QAbstractItemModel& rows = *grid.viewOf(1).model();
    EXPECT_EQ(shown(grid, 3, 3), "4,50");
    EXPECT_EQ(rows.index(2, 2).data(Qt::ForegroundRole).value<QColor>(), QColor(200, 0, 0));
    EXPECT_TRUE(rows.index(1, 1).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_TRUE(rows.headerData(1, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
    // The first row is current and has the highlight colour. Any other row gives no background of
    // its own and leaves it to the palette.
    EXPECT_EQ(rows.index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(0, 0, 90));
    EXPECT_FALSE(rows.index(1, 0).data(Qt::BackgroundRole).isValid());
    EXPECT_EQ(grid.viewOf(1).viewport()->palette().color(QPalette::Base), QColor(250, 250, 210));

    // A frame around the current row, in a darker shade of its colour.
    grid.highlightRowLineWidth = 2;
    QWidget& viewport = *grid.viewOf(1).viewport();
    const QImage painted = viewport.grab().toImage();
    EXPECT_EQ(painted.pixelColor(viewport.width() - 2, 1), QColor(0, 0, 90).darker());
    EXPECT_NE(painted.pixelColor(viewport.width() - 2, grid.rowHeight() + 1), QColor(0, 0, 90).darker());
}

TEST_F(Grids, KeysMoveThePointerAndTheViewFollows) {
    makeGoods(100);
    Grid& grid = showGrid();
    const int page = grid.visibleRows();
    // More than 3, because the first two Downs must reach the third row without scrolling; fewer
    // than 20, so that 100 rows make several pages.
    ASSERT_GT(page, 3);
    ASSERT_LT(page, 20);
    EXPECT_EQ(user.focused(), "Text1");
    EXPECT_EQ(currentCode(), "001");

    user.type("{Down}{Down}");
    EXPECT_EQ(currentCode(), "003");
    EXPECT_EQ(grid.relativeRow(), 3);
    user.type("{Up}");
    EXPECT_EQ(currentCode(), "002");
    user.type("{Up}{Up}"); // stays on the first row
    EXPECT_EQ(currentCode(), "001");

    // Past the bottom the view scrolls by one row.
    for (int step = 1; step < page; ++step)
        user.type("{Down}");
    EXPECT_EQ(grid.relativeRow(), page);
    user.type("{Down}");
    EXPECT_EQ(grid.relativeRow(), page);
    EXPECT_EQ(shown(grid, 1, 1), "002");
    EXPECT_EQ(shown(grid, page, 1), QString("%1").arg(page + 1, 3, 10, QChar('0')));

    user.type("{Ctrl+End}");
    EXPECT_EQ(currentCode(), "100");
    EXPECT_EQ(grid.relativeRow(), page);
    EXPECT_EQ(shown(grid, page, 1), "100");
    user.type("{Down}");
    EXPECT_EQ(currentCode(), "100");
    // A page up is one row less than the page: with 6 lines, from 100 to 095, the row at the top
    // of the view.
    user.type("{PgUp}");
    EXPECT_EQ(currentCode(), QString("%1").arg(100 - (page - 1), 3, 10, QChar('0')));
    user.type("{Ctrl+Home}");
    EXPECT_EQ(currentCode(), "001");
    EXPECT_EQ(grid.relativeRow(), 1);
    EXPECT_EQ(grid.activeRow(), 1);

    user.type("{Tab}");
    EXPECT_EQ(grid.activeColumn(), 2);
    EXPECT_EQ(qobject_cast<TextBox*>(grid.currentCellControl())->text(), "roba 1");
    user.screenshot("grid");
}

TEST_F(Grids, ThePointerMovedByCodeMovesTheRow) {
    makeGoods(100);
    Grid& grid = showGrid();
    execScript("GO 50");
    grid.Refresh();
    // Record 50 was out of view, so the view is built anew with it on top.
    EXPECT_EQ(grid.relativeRow(), 1);
    EXPECT_EQ(shown(grid, 1, 1), "050");
    EXPECT_EQ(grid.activeRow(), 50);
    EXPECT_EQ(qobject_cast<TextBox*>(grid.currentCellControl())->text(), "050");

    // Within the view the rows stay where they are.
    execScript("SKIP 2");
    grid.Refresh();
    EXPECT_EQ(grid.relativeRow(), 3);
    EXPECT_EQ(shown(grid, 1, 1), "050");

    // A repaint is enough.
    execScript("GO 5");
    grid.widget()->update();
    user.settle();
    user.settle();
    EXPECT_EQ(shown(grid, grid.relativeRow(), 1), "005");

    // So is coming into the grid.
    qobject_cast<Control*>(form->member("next"))->SetFocus();
    execScript("GO 80");
    user.type("{Shift+Tab}");
    EXPECT_EQ(user.focused(), "Text1");
    EXPECT_EQ(shown(grid, grid.relativeRow(), 1), "080");
}

TEST_F(Grids, ARefillUnderTheSameAliasIsShownFromItsTop) {
    makeGoods(30);
    Grid& grid = showGrid();
    execScript("GO 20");
    grid.Refresh();
    // The rows in view are another cursor's now; a change of a column must not read them.
    tables::Table::create("manje",
                          {{.name = "sifra", .width = 5},
                           {.name = "naziv", .width = 20},
                           {.name = "cijena", .type = tables::FieldType::Numeric, .width = 10, .decimals = 2},
                           {.name = "datum", .type = tables::FieldType::Date}})
        ->append({{0, "A"}, {1, "Ananas"}});
    execScript("USE manje ALIAS roba");
    // Comes before Refresh on purpose, while the grid still remembers rows of the closed table;
    // record 20 does not exist in the new one, which has a single row.
    grid.columns()[1]->setWidth(120);
    grid.Refresh();
    EXPECT_EQ(shownColumn(grid, 2), QStringList{"Ananas"});
    EXPECT_EQ(grid.relativeRow(), 1);
}

TEST_F(Grids, RowsRemovedForGoodLeaveTheView) {
    makeGoods(30);
    // PACK and ZAP need the table for themselves.
    execScript("USE roba EXCLUSIVE");
    Grid& grid = showGrid();
    // Of 30 records 28 remain. They are numbered anew, so the last code, 030, now belongs to
    // record 28.
    execScript("GO 25\nDELETE\nGO 20\nDELETE\nPACK");
    grid.Refresh();
    EXPECT_EQ(shown(grid, 1, 1), "001");
    // The model holds one row more than fits whole, not all 28.
    EXPECT_EQ(grid.viewOf(1).model()->rowCount(), grid.visibleRows() + 1);
    user.type("{Ctrl+End}");
    EXPECT_EQ(currentCode(), "030");
    execScript("ZAP");
    // Again a column changes before the grid has learned that its rows are gone.
    grid.columns()[1]->setWidth(100);
    grid.Refresh();
    EXPECT_EQ(grid.viewOf(1).model()->rowCount(), 0);
}

TEST_F(Grids, RowAndColumnChangesAreAnnouncedAlsoWhenTheFocusLeavesOrComes) {
    // Two rows are enough for Down to reach the last one, so that Enter in the fourth column is in
    // the last cell and leaves the grid.
    makeGoods(2);
    Grid& grid = showGrid();
    QStringList events;
    for (const char* event : {"BeforeRowColChange", "AfterRowColChange"})
        grid.after(event, [&events, event] { events << QString(event).left(5); });
    user.type("{Down}{Tab}");
    EXPECT_EQ(events, (QStringList{"Befor", "After", "Befor", "After"}));
    events.clear();
    // Enter in the last cell leaves the grid, and comes back through Shift+Tab.
    user.type("{Tab}{Tab}{Enter}");
    EXPECT_EQ(user.focused(), "next");
    // Leaving the grid gives only the event before the change, and coming back only the one after
    // it, so the pair is split between the two moves.
    EXPECT_EQ(events.mid(events.size() - 1), QStringList{"Befor"});
    events.clear();
    user.type("{Shift+Tab}");
    EXPECT_EQ(events, QStringList{"After"});
    EXPECT_EQ(grid.activeColumn(), 4);
}

TEST_F(Grids, ClickingACellMovesThePointerAndTheColumn) {
    makeGoods(20);
    Grid& grid = showGrid();
    QTableView& view = grid.viewOf(2);
    user.click(*view.viewport(), cellCentre(grid, 4, 2));
    EXPECT_EQ(currentCode(), "004");
    EXPECT_EQ(grid.activeColumn(), 2);
    EXPECT_EQ(user.focused(), "Text1");
    EXPECT_EQ(qobject_cast<TextBox*>(grid.currentCellControl())->text(), "roba 4");

    // A double click is the cell's.
    int doubleClicks = 0;
    grid.columns()[0]->currentControl()->after("DblClick", [&] { ++doubleClicks; });
    // The first click of the pair moves the pointer and the column, and the control of the cell
    // still gets the double click, exactly once.
    user.doubleClick(*grid.viewOf(1).viewport(), cellCentre(grid, 2, 1));
    EXPECT_EQ(currentCode(), "002");
    EXPECT_EQ(grid.activeColumn(), 1);
    EXPECT_EQ(doubleClicks, 1);
}

TEST_F(Grids, TheWheelScrollsWithoutMovingThePointer) {
    makeGoods(100);
    Grid& grid = showGrid();
    QWidget& rows = *grid.viewOf(1).viewport();
    const QPointF at = rows.rect().center();
    // A notch of the wheel is 120, so -240 is two notches down. At three lines each the view moves
    // by six rows and begins with 007.
    QWheelEvent down(at, rows.mapToGlobal(at), {}, {0, -240}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                     false);
    QApplication::sendEvent(&rows, &down);
    EXPECT_EQ(shown(grid, 1, 1), "007");
    EXPECT_EQ(currentCode(), "001");
    // Zero says that the current row is out of view.
    EXPECT_EQ(grid.relativeRow(), 0);
    // The key counts from the pointer at 001, not from the rows in view, and so leads to 002.
    user.type("{Down}"); // the row comes back into view
    EXPECT_EQ(currentCode(), "002");
    EXPECT_EQ(shown(grid, grid.relativeRow(), 1), "002");
}

TEST_F(Grids, ACheckBoxColumnShowsInEveryRowAndAClickTicksIt) {
    const tables::TablePtr items = tables::Table::create(
        "stavke", {{.name = "naziv", .width = 10}, {.name = "placeno", .type = tables::FieldType::Logical}});
    items->append({{0, "prva"}, {1, false}});
    items->append({{0, "druga"}, {1, true}});
    execScript("USE stavke");
    form = create<Form>();
    Grid& grid = form->add<Grid>("grid");
    grid.Move(0, 0, 300, 150);
    grid.setRecordSource("stavke");
    Column& paid = *grid.columns()[1];
    // The column starts with a text box, which makes way for the check box. Without Sparse the
    // control is painted in each row, not only in the current one.
    execScript("LPARAMETERS toColumn\n"
               "toColumn.RemoveObject('Text1')\n"
               "toColumn.AddObject('Check1', 'CheckBox')\n"
               "toColumn.CurrentControl = 'Check1'\n"
               "toColumn.Sparse = .F.",
               {paid.asValue()});
    form->Show();
    user.settle();
    const QAbstractItemModel& rows = *grid.viewOf(2).model();
    EXPECT_EQ(rows.index(0, 1).data(Qt::CheckStateRole), QVariant(Qt::Unchecked));
    EXPECT_EQ(rows.index(1, 1).data(Qt::CheckStateRole), QVariant(Qt::Checked));

    // One click both enters the cell and ticks it. The record and the painted state are checked
    // separately.
    user.click(*grid.viewOf(2).viewport(), cellCentre(grid, 1, 2));
    EXPECT_EQ(execScript("GO 1\nRETURN placeno"), Value(true));
    EXPECT_EQ(rows.index(0, 1).data(Qt::CheckStateRole), QVariant(Qt::Checked));
}

TEST_F(Grids, ShowsTheCursorsOrderFilterHiddenRowsAndBuffer) {
    makeGoods(10);
    execScript("INDEX ON naziv TAG naziv\n"
               "SET ORDER TO naziv DESCENDING\n"
               "GO TOP");
    Grid& grid = showGrid();
    // As text, "roba 10" sorts between "roba 1" and "roba 2", so the descending order starts with
    // 9, 8, 7 and ends with 2, 10, 1.
    EXPECT_EQ(shownColumn(grid, 1).mid(0, 3), QStringList({"009", "008", "007"}));

    execScript("SET FILTER TO cijena > 9\nSET DELETED ON\nGO 8\nDELETE\nGO TOP");
    grid.Refresh();
    // Prices above 9 begin at row 7, since row 6 costs exactly 9. Row 8 is deleted and hidden, and
    // 10 follows 7 in the order of the text.
    EXPECT_EQ(shownColumn(grid, 1), QStringList({"009", "007", "010"}));

    execScript("SET FILTER TO\nSET ORDER TO\nSET DELETED OFF\nGO TOP\n"
               "CURSORSETPROP('Buffering', 5)\nGO 2\nREPLACE naziv WITH 'Žličarka'");
    grid.Refresh();
    EXPECT_EQ(shown(grid, 2, 2), "Žličarka");
    // Section 7 is row 8, deleted before and visible again now that SET DELETED is off; its header
    // carries the mark.
    EXPECT_EQ(grid.viewOf(1).model()->headerData(7, Qt::Vertical).toString(), QString(QChar(0x25A0)));

    // What the user types is in the buffer once the row is left, and painted on it.
    qobject_cast<TextBox*>(grid.columns()[1]->currentControl())->selectOnEntry = true;
    user.type("{Tab}Šipak{Down}");
    EXPECT_EQ(currentCode(), "003");
    EXPECT_EQ(shown(grid, 2, 2), "Šipak");
    // 2 is the state of a field that was edited and not yet saved.
    EXPECT_EQ(execScript("GO 2\nRETURN GETFLDSTATE('naziv')"), Value(2));
    EXPECT_EQ(execScript("RETURN CURSORGETPROP('Buffering')"), Value(5));

    // A row appended to the buffer comes last, whatever the order, and can be worked in.
    execScript("SET ORDER TO naziv\nAPPEND BLANK\nREPLACE sifra WITH 'novi', naziv WITH 'Ananas'");
    grid.Refresh();
    EXPECT_EQ(shown(grid, grid.relativeRow(), 1), "novi");
    // A row that exists only in the buffer has a negative record number.
    EXPECT_EQ(cursors::cursorOf("roba")->recordNumber(), -1);
    user.type("{Up}");
    EXPECT_EQ(shown(grid, grid.relativeRow() + 1, 2), "Ananas");
    user.type("{Down}");
    EXPECT_EQ(currentCode(), "novi");

    // Reverted, it leaves the view, and so does what a column change would read of it.
    execScript("TABLEREVERT(.T.)\nGO TOP");
    // There is no Refresh between the revert and this change, so the grid has to find out by
    // itself that the row is gone.
    grid.columns()[1]->setWidth(90);
    EXPECT_EQ(shownColumn(grid, 1).size(), 10);
    EXPECT_FALSE(shownColumn(grid, 1).contains("novi"));
}

TEST_F(Grids, LockedColumnsStayWhileTheOthersScroll) {
    makeGoods(5);
    Grid& grid = showGrid();
    // Splits the grid into two views over the same model. Each hides the columns that belong to
    // the other, which is why column 1 is hidden in the view of column 2.
    grid.setLockColumns(1);
    for (Column* column : grid.columns())
        column->setWidth(200);
    EXPECT_EQ(&grid.viewOf(1), &grid.viewOf(1));
    EXPECT_NE(&grid.viewOf(1), &grid.viewOf(2));
    EXPECT_FALSE(grid.viewOf(1).isColumnHidden(0));
    EXPECT_TRUE(grid.viewOf(2).isColumnHidden(0));
    user.type("{Tab}{Tab}{Tab}");
    EXPECT_EQ(grid.activeColumn(), 4);
    EXPECT_GT(grid.viewOf(4).horizontalScrollBar()->value(), 0);
    EXPECT_EQ(grid.viewOf(1).horizontalScrollBar()->value(), 0);
    EXPECT_EQ(shown(grid, 1, 1), "001");
    grid.columns()[3]->header()->setPicture("up.bmp");
    user.screenshot("grid-locked");
}

TEST_F(Grids, ScrollsSidewaysAndTellsOfScrollingAndResizing) {
    makeGoods(5);
    Grid& grid = showGrid();
    QStringList events;
    // The handlers are in place before the widths are set and DoScroll is called, so whatever
    // those raised would be in the list as well.
    grid.after("Scrolled", [&] { events << "Scrolled"; });
    grid.columns()[0]->after("Resize", [&] { events << "Resize"; });
    for (Column* column : grid.columns())
        column->setWidth(200);
    EXPECT_EQ(grid.leftColumn(), 1);
    grid.DoScroll(5);
    EXPECT_EQ(grid.leftColumn(), 2);
    grid.DoScroll(4);
    EXPECT_EQ(grid.leftColumn(), 1);

    // The user drags the right edge of the first header and clicks the right arrow of the scroll bar.
    QHeaderView& header = *grid.viewOf(1).horizontalHeader();
    // The last pixel of a section 200 wide, where the header takes hold of its edge. The view has
    // to be scrolled back to the left for this, which DoScroll(4) did. Dragging by -60 leaves 140.
    const QPoint edge(header.sectionViewportPosition(0) + 200 - 1, header.height() / 2);
    QTest::mousePress(header.viewport(), Qt::LeftButton, {}, edge);
    QTest::mouseMove(header.viewport(), edge + QPoint(-60, 0));
    QTest::mouseRelease(header.viewport(), Qt::LeftButton, {}, edge + QPoint(-60, 0));
    EXPECT_EQ(grid.columns()[0]->width(), 140);
    QScrollBar& bar = *grid.viewOf(2).horizontalScrollBar();
    user.click(bar, QPoint(bar.width() - 3, bar.height() / 2));
    EXPECT_GT(bar.value(), 0);
    // One entry for the drag and one for the arrow; the changes made by code add none.
    EXPECT_EQ(events, (QStringList{"Resize", "Scrolled"}));

    // A click on a header is its Click.
    grid.columns()[1]->header()->after("Click", [&] { events << "Click"; });
    QHeaderView& scrolling = *grid.viewOf(2).horizontalHeader();
    // Brings the second column back into view before its header is clicked. Only the last event is
    // checked afterwards, so a scroll noted here does no harm.
    bar.setValue(0);
    user.click(*scrolling.viewport(),
               QPoint(scrolling.sectionViewportPosition(1) + 20, scrolling.height() / 2));
    EXPECT_EQ(events.last(), "Click");

    grid.columns()[1]->header()->setPicture("up.bmp");
    EXPECT_FALSE(
        grid.viewOf(2).model()->headerData(1, Qt::Horizontal, Qt::DecorationRole).value<QIcon>().isNull());
}

TEST_F(Grids, ScriptsReachTheGridByName) {
    makeGoods(5);
    showGrid();
    const Value result =
        execScript("LPARAMETERS toForm\n"
                   "toForm.grid.ColumnCount = 2\n"
                   "toForm.grid.Columns(1).ControlSource = 'naziv'\n"
                   "toForm.grid.Columns(1).Header1.Caption = 'Naziv robe'\n"
                   "toForm.grid.Columns(2).ControlSource = 'cijena * 2'\n"
                   "toForm.grid.Columns(2).Width = 90\n"
                   "GO 3\n"
                   "toForm.grid.Refresh()\n"
                   "RETURN toForm.grid.Columns(2).Header1.Parent.Parent.Name + STR(toForm.grid.ActiveRow)",
                   {form->asValue()});
    // STR pads to ten places, hence nine blanks before the 3. The header's parent is the column,
    // and the column's parent the grid.
    EXPECT_EQ(result, Value("grid         3"));
    Grid& grid = *qobject_cast<Grid*>(form->member("grid"));
    EXPECT_EQ(shown(grid, 3, 1), "roba 3");
    EXPECT_EQ(shown(grid, 3, 2), "9"); // an expression shows as any value does
    EXPECT_EQ(grid.viewOf(2).model()->headerData(0, Qt::Horizontal).toString(), "Naziv robe");
    EXPECT_EQ(grid.viewOf(2).columnWidth(1), 90);
}

TEST_F(Grids, AGridRemovedWhileShownLeavesNoWorkForItsWidgets) {
    makeGoods(30);
    Grid& grid = showGrid();
    // The click and the Refresh give the grid work that may still be pending when it is removed.
    user.click(*grid.viewOf(2).viewport(), cellCentre(grid, 2, 2));
    grid.Refresh();
    // From here the reference grid refers to nothing; only the form may be asked.
    form->RemoveObject("grid");
    user.settle();
    // Lets timers and posted events come due, so that anything still aimed at the removed widgets
    // would show up within the test.
    QTest::qWait(20);
    EXPECT_EQ(form->member("grid"), nullptr);
}

} // namespace
} // namespace kelo::test
