#include "tests/procs/support/customs_tables.h"

#include "platform/cursors/work_areas.h"
#include "platform/remote/connections.h"
#include "platform/tables/container.h"
#include "procs/kelofunc/session_object.h"
#include "tests/support/postgres.h"

namespace kelo::test {
namespace {

using tables::FieldType;

/// The tables by name; they stay open while they are held, for local SQL to find them.
std::map<QString, tables::TablePtr> createLocalTables() {
    const tables::ContainerPtr korvel = tables::Container::create("korvel");
    std::map<QString, tables::TablePtr> tables;
    tables["tar2002"] = korvel->createTable("tar2002", {{.name = "tarozn", .width = 10},
                                                        {.name = "WTO_STOPA", .width = 30},
                                                        {.name = "EU_STOPA", .width = 30},
                                                        {.name = "CEFTA_STOPA", .width = 30},
                                                        {.name = "osob_auto", .type = FieldType::Logical},
                                                        {.name = "rab_auto", .type = FieldType::Logical}});
    tables["kvo2002"] = korvel->createTable("kvo2002", {{.name = "prilog", .width = 12},
                                                        {.name = "tarbr", .width = 25},
                                                        {.name = "stopa", .width = 30},
                                                        {.name = "kstopa", .width = 30}});
    tables["tecaj"] = korvel->createTable(
        "tecaj", {{.name = "SIFRAV", .width = 3},
                  {.name = "tecaj", .type = FieldType::Numeric, .width = 12, .decimals = 6}});
    tables["baza24"] = korvel->createTable(
        "baza24", {{.name = "sifra_pr", .width = 4},
                   {.name = "koef_tros", .type = FieldType::Numeric, .width = 6, .decimals = 2}});
    cursors::WorkAreas::current().openDatabase("korvel");
    return tables;
}

const char* const serverTables =
    "create table tar2002 (tarozn char(10), wto_stopa char(30), eu_stopa char(30), cefta_stopa char(30), "
    "osob_auto boolean, rab_auto boolean); "
    "create table kvo2002 (prilog char(12), tarbr char(25), stopa char(30), kstopa char(30)); "
    "create table tecaj (sifrav char(3), tecaj numeric(12,6)); "
    "create table baza24 (sifra_pr char(4), koef_tros numeric(6,2))";

} // namespace

CustomsTables::CustomsTables(BackEnd backEnd) : backEnd_(backEnd) {
    appset();
    Object& settings = *sessionObject();
    if (backEnd == BackEnd::Local) {
        localTables_ = createLocalTables();
        settings.set("nconectiontype", 1);
        settings.set("cdatasource", "korvel");
        return;
    }
    const QString connectionString = freshPostgresDatabase();
    connection_ = remote::Connections::current().add(std::make_shared<remote::Connection>(connectionString));
    remote::Connections::current().get(connection_).execute(serverTables);
    settings.set("nconectiontype", 2);
    settings.set("cdatasource", connection_);
    settings.set("cconnectionstring", connectionString);
}

void CustomsTables::add(const QString& table, const Arguments& values) {
    if (backEnd_ == BackEnd::Postgres) {
        QStringList markers(values.size(), "?");
        remote::Connections::current()
            .get(connection_)
            .execute(QString("insert into %1 values (%2)").arg(table, markers.join(", ")), values);
        return;
    }
    tables::FieldValues fields;
    for (size_t field = 0; field < values.size(); ++field)
        fields.push_back({static_cast<int>(field), values[field]});
    localTables_.at(table)->append(fields);
}

void CustomsTables::addTariff(const TariffRow& row) {
    add("tar2002", {row.number, row.worldRate, row.euRate, row.ceftaRate, row.passengerCar, row.usedVehicle});
}

void CustomsTables::addAnnex(const QString& annex, const QString& numbers, const QString& rate,
                             const QString& quotaRate) {
    add("kvo2002", {annex, numbers, rate, quotaRate});
}

void CustomsTables::addExchangeRate(const QString& currency, const char* rate) {
    add("tecaj", {currency, *Decimal::parse(QString(rate))});
}

void CustomsTables::addExciseReduction(const QString& preference, const char* percent) {
    add("baza24", {preference, *Decimal::parse(QString(percent))});
}

} // namespace kelo::test
