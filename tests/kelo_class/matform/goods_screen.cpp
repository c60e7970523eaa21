/*
 * Sets up the same two goods on Postgres or in a local database, so that one test body can run on
 * both. The constructor fills the session settings, builds the tables and only then opens c1,
 * because the data cursor is made from those settings. rowsOf gives the table's contents in one
 * text form for both back ends, which lets the tests compare against a single expected string.
 */
#include "tests/kelo_class/matform/goods_screen.h"

#include "platform/core/format.h"
#include "platform/core/text.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/registration.h"
#include "platform/expr/session.h"
#include "platform/remote/connections.h"
#include "platform/tables/container.h"
#include "procs/kelofunc/data_access.h"
#include "procs/kelofunc/session_object.h"
#include "tests/support/postgres.h"

namespace kelo::test {
namespace {

// The sequence comes first because the default of artikliID refers to it. The inserts leave
// artikliID out, so A1 gets 1 and B2 gets 2, the number the archive row carries.
constexpr auto serverTables =
    "create sequence sq_artikli_artikliID; "
    "create table artikli (artikliID integer primary key default nextval('sq_artikli_artikliID'), "
    "sifra varchar(6) unique, naziv varchar(20), korisnik varchar(40), tip_upd varchar(1), "
    "datum_upd timestamp); "
    "insert into artikli (sifra, naziv) values ('A1', 'Šećer'), ('B2', 'Čaj'); "
    "create table _artikli (artikliID integer, sifra varchar(6), naziv varchar(20), korisnik varchar(40), "
    "tip_upd varchar(1), datum_upd timestamp, fildchange varchar(100)); "
    "insert into _artikli values (2, 'B2', 'Stari čaj', null, null, null, 'naziv;')";

void makeLocalTable() {
    using tables::FieldType;
    const tables::ContainerPtr database = tables::Container::create("merka");
    const tables::TablePtr rows = database->createTable(
        "artikli", {{.name = "artikliID", .type = FieldType::Integer, .autoIncrement = true},
                    {.name = "sifra", .width = 6},
                    {.name = "naziv", .width = 20},
                    {.name = "korisnik", .width = 40, .nullable = true},
                    {.name = "tip_upd", .width = 1, .nullable = true},
                    {.name = "datum_upd", .type = FieldType::DateTime, .nullable = true}});
    // The candidate tag does here what "unique" does on the server: a second row with the same
    // sifra is refused.
    rows->createTag({.name = "sifra", .key = "sifra", .candidate = true});
    // Each pair is a field's position and its value: 1 is sifra, 2 is naziv. Position 0,
    // artikliID, is left to the auto-increment.
    rows->append({{1, "A1"}, {2, "Šećer"}});
    rows->append({{1, "B2"}, {2, "Čaj"}});
    tables::Fields archive = rows->layout().fields();
    // An archive row repeats the number of the row it came from, so artikliID must take the value
    // given, here 2.
    archive[0].autoIncrement = false;
    // Lands at position 6, after the six copied fields 0 to 5, which is where the append below
    // puts "naziv;".
    archive.push_back({.name = "fildchange", .width = 100, .nullable = true});
    database->createTable("_artikli", archive)->append({{0, 2}, {1, "B2"}, {2, "Stari čaj"}, {6, "naziv;"}});
}

} // namespace

KELO_CLASS(artikl_edit);

void addGoodsFields(Form& form) {
    auto& code = form.add<zebtextbox>("sifra");
    code.setControlSource("c1.sifra");
    code.Move(8, 8, 80);
    auto& name = form.add<zebtextbox>("naziv");
    name.setControlSource("c1.naziv");
    name.Move(8, 40, 200);
    form.setWidth(260);
}

artikl_edit::artikl_edit() {
    addGoodsFields(*this);
}

GoodsScreenTest::GoodsScreenTest(const QString& server) {
    appset();
    Object& settings = *sessionObject();
    settings.set("ckorisnik", "MARKO");
    if (onServer()) {
        // connect() reads connectionString, and onServerRun() finds the connection through the
        // cdatasource that connect() stores, so these three steps keep this order.
        connectionString = freshPostgresDatabase(server);
        connect();
        onServerRun(serverTables);
    } else {
        makeLocalTable();
        cursors::WorkAreas::current().openDatabase("merka");
        // With type 1 cdatasource holds a database name; with type 2, set in connect(), it holds
        // the number of a connection.
        settings.set("nconectiontype", 1);
        settings.set("cdatasource", "merka");
    }
    openGoods();
}

void GoodsScreenTest::connect() {
    Object& settings = *sessionObject();
    settings.set("nconectiontype", 2);
    settings.set("cdatasource",
                 remote::Connections::current().add(std::make_shared<remote::Connection>(connectionString)));
    settings.set("cconnectionstring", connectionString);
}

void GoodsScreenTest::openGoods() {
    // The order by artikliID is what lets the tests reach A1 with goTop and B2 with goBottom.
    goods = crecursorRW("select * from artikli order by artikliID", "artikliID", "artikli", "c1");
}

void GoodsScreenTest::onServerRun(const QString& statement) {
    remote::Connections::current().get(sessionObject()->get("cdatasource").toInt()).execute(statement);
}

QString GoodsScreenTest::rowsOf(const QString& columns) {
    const QString query = "select " + columns + " from artikli order by artikliID";
    if (onServer())
        return psql(connectionString, query);
    cursors::WorkAreas& areas = cursors::WorkAreas::current();
    // Reading the rows opens another work area, so the selected one is noted here and selected
    // again at the end; the caller's screen is not disturbed.
    const int selected = areas.selected();
    crecursor(query, "_rows", false);
    const cursors::CursorPtr rows = cursors::cursorOf("_rows");
    QStringList lines;
    for (rows->goTop(); !rows->isPastLast(); rows->skip()) {
        QStringList values;
        for (int field = 0; field < rows->fieldCount(); ++field) {
            const Value value = rows->value(field);
            // Padding is trimmed and null becomes empty text, to match what psql prints: an
            // unstamped A1 reads "A1|Šećer||" for sifra, naziv, korisnik and tip_upd.
            values << (value.isText()   ? trimmed(value.text())
                       : value.isNull() ? QString()
                                        : displayText(value, settings()));
        }
        lines << values.join(u'|');
    }
    areas.close("_rows");
    areas.select(selected);
    return lines.join(u'\n');
}

} // namespace kelo::test
