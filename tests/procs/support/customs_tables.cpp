/*
 * Fills the customs tables for tests: the constructor names the tables to create, and each add
 * method turns its arguments into one row for the inherited `add`.
 */
#include "tests/procs/support/customs_tables.h"

namespace kelo::test {

CustomsTables::CustomsTables(BackEnd backEnd)
    : SuiteTables(backEnd, "korvel", suiteTables({"tar2002", "kvo2002", "tecaj", "baza24"})) {}

void CustomsTables::addTariff(const TariffRow& row) {
    add("tar2002", Row{{"tarozn", row.number},
                       {"WTO_STOPA", row.worldRate},
                       {"EU_STOPA", row.euRate},
                       {"CEFTA_STOPA", row.ceftaRate},
                       {"osob_auto", row.passengerCar},
                       {"rab_auto", row.usedVehicle}});
}

// The rates are stored as the text given, without parsing.
void CustomsTables::addAnnex(const QString& annex, const QString& numbers, const QString& rate,
                             const QString& quotaRate) {
    add("kvo2002", Row{{"prilog", annex}, {"tarbr", numbers}, {"stopa", rate}, {"kstopa", quotaRate}});
}

void CustomsTables::addExchangeRate(const QString& currency, const char* rate) {
    // The text must parse as a decimal, because the result is dereferenced at once. Passing text
    // also keeps a rate such as 7.45 out of binary floating point.
    add("tecaj", Row{{"SIFRAV", currency}, {"tecaj", *Decimal::parse(QString(rate))}});
}

void CustomsTables::addExciseReduction(const QString& preference, const char* percent) {
    add("baza24", Row{{"sifra_pr", preference}, {"koef_tros", *Decimal::parse(QString(percent))}});
}

} // namespace kelo::test
