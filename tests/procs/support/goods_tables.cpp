#include "tests/procs/support/goods_tables.h"

#include "platform/cursors/work_areas.h"
#include "platform/remote/connections.h"
#include "platform/tables/container.h"
#include "platform/tables/transaction.h"
#include "procs/kelofunc/data_access.h"
#include "procs/kelofunc/session_object.h"
#include "tests/support/postgres.h"

namespace kelo::test {
namespace {

using tables::FieldType;

/// A column as both back ends make it: C text, N number, D date, I integer (the key when it is the first).
struct Column {
    const char* name;
    char type;
    int width = 0;
    int decimals = 0;
};

struct TableDefinition {
    const char* name;
    std::vector<Column> columns;
};

const std::vector<TableDefinition>& definitions() {
    static const std::vector<TableDefinition> tables{
        {"robprom", {{"robpromID", 'I'},         {"sifrasklad", 'C', 3},      {"ozndok", 'C', 2},
                     {"brojdok", 'C', 5},        {"godina_obr", 'C', 4},      {"datdok", 'D'},
                     {"tipdok", 'C', 2},         {"barkod", 'C', 13},         {"akonto", 'C', 7},
                     {"status", 'C', 1},         {"ulaz", 'N', 14, 3},        {"izlaz", 'N', 14, 3},
                     {"nabavna_", 'N', 14, 4},   {"ulaz_nav", 'N', 14, 2},    {"izlaz_nav", 'N', 14, 2},
                     {"prosnab_", 'N', 14, 4},   {"cijena", 'N', 14, 4},      {"iznos", 'N', 14, 2},
                     {"cijena_", 'N', 14, 2},    {"stara_", 'N', 14, 2},      {"cbez_por", 'N', 14, 2},
                     {"porez", 'N', 6, 2},       {"porez_iz", 'N', 14, 2},    {"ulaz_vrij", 'N', 14, 2},
                     {"izlaz_vrij", 'N', 14, 2}, {"ulaz_vrijbp", 'N', 14, 2}, {"izlaz_vrijbp", 'N', 14, 2},
                     {"pppv_ulaz", 'N', 14, 2},  {"pppv_izlaz", 'N', 14, 2},  {"kor_cijene", 'N', 14, 2},
                     {"kor_porez", 'N', 14, 2},  {"rabat_p", 'N', 6, 2},      {"carina_p", 'N', 6, 2},
                     {"zavistro_p", 'N', 6, 2},  {"mar_vrij", 'N', 14, 2},    {"mar_iz", 'N', 14, 4},
                     {"marza_p", 'N', 10, 2},    {"stanje", 'N', 14, 3},      {"saldon", 'N', 14, 2},
                     {"saldop", 'N', 14, 2}}},
        {"gstanje",
         {{"gstanjeID", 'I'},
          {"sifrasklad", 'C', 3},
          {"barkod", 'C', 13},
          {"stanje", 'N', 14, 3},
          {"ozndok", 'C', 2},
          {"brojdok", 'C', 5},
          {"datdok", 'D'},
          {"cijena", 'N', 14, 4},
          {"nabavna_", 'N', 14, 4},
          {"prosnab_", 'N', 14, 4},
          {"cijena_", 'N', 14, 2},
          {"cbez_por", 'N', 14, 2},
          {"rabat_p", 'N', 6, 2},
          {"carina_p", 'N', 6, 2},
          {"zavistro_p", 'N', 6, 2},
          {"sifdobav", 'C', 7},
          {"prvp_cijena", 'N', 14, 2},
          {"prmp_cijena", 'N', 14, 2}}},
        {"rsetup",
         {{"rsetupID", 'I'},
          {"sifrasklad", 'C', 3},
          {"ozndok", 'C', 2},
          {"godina_obr", 'C', 4},
          {"kor_cij", 'N', 1},
          {"cijenazu_", 'N', 1},
          {"dvostk_", 'N', 1},
          {"sifskl1", 'C', 3},
          {"ozndok1", 'C', 2}}},
        {"skladist",
         {{"skladistID", 'I'},
          {"sifrasklad", 'C', 3},
          {"malop_", 'N', 1},
          {"cijenakat_", 'N', 1},
          {"vrcijene", 'C', 20},
          {"SIFCJEN", 'C', 3}}},
        {"proizvod",
         {{"proizvodID", 'I'},
          {"barkod", 'C', 13},
          {"porez", 'N', 6, 2},
          {"prvp_cijena", 'N', 14, 2},
          {"prmp_cijena", 'N', 14, 2},
          {"dat_cij", 'D'},
          {"dok_cij", 'C', 10}}},
        {"cjen_sta",
         {{"cjen_staID", 'I'},
          {"SIFCJEN", 'C', 3},
          {"barkod", 'C', 13},
          {"vp_cijena", 'N', 14, 2},
          {"mp_cijena", 'N', 14, 2}}},
    };
    return tables;
}

tables::Field localField(const Column& column, bool key) {
    switch (column.type) {
    case 'C': return {.name = column.name, .width = column.width};
    case 'D': return {.name = column.name, .type = FieldType::Date};
    case 'I': return {.name = column.name, .type = FieldType::Integer, .autoIncrement = key};
    default:
        return {.name = column.name,
                .type = FieldType::Numeric,
                .width = column.width,
                .decimals = column.decimals};
    }
}

QString serverColumn(const TableDefinition& table, const Column& column, bool key) {
    const QString name = column.name;
    switch (column.type) {
    case 'C': return QString("%1 char(%2)").arg(name).arg(column.width);
    case 'D': return name + " date";
    case 'I':
        return key ? QString("%1 integer primary key default nextval('sq_%2_%1')").arg(name, table.name)
                   : name + " integer";
    default: return QString("%1 numeric(%2,%3)").arg(name).arg(column.width).arg(column.decimals);
    }
}

QString serverTables() {
    QStringList statements;
    for (const TableDefinition& table : definitions()) {
        QStringList columns;
        for (const Column& column : table.columns)
            columns << serverColumn(table, column, &column == &table.columns.front());
        statements << QString("create sequence sq_%1_%2").arg(table.name, table.columns.front().name)
                   << QString("create table %1 (%2)").arg(table.name, columns.join(", "));
    }
    return statements.join("; ");
}

/// The one open table of the business year, as the suite's start-up leaves it.
void openSektor(const QString& businessYear) {
    cursors::WorkAreas& areas = cursors::WorkAreas::current();
    const cursors::SelectedArea kept(areas.selected());
    const tables::TablePtr sektor = tables::Table::inMemory({{.name = "godina_obr", .width = 4}});
    sektor->append({{0, businessYear}});
    areas.open(sektor, Name("sektor"), areas.lowestFree())->goTop();
}

} // namespace

GoodsTables::GoodsTables(BackEnd backEnd, const QString& businessYear) : backEnd_(backEnd) {
    appset();
    Object& settings = *sessionObject();
    openSektor(businessYear);
    if (backEnd == BackEnd::Local) {
        const tables::ContainerPtr merka = tables::Container::create("merka");
        for (const TableDefinition& table : definitions()) {
            tables::Fields fields;
            for (const Column& column : table.columns)
                fields.push_back(localField(column, &column == &table.columns.front()));
            const tables::TablePtr made = merka->createTable(table.name, fields);
            // The key is the table's primary index, as in the suite's databases; a card is found by its
            // article.
            made->createTag({.name = fields.front().name,
                             .key = fields.front().name,
                             .candidate = true,
                             .primary = true});
            if (made->layout().find(Name("barkod")) >= 0)
                made->createTag({.name = "barkod", .key = "barkod"});
            localTables_[table.name] = made;
        }
        cursors::WorkAreas::current().openDatabase("merka");
        settings.set("nconectiontype", 1);
        settings.set("cdatasource", "merka");
        return;
    }
    connectionString_ = freshPostgresDatabase();
    connection_ = remote::Connections::current().add(std::make_shared<remote::Connection>(connectionString_));
    remote::Connections::current().get(connection_).execute(serverTables());
    settings.set("nconectiontype", 2);
    settings.set("cdatasource", connection_);
    settings.set("cconnectionstring", connectionString_);
}

void GoodsTables::add(const QString& table, const std::vector<Row>& rows) {
    if (backEnd_ == BackEnd::Postgres) {
        remote::Server& server = remote::Connections::current().get(connection_);
        server.begin();
        for (const Row& row : rows) {
            QStringList names;
            Arguments values;
            for (const auto& [name, value] : row) {
                names << name;
                values.push_back(value);
            }
            QStringList markers(values.size(), "?");
            server.execute(
                QString("insert into %1 (%2) values (%3)").arg(table, names.join(", "), markers.join(", ")),
                values);
        }
        server.commit();
        return;
    }
    const tables::TablePtr& target = localTables_.at(table);
    tables::Transaction transaction;
    for (const Row& row : rows) {
        tables::FieldValues fields;
        for (const auto& [name, value] : row)
            fields.push_back({target->layout().find(Name(name)), value});
        target->append(fields);
    }
    transaction.commit();
}

void GoodsTables::addWarehouse(const QString& code, int retail, const QString& priceKind, int priceSource) {
    add("skladist",
        {{{"sifrasklad", code}, {"malop_", retail}, {"cijenakat_", priceSource}, {"vrcijene", priceKind}}});
}

void GoodsTables::addRegister(const Row& row) {
    add("rsetup", {row});
}

void GoodsTables::addProduct(const QString& barcode, const char* taxRate) {
    add("proizvod", {{{"barkod", barcode}, {"porez", *Decimal::parse(QString(taxRate))}}});
}

void GoodsTables::addLine(const Row& row) {
    add("robprom", {row});
}

void GoodsTables::addLines(const std::vector<Row>& rows) {
    add("robprom", rows);
}

void GoodsTables::addCurrentStock(const Row& row) {
    add("gstanje", {row});
}

std::vector<GoodsTables::Row> GoodsTables::rows(const QString& statement) {
    const cursors::SelectedArea kept(cursors::WorkAreas::current().selected());
    const QString alias = "_goods_rows";
    crecursor(statement, alias, false);
    const cursors::CursorPtr result = cursors::cursorOf(Name(alias));
    std::vector<Row> rows;
    for (result->goTop(); !result->isPastLast(); result->skip()) {
        Row row;
        for (int field = 0; field < result->fieldCount(); ++field)
            row[result->layout().field(field).name.toLower()] = result->value(field);
        rows.push_back(row);
    }
    cursors::WorkAreas::current().close(Name(alias));
    return rows;
}

} // namespace kelo::test
