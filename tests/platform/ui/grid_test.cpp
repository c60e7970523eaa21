#include "platform/cursors/work_areas.h"
#include "platform/script/script.h"
#include "platform/ui/controls/buttons.h"
#include "platform/ui/controls/text_box.h"
#include "platform/ui/form.h"
#include "platform/ui/grid/grid.h"
#include "tests/support/grid_form.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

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

    static QString currentCode() { return cursors::cursorOf("roba")->value(0).text().trimmed(); }

    /// The middle of a cell.
    static QPoint cellCentre(Grid& grid, int row, int column) {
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
    EXPECT_EQ(grid.viewOf(3).model()->index(0, 2).data(Qt::TextAlignmentRole).value<Qt::Alignment>() &
                  Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
}

TEST_F(Grids, KeysMoveThePointerAndTheViewFollows) {
    makeGoods(100);
    Grid& grid = showGrid();
    const int page = grid.visibleRows();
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
}

TEST_F(Grids, ShowsTheCursorsOrderFilterHiddenRowsAndBuffer) {
    makeGoods(10);
    execScript("INDEX ON naziv TAG naziv\n"
               "SET ORDER TO naziv DESCENDING\n"
               "GO TOP");
    Grid& grid = showGrid();
    EXPECT_EQ(shownColumn(grid, 1).mid(0, 3), QStringList({"009", "008", "007"}));

    execScript("SET FILTER TO cijena > 9\nSET DELETED ON\nGO 8\nDELETE\nGO TOP");
    grid.Refresh();
    EXPECT_EQ(shownColumn(grid, 1), QStringList({"009", "007", "010"}));

    execScript("SET FILTER TO\nSET ORDER TO\nSET DELETED OFF\nGO TOP\n"
               "CURSORSETPROP('Buffering', 5)\nGO 2\nREPLACE naziv WITH 'Žličarka'");
    grid.Refresh();
    EXPECT_EQ(shown(grid, 2, 2), "Žličarka");
    EXPECT_EQ(grid.viewOf(1).model()->headerData(7, Qt::Vertical).toString(), QString(QChar(0x25A0)));

    // What the user types is in the buffer once the row is left, and painted on it.
    qobject_cast<TextBox*>(grid.columns()[1]->currentControl())->selectOnEntry = true;
    user.type("{Tab}Šipak{Down}");
    EXPECT_EQ(currentCode(), "003");
    EXPECT_EQ(shown(grid, 2, 2), "Šipak");
    EXPECT_EQ(execScript("GO 2\nRETURN GETFLDSTATE('naziv')"), Value(2));
    EXPECT_EQ(execScript("RETURN CURSORGETPROP('Buffering')"), Value(5));
}

TEST_F(Grids, LockedColumnsStayWhileTheOthersScroll) {
    makeGoods(5);
    Grid& grid = showGrid();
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
    EXPECT_EQ(result, Value("grid         3"));
    Grid& grid = *qobject_cast<Grid*>(form->member("grid"));
    EXPECT_EQ(shown(grid, 3, 1), "roba 3");
    EXPECT_EQ(shown(grid, 3, 2), "9"); // an expression shows as any value does
    EXPECT_EQ(grid.viewOf(2).model()->headerData(0, Qt::Horizontal).toString(), "Naziv robe");
    EXPECT_EQ(grid.viewOf(2).columnWidth(1), 90);
}

} // namespace
} // namespace kelo::test
