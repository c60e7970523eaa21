#include "tests/procs/support/customs_tables.h"

#include "platform/cursors/work_areas.h"
#include "platform/tables/container.h"

namespace kelo::test {

using tables::FieldType;

CustomsTables::CustomsTables() {
    const tables::ContainerPtr korvel = tables::Container::create("korvel");
    tariff = korvel->createTable("tar2002", {{.name = "tarozn", .width = 10},
                                             {.name = "WTO_STOPA", .width = 30},
                                             {.name = "EU_STOPA", .width = 30},
                                             {.name = "CEFTA_STOPA", .width = 30},
                                             {.name = "osob_auto", .type = FieldType::Logical},
                                             {.name = "rab_auto", .type = FieldType::Logical}});
    annexes = korvel->createTable("kvo2002", {{.name = "prilog", .width = 12},
                                              {.name = "tarbr", .width = 25},
                                              {.name = "stopa", .width = 30},
                                              {.name = "kstopa", .width = 30}});
    exchangeRates = korvel->createTable(
        "tecaj", {{.name = "SIFRAV", .width = 3},
                  {.name = "tecaj", .type = FieldType::Numeric, .width = 12, .decimals = 6}});
    exciseReductions = korvel->createTable(
        "baza24", {{.name = "sifra_pr", .width = 4},
                   {.name = "koef_tros", .type = FieldType::Numeric, .width = 6, .decimals = 2}});
    cursors::WorkAreas::current().openDatabase("korvel");
}

void CustomsTables::addTariff(const TariffRow& row) {
    tariff->append({{0, Value(row.number)},
                    {1, Value(row.worldRate)},
                    {2, Value(row.euRate)},
                    {3, Value(row.ceftaRate)},
                    {4, Value(row.passengerCar)},
                    {5, Value(row.usedVehicle)}});
}

void CustomsTables::addAnnex(const QString& annex, const QString& numbers, const QString& rate,
                             const QString& quotaRate) {
    annexes->append({{0, Value(annex)}, {1, Value(numbers)}, {2, Value(rate)}, {3, Value(quotaRate)}});
}

void CustomsTables::addExchangeRate(const QString& currency, const char* rate) {
    exchangeRates->append({{0, Value(currency)}, {1, Value(*Decimal::parse(QString(rate)))}});
}

void CustomsTables::addExciseReduction(const QString& preference, const char* percent) {
    exciseReductions->append({{0, Value(preference)}, {1, Value(*Decimal::parse(QString(percent)))}});
}

} // namespace kelo::test
