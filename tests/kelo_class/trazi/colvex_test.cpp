// The column sort on a real grid over a local table: the toggling of each column, the pictures, the
// temporary index files and their removal.

#include "kelo_class/acursoradapter/datacursor.h"
#include "kelo_class/trazi/colvex.h"
#include "kelo_class/zeb_base/zebgrid.h"
#include "platform/core/files.h"
#include "platform/cursors/work_areas.h"
#include "platform/script/script.h"
#include "platform/tables/container.h"
#include "platform/tables/errors.h"
#include "platform/ui/form.h"
#include "platform/ui/grid/grid.h"
#include "procs/kelofunc/data_access.h"
#include "procs/kelofunc/session_object.h"
#include "tests/support/grid_form.h"
#include "tests/support/screen_driver.h"

#include <QDir>
#include <QRegularExpression>
#include <QTableView>

namespace kelo::test {
namespace {

using cursors::cursorOf;
using cursors::WorkAreas;

// Looks in the current folder, where the sorts put their files. The pattern wants the .idx ending,
// so another file with the same beginning is not counted.
QStringList indexFiles() {
    return QDir::current().entryList({"TMPIDX_*.idx"}, QDir::Files);
}

// Puts three goods in a grid on a shown form and makes one sorter for the whole test. The sorter
// has to outlive the single calls, because the tests check what it does on the second and third
// sort of a column and what its release removes.
class ColumnSorts : public ScreenTest {
protected:
    ColumnSorts() {
        const tables::TablePtr table =
            tables::Table::create("roba", {{.name = "sifra", .width = 3}, {.name = "naziv", .width = 12}});
        // The record order differs from both sort orders, so an unsorted cursor can't pass for a
        // sorted one: 002 003 001 as appended, 001 002 003 by code, 003 001 002 by name.
        for (const auto& [code, name] : {std::pair{"002", "Čokolada"}, {"003", "Brašno"}, {"001", "Šećer"}})
            table->append({{0, code}, {1, name}});
        execScript("USE roba");
        form = create<Form>();
        form->setName("frmroba");
        Grid& grid = form->add<Grid>("grid1");
        grid.Move(0, 0, 300, 200);
        grid.setRecordSource("roba");
        form->Show();
        user.settle();
        sort = create<trazi::ColumnSort>();
    }

    Grid& grid() { return *qobject_cast<Grid*>(form->member("grid1")); }
    // Takes the column number from 1, as the grid's users count, and turns it into the list's
    // index from 0.
    Column& column(int number) { return *grid().columns()[number - 1]; }

    /// The codes from the top of the cursor's order, and the code of the current row.
    static QString codesInOrder() {
        const cursors::CursorPtr roba = cursorOf("roba");
        // Read before the walk, which moves the row. The loop ends past the last row, so a caller
        // that needs a certain row must go to it again.
        const QString current = roba->value(0).text();
        QStringList codes;
        for (roba->goTop(); !roba->isPastLast(); roba->skip())
            codes << roba->value(0).text();
        return codes.join(' ') + " at " + current;
    }

    // Joins each column's tag, which holds its last direction, to the picture on its header. A
    // column sorted earlier shows as "Up:", with the direction kept and the picture gone, and one
    // not yet sorted as ":".
    QString pictures() {
        QStringList shown;
        for (int number : {1, 2})
            shown << column(number).tag + ":" + column(number).header()->picture();
        return shown.join(' ');
    }

    std::shared_ptr<Form> form;
    std::shared_ptr<trazi::ColumnSort> sort;
};

TEST_F(ColumnSorts, EachColumnTogglesItsOwnDirectionAndOnlyTheLastShowsAPicture) {
    cursorOf("roba")->go(2);
    // naziv by the bytes of code page 1250: Brašno (B 42), Šećer (Š 8A), Čokolada (Č C8)
    const std::vector<std::tuple<int, QString, QString>> steps{
        {2, "003 001 002 at 003", ": Up:up.bmp"},       {2, "002 001 003 at 002", ": Down:down.bmp"},
        {2, "003 001 002 at 003", ": Up:up.bmp"},       {1, "001 002 003 at 001", "Up:up.bmp Up:"},
        {2, "002 001 003 at 002", "Up: Down:down.bmp"},
    };
    // The fourth step sorts by sifra and takes the picture from naziv, whose tag stays Up. The
    // fifth therefore turns naziv to Down and does not start it again at Up. From the second step
    // on, the sorter begins past the last row, where codesInOrder() left the cursor, and still has
    // to end on the first.
    for (const auto& [number, order, shown] : steps) {
        sort->colvex(&column(number));
        EXPECT_EQ(codesInOrder(), order) << "column " << number;
        EXPECT_EQ(pictures(), shown) << "column " << number;
    }
    // Each sort writes a new file, and none is removed on the way, even when a direction comes
    // back: five steps, five files, four of them for column 2.
    EXPECT_EQ(indexFiles().size(), steps.size());
    EXPECT_EQ(
        indexFiles().filter(QRegularExpression("^TMPIDX_grid1Column2Text1ControlSource.+\\.idx$")).size(), 4);
}

TEST_F(ColumnSorts, AColumnThatGivesNoKeyLeavesOrderRowAndPicturesAsTheyWere) {
    // Gives the failed sort something to spoil: an order by code, a picture on column 1 and, after
    // go(2), code 003 as the current row.
    sort->colvex(&column(1));
    cursorOf("roba")->go(2);
    // A grid can show an empty text, but no index can be made on one.
    column(2).setControlSource("LEFT(roba.naziv, 0)");
    EXPECT_EQ(errorOf([&] { sort->colvex(&column(2)); }).number, errors::badKey);
    EXPECT_EQ(codesInOrder(), "001 002 003 at 003");
    EXPECT_EQ(pictures(), "Up:up.bmp :");
    // The one file is that of the first sort; the refused key leaves none behind.
    EXPECT_EQ(indexFiles().size(), 1);
}

TEST_F(ColumnSorts, AnEarlierSortStaysOpenWhileAFurtherCursorWalksInIt) {
    sort->colvex(&column(2));
    // Opens the same table a second time in a free area, so that two cursors can use one index
    // file while each keeps its own row and order.
    execScript("USE roba AGAIN IN 0 ALIAS druga");
    cursorOf("druga")->setOrder(cursorOf("roba")->order());
    // Moves roba to a new index. If this closed the earlier one, druga would lose the order it is
    // walking in.
    sort->colvex(&column(1));
    const cursors::CursorPtr other = cursorOf("druga");
    QStringList codes;
    for (other->goTop(); !other->isPastLast(); other->skip())
        codes << other->value(0).text();
    EXPECT_EQ(codes.join(' '), "003 001 002");
}

TEST_F(ColumnSorts, ItsEndRemovesEveryIndexFileOfTheFolderThatNoCursorHolds) {
    const tables::TablePtr table = cursorOf("roba")->table();
    // Stands for a file left by an earlier run: made and closed again, so no cursor holds it.
    table->closeIndexFile(table->createIndexFile("TMPIDX_earlierrun", {.key = "sifra"}));
    // Has the same beginning but another ending, so a removal that went by the beginning alone
    // would take it too.
    writeFile("TMPIDX_notes.txt", "stays");
    sort->colvex(&column(1));
    sort->colvex(&column(2));
    ASSERT_EQ(indexFiles().size(), 3);
    // The cursor's order is the name of its index file without the ending, in upper case, which is
    // why the file name is raised before the comparison.
    const QString inUse = cursorOf("roba")->order();
    sort->release();
    // Of the three files the earlier run's and the one by sifra go. The one by naziv stays, as
    // roba still walks in it.
    ASSERT_EQ(indexFiles().size(), 1);
    EXPECT_EQ(indexFiles()[0].toUpper(), inUse + ".IDX");
    EXPECT_TRUE(fileExists("TMPIDX_notes.txt"));
}

TEST_F(ColumnSorts, TheColumnMenuShowsAndHidesColumns) {
    // The three added columns get captions because the menu lists its columns by caption.
    grid().setColumnCount(5);
    for (int number : {3, 4, 5})
        column(number).header()->setCaption(QString("Stupac %1").arg(number));
    // The reference is filled when the menu opens, so it is read after showmenu() has returned.
    // Choosing the caption of a visible column hides it.
    const Shown& menu = user.whenShown([this](const Shown&) { user.click("sifra"); });
    sort->showmenu(grid().asValue());
    EXPECT_EQ(menu.buttons,
              (QStringList{"All", "Costum", "-", "sifra", "naziv", "Stupac 3", "Stupac 4", "Stupac 5"}));
    EXPECT_FALSE(column(1).isVisible());
    sort->showmenu(Value("no grid")); // not an object: nothing opens
}

TEST_F(ColumnSorts, TheTooltipShowsTheValueOfTheCellUnderTheMouse) {
    Column& name = column(2);
    const QTableView& view = grid().viewOf(2);
    // The model counts from 0, so index(2, 1) is the third row of the second column. Its centre is
    // mapped from the grid's view to the form's surface, because settooltip() takes the mouse
    // position on the form.
    const QPoint onForm =
        view.viewport()->mapTo(form->surface(), view.visualRect(view.model()->index(2, 1)).center());
    sort->settooltip(&name, onForm.x(), onForm.y());
    EXPECT_EQ(grid().toolTip(), "Šećer");
    // The call leaves the cursor on the record of the cell pointed at.
    EXPECT_EQ(cursorOf("roba")->recordNumber(), 3);
}

/// The sort as the user starts it, from the grid's menu, on a local table and on a data cursor.
class SortsFromTheMenu : public ScreenTest {
protected:
    SortsFromTheMenu() {
        const tables::ContainerPtr database = tables::Container::create("merka");
        const tables::TablePtr table =
            database->createTable("roba", {{.name = "robaID", .type = tables::FieldType::Integer},
                                           {.name = "sifra", .width = 3},
                                           {.name = "naziv", .width = 12}});
        for (const auto& [key, code, name] :
             {std::tuple{1, "002", "Čokolada"}, {2, "003", "Brašno"}, {3, "001", "Šećer"}})
            table->append({{0, key}, {1, code}, {2, name}});
        WorkAreas::current().openDatabase("merka");
        appset();
        sessionObject()->set("nconectiontype", 1);
        sessionObject()->set("cdatasource", "merka");
    }

    // Binds two columns to the alias and gives each cell a right click that opens the grid's menu
    // for that cell. The alias may name a plain table or a data cursor; the tests choose the kind
    // of sort afterwards through lsqlsort.
    zebgrid& showGrid(const QString& alias) {
        zebgrid& grid = showGridOn<zebgrid>(form, user, alias);
        grid.lsort = true;
        grid.setColumnCount(2);
        for (int number : {1, 2}) {
            Column& column = *grid.columns()[number - 1];
            column.setControlSource(alias + (number == 1 ? ".sifra" : ".naziv"));
            column.header()->setCaption(number == 1 ? "Šifra" : "Naziv");
            column.setWidth(number == 1 ? 70 : 150);
            Object& cell = *column.member("Text1");
            // The handler keeps a reference to the grid, so it must not run once the form that
            // holds the grid is gone.
            cell.overrideMethod("RightClick", [&grid](Object& self, Arguments&) {
                grid.gridmenu(self.shared_from_this());
                return Value(true);
            });
        }
        grid.Refresh();
        return grid;
    }

    /// Right-clicks a cell of the column and chooses the sort from the menu.
    void sortFromMenu(zebgrid& grid, int column) {
        // The left click makes the cell current first, as the right click goes to the current
        // cell's control. The answer is set up before that right click, because the menu opens
        // within it.
        user.click(*grid.viewOf(column).viewport(), cellCentre(grid, 2, column));
        user.answer(QString("Sortiraj po : ") + (column == 1 ? "Šifra" : "Naziv"));
        user.rightClick(*grid.currentCellControl());
    }

    // Row and column count from 1 here and from 0 in the model.
    static QPoint cellCentre(Grid& grid, int row, int column) {
        QTableView& view = grid.viewOf(column);
        return view.visualRect(view.model()->index(row - 1, column - 1)).center();
    }

    /// The names from the top of the order, and at the end the name of the current row.
    static QString namesInOrder(const QString& alias) {
        const cursors::CursorPtr rows = cursorOf(alias);
        const QString current = rows->value(rows->field("naziv")).text().trimmed();
        QStringList names;
        for (rows->goTop(); !rows->isPastLast(); rows->skip())
            names << rows->value(rows->field("naziv")).text().trimmed();
        return names.join(' ') + " at " + current;
    }

    std::shared_ptr<Form> form;
};

TEST_F(SortsFromTheMenu, ThreeLocalSortsGoUpDownAndUpWithTheRowOnTheFirst) {
    execScript("USE merka!roba");
    zebgrid& grid = showGrid("roba");
    // Whichever area is selected, the sort is that of the grid's cursor.
    tables::Table::create("drugo", {{.name = "naziv", .width = 12}});
    // Leaves drugo selected, which also has a field naziv, so a sort of the selected area would go
    // unnoticed by the key and show only in roba's order.
    execScript("SELECT 0\nUSE drugo");
    const QString orders[] = {"Brašno Šećer Čokolada at Brašno", "Čokolada Šećer Brašno at Čokolada",
                              "Brašno Šećer Čokolada at Brašno"};
    for (const QString& order : orders) {
        sortFromMenu(grid, 2);
        EXPECT_EQ(grid.activeRow(), 1);
        EXPECT_EQ(namesInOrder("roba"), order);
    }
    EXPECT_EQ(grid.columns()[1]->header()->picture(), "up.bmp");
    // The sorter is made on demand by the menu and kept as a member of the form; its memory of the
    // last direction is what makes the second sort go down.
    EXPECT_NE(form->member("colvex"), nullptr);
    user.screenshot("colvex_sorted_header", form->widget());
}

TEST_F(SortsFromTheMenu, OnTheServerTheFieldGoesIntoTheOrderByAndTheGridIsBoundAgain) {
    const ObjectPtr made = crecursorRW("select * from merka!roba", "robaID", "roba", "c1");
    // Gives access to the order text and its predecessor, which the grid doesn't show.
    auto* data = qobject_cast<datacursor*>(made.get());
    zebgrid& grid = showGrid("c1");
    grid.lsqlsort = true;
    const std::tuple<QString, QString, QString> steps[] = {
        {"naziv", "", "Brašno Šećer Čokolada at Brašno"},
        {"naziv DESC", "naziv", "Čokolada Šećer Brašno at Čokolada"},
        {"naziv", "naziv DESC", "Brašno Šećer Čokolada at Brašno"},
    };
    for (const auto& [orderBy, lastOrderBy, order] : steps) {
        // Starts from the last row, so that ending on row 1 is the work of the sort.
        cursorOf("c1")->goBottom();
        sortFromMenu(grid, 2);
        // The new order is built from the one before: empty gives naziv, naziv gives naziv DESC,
        // and that gives naziv again. The replaced text moves to clastorderby.
        EXPECT_EQ(data->orderBy(), orderBy);
        EXPECT_EQ(data->clastorderby, lastOrderBy);
        EXPECT_EQ(grid.activeRow(), 1);
        EXPECT_EQ(namesInOrder("c1"), order);
    }
    // The sort binds the grid again, so the record source and the column's field are checked to be
    // what they were.
    EXPECT_EQ(grid.recordSource(), "c1");
    EXPECT_EQ(grid.columns()[1]->controlSource(), "c1.naziv");
    // The rows came back in order from the query, so no index was made.
    EXPECT_TRUE(indexFiles().isEmpty());
}

TEST_F(SortsFromTheMenu, OnTheServerAColumnWithNoDataCursorBehindItIsSortedLocally) {
    execScript("USE merka!roba");
    zebgrid& grid = showGrid("roba");
    // Asks for the server's sort, but roba was opened by USE and has no data cursor. The sort
    // falls back on an index, hence the one file.
    grid.lsqlsort = true;
    sortFromMenu(grid, 2);
    EXPECT_EQ(namesInOrder("roba"), "Brašno Šećer Čokolada at Brašno");
    EXPECT_EQ(indexFiles().size(), 1);
}

} // namespace
} // namespace kelo::test
