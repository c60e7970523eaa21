#pragma once

#include "platform/tables/table.h"

namespace kelo::test {

/// The customs tables of the directory database `korvel`, empty, in a database open in the session:
/// the tariff `tar2002` (with the sections EU and CEFTA), its annexes and quotas `kvo2002`, the exchange
/// rates `tecaj` and the excise reductions `baza24`. Tests add the rows that they need.
struct CustomsTables {
    CustomsTables();

    struct TariffRow {
        QString number;
        QString worldRate;
        QString euRate;
        QString ceftaRate;
        bool passengerCar = false;
        bool usedVehicle = false;
    };
    void addTariff(const TariffRow& row);
    void addAnnex(const QString& annex, const QString& numbers, const QString& rate,
                  const QString& quotaRate);
    void addExchangeRate(const QString& currency, const char* rate);
    void addExciseReduction(const QString& preference, const char* percent);

    tables::TablePtr tariff;
    tables::TablePtr annexes;
    tables::TablePtr exchangeRates;
    tables::TablePtr exciseReductions;
};

} // namespace kelo::test
