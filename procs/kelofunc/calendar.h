#pragma once

#include "platform/core/value.h"

#include <optional>

namespace kelo {

/// The Croatian name of the day of the week; "" for the empty date.
QString HRDAN(QDate date);

/// Empty, null, or 01.01.1900, which older tables hold for "no date".
bool EMPTYD(const Value& date);

// Dates of a year; the empty date for a year outside 1 to 9999.
QDate EOY(int year);
/// "01.01." and the year read in the session's date format, which is how the suite has always made it.
QDate TOY(int year);
QDate TOPDAT();
/// 28 December, not 31: the suite's year-end documents are dated by it.
QDate BOTDAT();

/// The date moved by (months + 12 × years) × factor calendar months, a day beyond the month's end becoming
/// its last day, and then back by `days`, which the factor does not multiply. The factor is 1 when not given.
QDate CALC_DAT_DDMMGG(QDate date, int days, int months, int years, std::optional<int> factor = {});

/// A period of days, months and years, with months of 30 days and years of 12 months.
struct Period {
    int days = 0;
    int months = 0;
    int years = 0;
};
/// Read from "ddmmyy"; a day above 30 counts as 30.
Period periodOf(QStringView ddmmyy);
/// "ddmmyy", each part at least two digits.
QString periodText(const Period& period);
/// Days carry into months once, months into years once.
Period sumOf(const Period& a, const Period& b);
QString CALC_DDMMYY(const QString& first, const QString& second);

/// Error 11 for a month outside 1 to 12 or a year outside 1 to 9999.
QDate LDOM(int year, int month);

} // namespace kelo
