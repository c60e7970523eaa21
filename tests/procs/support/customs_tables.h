#pragma once

#include "tests/procs/support/suite_tables.h"

namespace kelo::test {

/// The customs tables of the directory database `korvel`, empty, on the local engine or on a fresh
/// PostgreSQL database, with `oappset` pointing at them: the tariff `tar2002` (with the sections EU and
/// CEFTA), its annexes and quotas `kvo2002`, the exchange rates `tecaj` and the excise reductions `baza24`.
/// Tests add the rows that they need.
class CustomsTables : public SuiteTables {
public:
    explicit CustomsTables(BackEnd backEnd);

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
};

} // namespace kelo::test
