#include "platform/expr/registration.h"

namespace kelo {
namespace {

using Part = std::optional<int>;

/// Today without arguments.
QDate dateOf(Part year, Part month, Part day) {
    if (!year)
        return QDate::currentDate();
    const QDate date(*year, month.value_or(0), day.value_or(0));
    if (*year < 1 || *year > 9999 || !date.isValid())
        throw Error(errors::badArgument, "Neispravan datum.");
    return date;
}

DateTime momentOf(Part year, Part month, Part day, Part hour, Part minute, Part second) {
    if (!year)
        return DateTime::now();
    const QTime time(hour.value_or(0), minute.value_or(0), second.value_or(0));
    if (!time.isValid())
        throw Error(errors::badArgument, "Neispravno vrijeme.");
    return DateTime(dateOf(year, month, day), time);
}

/// 1 is Sunday.
int dayOfWeek(QDate date) {
    return date.isValid() ? date.dayOfWeek() % 7 + 1 : 0;
}

} // namespace

/// Today, or the date of a year, month and day.
KELO_BUILT_IN("DATE", dateOf);
/// Now, or the date-time of a year, month, day, hour, minute and second.
KELO_BUILT_IN("DATETIME", momentOf);
/// The time of day as "hh:mm:ss".
KELO_BUILT_IN("TIME", [] { return QTime::currentTime().toString(Qt::ISODate); });
/// The seconds since midnight, to the millisecond.
KELO_BUILT_IN("SECONDS", [] { return Decimal::fromUnits(QTime::currentTime().msecsSinceStartOfDay(), 3); });
/// The year of a date.
KELO_BUILT_IN("YEAR", [](QDate date) { return date.year(); });
/// The month of a date, 1 to 12.
KELO_BUILT_IN("MONTH", [](QDate date) { return date.month(); });
/// The day of the month of a date.
KELO_BUILT_IN("DAY", [](QDate date) { return date.day(); });
/// The day of the week of a date, 1 for Sunday to 7 for Saturday, or 0 for the empty date.
KELO_BUILT_IN("DOW", dayOfWeek);
/// The hour of a date-time.
KELO_BUILT_IN("HOUR", [](DateTime moment) { return moment.time().hour(); });
/// The minute of a date-time.
KELO_BUILT_IN("MINUTE", [](DateTime moment) { return moment.time().minute(); });
/// The second of a date-time.
KELO_BUILT_IN("SEC", [](DateTime moment) { return moment.time().second(); });
/// The date a number of months later (or earlier), on the month's last day when the day is beyond it.
KELO_BUILT_IN("GOMONTH", [](QDate date, int months) { return monthsLater(date, months); });
/// The date of a date-time.
KELO_BUILT_IN("TTOD", [](QDate date) { return date; });
/// A date as a date-time at midnight.
KELO_BUILT_IN("DTOT", [](DateTime moment) { return moment; });

} // namespace kelo
