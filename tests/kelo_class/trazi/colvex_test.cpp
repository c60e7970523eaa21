// The column sort on a real grid over a local table: the toggling of each column, the pictures, the
// temporary index files and their removal.

#include "kelo_class/trazi/colvex.h"
#include "platform/core/files.h"
#include "platform/cursors/work_areas.h"
#include "platform/script/script.h"
#include "platform/ui/form.h"
#include "platform/ui/grid/grid.h"
#include "tests/support/screen_driver.h"

#include <QDir>
#include <QRegularExpression>

namespace kelo::test {
namespace {

using cursors::cursorOf;

class ColumnSorts : public ScreenTest {
protected:
    ColumnSorts() {
        const tables::TablePtr table =
            tables::Table::create("roba", {{.name = "sifra", .width = 3}, {.name = "naziv", .width = 12}});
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
    Column& column(int number) { return *grid().columns()[number - 1]; }

    /// The codes from the top of the cursor's order, and the code of the current row.
    static QString codesInOrder() {
        const cursors::CursorPtr roba = cursorOf("roba");
        const QString current = roba->value(0).text();
        QStringList codes;
        for (roba->goTop(); !roba->isPastLast(); roba->skip())
            codes << roba->value(0).text();
        return codes.join(' ') + " at " + current;
    }

    QString pictures() {
        QStringList shown;
        for (int number : {1, 2})
            shown << column(number).tag + ":" + column(number).header()->picture();
        return shown.join(' ');
    }

    static QStringList indexFiles() { return QDir::current().entryList({"TMPIDX_*.idx"}, QDir::Files); }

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
    for (const auto& [number, order, shown] : steps) {
        sort->colvex(&column(number));
        EXPECT_EQ(codesInOrder(), order) << "column " << number;
        EXPECT_EQ(pictures(), shown) << "column " << number;
    }
    EXPECT_EQ(indexFiles().size(), steps.size());
    EXPECT_EQ(
        indexFiles().filter(QRegularExpression("^TMPIDX_grid1Column2Text1ControlSource.+\\.idx$")).size(), 4);
}

TEST_F(ColumnSorts, ItsEndRemovesEveryIndexFileOfTheFolderThatNoCursorHolds) {
    const tables::TablePtr table = cursorOf("roba")->table();
    table->closeIndexFile(table->createIndexFile("TMPIDX_earlierrun", {.key = "sifra"}));
    writeFile("TMPIDX_notes.txt", "stays");
    sort->colvex(&column(1));
    sort->colvex(&column(2));
    ASSERT_EQ(indexFiles().size(), 3);
    const QString inUse = cursorOf("roba")->order();
    sort->release();
    ASSERT_EQ(indexFiles().size(), 1);
    EXPECT_EQ(indexFiles()[0].toUpper(), inUse + ".IDX");
    EXPECT_TRUE(fileExists("TMPIDX_notes.txt"));
}

} // namespace
} // namespace kelo::test
