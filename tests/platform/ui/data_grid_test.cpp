/*
 * Holds the data grid against answers reached another way: local SQL over the same rows, sums
 * worked by hand, or a second grid that loads a saved layout. The fixture opens 90 rows under the
 * alias promet and hands the grid a snapshot of that cursor, so a SELECT on promet and the grid
 * have to agree. Columns are changed in place through a reference and take effect with
 * applyColumns; groupBy then builds the tree of groups. Where a test plays the user, the answer to
 * a menu is set up before the click that opens it.
 */
#include "platform/core/files.h"
#include "platform/cursors/work_areas.h"
#include "platform/script/script.h"
#include "platform/sql/local_sql.h"
#include "platform/ui/data_grid/data_grid.h"
#include "platform/ui/data_grid/snapshot.h"
#include "tests/support/screen_driver.h"

#include <QHeaderView>

namespace kelo::data_grid {
namespace {

using tables::FieldType;
using tables::Table;
using tables::TablePtr;

// The names are not in alphabetical order and each begins with a letter outside ASCII, so the
// groups match an ORDER BY only if both sides sort by the same rules.
const QStringList warehouses{"Šibenik", "Čakovec", "Đakovo", "Žminj"};
const QStringList articles{"ulje", "brašno", "šećer"};

/// 90 movements: row n is in warehouse n mod 4 and article n mod 3, with the quantity n / 8 (null for every
/// seventh row) and the amount n * 1.37.
TablePtr movements() {
    // 4 and 3 share no factor, so the pairs of warehouse and article repeat every 12 rows: six
    // pairs occur eight times and six seven times. The nulls of every seventh row fall so that
    // each pair has exactly one, which makes COUNT(kolicina) one less than COUNT(*) in every
    // group.
    const TablePtr rows = Table::inMemory(
        {{.name = "skladiste", .width = 20},
         {.name = "artikl", .width = 10},
         {.name = "kolicina", .type = FieldType::Numeric, .width = 10, .decimals = 3, .nullable = true},
         {.name = "iznos", .type = FieldType::Numeric, .width = 12, .decimals = 2}});
    for (int n = 1; n <= 90; ++n)
        rows->append({{0, warehouses[n % 4]},
                      {1, articles[n % 3]},
                      {2, n % 7 == 0 ? Value::null() : Value(Decimal(n) / 8)},
                      {3, Decimal(n) * 1.37_d}});
    return rows;
}

class DataGridTest : public test::ScreenTest {
protected:
    DataGridTest() {
        // The statements of the tests name this alias, and the snapshot is read from it, so the
        // cursor has to be open first.
        cursors::WorkAreas::current().open(movements(), "promet");
        grid.setRows(snapshotOf(*cursors::WorkAreas::current().get("promet")));
        grid.resize(700, 500);
        grid.show();
        user.settle();
    }

    // The same index serves for the grid's columns, the model and the totals of a group. It does
    // not follow the header when a section is moved.
    int column(const char* key) const { return grid.findColumn(key); }

    /// The rows of a local query, a vector of values per row.
    static std::vector<std::vector<Value>> query(const QString& statement) {
        const TablePtr result = sql::select(statement);
        std::vector<std::vector<Value>> rows;
        for (int record = 1; record <= result->recordCount(); ++record) {
            // The bytes need a name of their own, since value() gets a bare pointer into them for
            // every field of the row.
            const QByteArray bytes = result->record(record);
            std::vector<Value>& row = rows.emplace_back();
            for (int field = 0; field < result->layout().fieldCount(); ++field)
                row.push_back(result->value(bytes.constData(), field));
        }
        return rows;
    }

    // A null matches only another null, never a zero. The SQL side sets the scale: if it has three
    // decimals, our 1.23456 is compared as 1.235.
    static bool sameAmount(const Value& ours, const Value& sql) {
        if (ours.isNull() || sql.isNull())
            return ours.isNull() && sql.isNull();
        // Local SQL gives an average the decimals of its field.
        return ours.number().rounded(sql.number().scale()) == sql.number();
    }

    DataGrid grid;
};

TEST_F(DataGridTest, GroupTotalsAreThoseOfTheSameGroupingInSql) {
    const std::pair<Aggregate, const char*> aggregates[] = {
        {Aggregate::Sum, "SUM(%1)"},          {Aggregate::Average, "AVG(%1)"},
        {Aggregate::Lowest, "MIN(%1)"},       {Aggregate::Highest, "MAX(%1)"},
        {Aggregate::ValueCount, "COUNT(%1)"}, {Aggregate::Count, "COUNT(*)"}};
    for (const auto& [aggregate, function] : aggregates) {
        grid.column(column("kolicina")).aggregate = aggregate;
        grid.column(column("iznos")).aggregate = aggregate;
        grid.applyColumns();
        grid.groupBy({"skladiste", "artikl"});
        const auto expected =
            query(QString("SELECT skladiste, artikl, %1, %2 FROM promet GROUP BY skladiste, "
                          "artikl ORDER BY skladiste, artikl")
                      .arg(QString(function).arg("kolicina"), QString(function).arg("iznos")));
        // Four warehouses times three articles. Stopping here keeps expected[row++] within bounds
        // when the query gives fewer rows.
        ASSERT_EQ(expected.size(), 12u);
        size_t row = 0;
        const Group& root = *grid.model().root();
        ASSERT_EQ(root.groups.size(), 4u);
        for (const auto& warehouse : root.groups) {
            for (const auto& article : warehouse->groups) {
                // The flat rows of the query and the tree are walked in step. As row is raised
                // here, the messages below count it from 1.
                const std::vector<Value>& sql = expected[row++];
                EXPECT_EQ(warehouse->key, sql[0]);
                EXPECT_EQ(article->key, sql[1]);
                EXPECT_TRUE(sameAmount(article->totals[column("kolicina")], sql[2])) << function << row;
                EXPECT_TRUE(sameAmount(article->totals[column("iznos")], sql[3])) << function << row;
            }
        }
        // The outer level needs a query of its own: every warehouse mixes articles of 7 and of 8
        // rows, so the average of their averages would not be its average.
        const auto outer =
            query(QString("SELECT skladiste, %1 FROM promet GROUP BY skladiste ORDER BY skladiste")
                      .arg(QString(function).arg("iznos")));
        for (size_t group = 0; group < 4; ++group)
            EXPECT_TRUE(sameAmount(root.groups[group]->totals[column("iznos")], outer[group][1])) << function;
    }
}

TEST_F(DataGridTest, FootersShowTheTotalsWithPrefixAndFormat) {
    // Sibenik holds rows 4, 8, ..., 88: 22 rows of amounts 1.37 * (4 + 8 + ... + 88) = 1.37 * 1012.
    GridColumn& amount = grid.column(column("iznos"));
    amount.aggregate = Aggregate::Sum;
    amount.totalPrefix = "Ukupno ";
    amount.totalFormat = "Currency";
    GridColumn& quantity = grid.column(column("kolicina"));
    quantity.aggregate = Aggregate::Deviation;
    grid.applyColumns();
    grid.groupBy({"skladiste"});
    const auto& groups = grid.model().root()->groups;
    // The key comes from a field 20 wide and may carry its padding, so only its start is compared.
    const auto found = std::ranges::find_if(
        groups, [](const auto& group) { return group->key.text().startsWith("Šibenik"); });
    ASSERT_NE(found, groups.end());
    const Group& sibenik = **found;
    // The footer is the last child of its group, here after the 22 rows.
    const QModelIndex footer =
        grid.model().index(sibenik.childCount() - 1, column("iznos"), grid.model().indexOfGroup(sibenik));
    EXPECT_EQ(footer.data().toString(), "Ukupno 1.386,44 €");
    EXPECT_EQ(grid.model().indexOfGroup(sibenik).data().toString(), "skladiste: Šibenik (22)");
    // Quantities n / 8 of those rows but 28, 56 and 84: by hand, a sample deviation of 3.2613, shown with the
    // field's three decimals.
    EXPECT_EQ(footer.siblingAtColumn(column("kolicina")).data().toString(), "3,261");
    user.screenshot("data_grid_totals", &grid);
}

TEST_F(DataGridTest, TheUserGroupsThroughTheHeaderAndOpensAndClosesGroupsWithKeys) {
    QHeaderView& header = *grid.header();
    // Ten pixels in, the point is clear of the section's left edge. It is used again after
    // grouping, so artikl has to keep its place in the header.
    const QPoint onArticle(header.sectionViewportPosition(column("artikl")) + 10, header.height() / 2);
    user.answer("Grupiraj po: artikl");
    user.click(*header.viewport(), onArticle, Qt::RightButton);
    EXPECT_EQ(grid.grouping(), QStringList{"artikl"});
    user.settle();
    user.screenshot("data_grid_grouped", &grid);

    const QModelIndex first = grid.model().index(0, 0);
    EXPECT_TRUE(grid.isExpanded(first));
    user.click(*grid.viewport(), grid.visualRect(first).center());
    user.type("{Left}");
    EXPECT_FALSE(grid.isExpanded(first));
    user.type("{Right}");
    EXPECT_TRUE(grid.isExpanded(first));

    user.answer("Ukloni grupiranje");
    user.click(*header.viewport(), onArticle, Qt::RightButton);
    EXPECT_TRUE(grid.grouping().isEmpty());
}

// Positions count from 0 and the search begins after the current row, so asking for the same text
// again walks on from row 4 to row 8, positions 3 and 7.
TEST_F(DataGridTest, FindsByContainingInAnyCaseFromTheNextRowRound) {
    const int warehouse = column("skladiste");
    EXPECT_TRUE(grid.findContaining(warehouse, "ŠIB"));
    EXPECT_EQ(grid.currentPosition(), 3); // row 4
    EXPECT_TRUE(grid.findContaining(warehouse, "šib"));
    EXPECT_EQ(grid.currentPosition(), 7);
    // Row 88 is the last one of Šibenik, as the next would be 92. The search passes 89 and 90 and
    // goes on from the top.
    grid.moveTo(87);
    EXPECT_TRUE(grid.findContaining(warehouse, "benik"));
    EXPECT_EQ(grid.currentPosition(), 3);
    EXPECT_FALSE(grid.findContaining(warehouse, "Osijek"));
    EXPECT_EQ(grid.currentPosition(), 3);
}

TEST_F(DataGridTest, TheClipTextIsTheSelectedRowsUnderTheCaptions) {
    grid.column(column("artikl")).visible = false;
    grid.applyColumns();
    grid.header()->moveSection(grid.header()->visualIndex(column("iznos")), 0);
    user.click(*grid.viewport(), grid.visualRect(grid.model().index(1, 0)).center());
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ControlModifier,
                      grid.visualRect(grid.model().index(6, 0)).center());
    // Positions 1 and 6 are rows 2 and 7: 2 * 1.37 = 2.74 with 2 / 8 = 0.250, and 7 * 1.37 = 9.59
    // with a null quantity, which leaves nothing after its tab. The columns come in the order on
    // the screen, without the hidden one.
    EXPECT_EQ(grid.selectedPositions(), (std::vector<int>{1, 6}));
    EXPECT_EQ(grid.clipText(), "iznos\tskladiste\tkolicina\r\n"
                               "2,74\tĐakovo\t0,250\r\n"
                               "9,59\tŽminj\t\r\n");
}

TEST_F(DataGridTest, ALayoutComesBackAndOneThatIsNoLayoutIsPassedOver) {
    grid.column(column("iznos")).aggregate = Aggregate::Average;
    grid.column(column("iznos")).totalPrefix = "Prosjek ";
    grid.column(column("artikl")).visible = false;
    grid.column(column("skladiste")).caption = "Skladište";
    grid.applyColumns();
    grid.setColumnWidth(column("kolicina"), 133);
    grid.header()->moveSection(grid.header()->visualIndex(column("iznos")), 0);
    grid.groupBy({"skladiste"});
    grid.saveLayout(sandbox.path("raspored"));

    // Puts key, caption, width, visibility, aggregate and prefix of each column into one string,
    // in the order on the screen and with hidden columns included, so that two grids can be
    // compared at once.
    const auto shown = [](const DataGrid& each) {
        QStringList columns;
        for (int place = 0; place < each.columnCount(); ++place) {
            const GridColumn& column = each.column(each.columnAt(place));
            columns.append(QString("%1 %2 %3 %4 %5 %6")
                               .arg(column.key, column.caption)
                               .arg(column.width)
                               .arg(column.visible)
                               .arg(static_cast<int>(column.aggregate))
                               .arg(column.totalPrefix));
        }
        return columns.join(", ") + " / " + each.grouping().join(",");
    };
    DataGrid restored;
    restored.setRows(movements());
    const QString defaults = shown(restored);
    // The last of these has a usable width of 50 beside an aggregate that is refused. The width
    // must not be taken over either: a layout is applied whole or not at all.
    for (const QByteArray& spoilt :
         {QByteArray("not a layout"), QByteArray("{}"), QByteArray(R"({"columns": 3, "groupBy": []})"),
          QByteArray(R"({"columns": [{"key": "iznos", "width": 50, "aggregate": 9}], "groupBy": []})")}) {
        writeFile("pokvaren", spoilt);
        EXPECT_FALSE(restored.loadLayout(sandbox.path("pokvaren"))) << spoilt.toStdString();
        EXPECT_EQ(shown(restored), defaults);
    }
    EXPECT_FALSE(restored.loadLayout(sandbox.path("nema")));
    ASSERT_TRUE(restored.loadLayout(sandbox.path("raspored")));
    EXPECT_EQ(shown(restored),
              "iznos iznos 112 1 3 Prosjek , skladiste Skladište 176 1 0 , artikl artikl 96 0 0 , "
              "kolicina kolicina 133 1 0  / skladiste");
    EXPECT_EQ(shown(restored), shown(grid));
}

TEST_F(DataGridTest, RequeryShowsAQuerysRowsWithFieldNamesAsCaptionsAndKeepsThemWhenItFails) {
    grid.requery("", "SELECT artikl, SUM(iznos) AS ukupno FROM promet GROUP BY artikl");
    ASSERT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(grid.column(1).caption, "ukupno");
    // Articles of rows 3, 6, ..., 90: 1.37 * 1395.
    int oil = 0;
    // The query has no ORDER BY, so the row of ulje is looked for instead of assumed.
    while (oil < 3 && !grid.valueAt(oil, 0).text().startsWith("ulje"))
        ++oil;
    ASSERT_LT(oil, 3);
    EXPECT_EQ(grid.valueAt(oil, 1), Value(1911.15_d));
    EXPECT_ANY_THROW(grid.requery("", "SELECT nepostoji FROM promet"));
    EXPECT_EQ(grid.rowCount(), 3);

    // A database by its name, current only while the query runs.
    execScript(R"(CREATE DATABASE merka
        CREATE TABLE roba (sifra C(3), naziv C(20))
        INSERT INTO roba VALUES ("001", "Čokolada")
        SET DATABASE TO)");
    grid.requery("merka", "SELECT naziv FROM roba");
    ASSERT_EQ(grid.rowCount(), 1);
    // Eight letters, padded to the 20 of the field.
    EXPECT_EQ(grid.valueAt(0, 0), Value("Čokolada" + QString(12, u' ')));
    // The script left no database current, and requery has to return to that state.
    EXPECT_FALSE(cursors::WorkAreas::current().currentDatabase());
}

} // namespace
} // namespace kelo::data_grid
