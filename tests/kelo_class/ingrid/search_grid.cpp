/*
 * Builds what the in-grid search tests stand on: five goods rows and a form whose grid shows them.
 * The rows go to a free table, to a local database or to a fresh PostgreSQL database, and the two
 * database variants also fill the session object with the connection settings. A test makes the
 * rows first and then calls showSearchGrid, which stores the grid pointer that the cell, caption
 * and click helpers dereference.
 */
#include "tests/kelo_class/ingrid/search_grid.h"

#include "platform/cursors/work_areas.h"
#include "platform/remote/connections.h"
#include "platform/script/script.h"
#include "platform/tables/container.h"
#include "procs/kelofunc/session_object.h"
#include "tests/support/grid_form.h"
#include "tests/support/postgres.h"

#include <QTableView>

namespace kelo::test {
namespace {

// "AB" begins ABC and ABD but stands inside XAB, so a search from the start of the name and one
// anywhere in it find different rows. The order by key also differs from the order by name.
const std::tuple<int, const char*, const char*> goods[] = {
    {1, "001", "XAB"}, {2, "002", "ABC"}, {3, "003", "Šećer"}, {4, "004", "Čokolada"}, {5, "005", "ABD"}};

tables::Fields goodsFields() {
    return {{.name = "robaID", .type = tables::FieldType::Integer},
            {.name = "sifra", .width = 3},
            {.name = "naziv", .width = 20}};
}

// Values go in by field position, so the numbers 0, 1 and 2 must follow the order in goodsFields.
void fill(tables::Table& table) {
    for (const auto& [key, code, name] : goods)
        table.append({{0, key}, {1, code}, {2, name}});
}

} // namespace

void SearchGridTest::makeFreeGoods() {
    fill(*tables::Table::create("roba", goodsFields()));
    execScript("USE roba");
}

void SearchGridTest::makeGoods(BackEnd backEnd) {
    appset();
    Object& settings = *sessionObject();
    if (backEnd == BackEnd::Local) {
        const tables::ContainerPtr database = tables::Container::create("merka");
        fill(*database->createTable("roba", goodsFields()));
        cursors::WorkAreas::current().openDatabase("merka");
        settings.set("nconectiontype", 1);
        settings.set("cdatasource", "merka");
        return;
    }
    connectionString = freshPostgresDatabase();
    const int handle =
        remote::Connections::current().add(std::make_shared<remote::Connection>(connectionString));
    QString rows;
    // Builds "(1, '001', 'XAB'), (2, '002', 'ABC')" and so on. The texts are quoted but not
    // escaped, so a name added to goods must hold no single quote.
    for (const auto& [key, code, name] : goods)
        rows += QString("%1(%2, '%3', '%4')").arg(rows.isEmpty() ? "" : ", ").arg(key).arg(code, name);
    remote::Connections::current().get(handle).execute(
        "create table roba (robaID integer primary key, sifra varchar(3), naziv varchar(20)); "
        "insert into roba values " +
        rows);
    settings.set("nconectiontype", 2);
    // Here cdatasource holds the numeric connection handle, while the local mode puts the database
    // name there.
    settings.set("cdatasource", handle);
    settings.set("cconnectionstring", connectionString);
}

zebgrid& SearchGridTest::showSearchGrid(const QString& alias, bool sqlMode, const QString& field) {
    form = create<Form>();
    form->Move(0, 0, 420, 220);
    zebgrid& made = form->add<zebgrid>("grid");
    made.Move(0, 0, 400, 150);
    made.lsqlfiltermode = sqlMode;
    made.setColumnCount(2);
    made.setRecordSource(alias);
    const QStringList sources{alias + ".sifra", alias + "." + field};
    for (int number : {1, 2}) {
        Column& column = *made.columns()[number - 1];
        column.setControlSource(sources[number - 1]);
        column.header()->setCaption(number == 1 ? "Šifra" : "Naziv");
        column.setWidth(number == 1 ? 80 : 220);
    }
    Column& searched = *made.columns()[1];
    // The old Text1 has to go first, since the search cell takes over that name and searchCell
    // finds it by it.
    searched.RemoveObject("Text1");
    const ObjectPtr cell = constructObject("ingrid");
    cell->set("clocateexpression", sources[1]);
    searched.addMember("Text1", cell);
    form->add<CommandButton>("next").Move(0, 170);
    form->Show();
    user.settle();
    grid = &made;
    return made;
}

ingrid::ingrid& SearchGridTest::searchCell() const {
    return *qobject_cast<ingrid::ingrid*>(grid->columns()[1]->member("Text1"));
}

QString SearchGridTest::headerCaption() const {
    return grid->columns()[1]->header()->caption();
}

QString SearchGridTest::namesInOrder(const QString& alias) {
    const cursors::CursorPtr rows = cursors::cursorOf(alias);
    const int naziv = rows->field("naziv");
    // The current name is read before the loop, which moves the cursor and leaves it past the last
    // row. A cursor already past the end gives an empty name after "at".
    const QString current = rows->isPastLast() ? QString() : rows->value(naziv).text().trimmed();
    QStringList names;
    for (rows->goTop(); !rows->isPastLast(); rows->skip())
        names << rows->value(naziv).text().trimmed();
    return names.join(' ') + " at " + current;
}

void SearchGridTest::clickSearchCell(int row) {
    QTableView& view = grid->viewOf(2);
    // Rows count from 1 here and from 0 in the model. visualRect answers in viewport coordinates,
    // so the click goes to the viewport.
    user.click(*view.viewport(), view.visualRect(view.model()->index(row - 1, 1)).center());
}

} // namespace kelo::test
