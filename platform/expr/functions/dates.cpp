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

KELO_BUILT_IN("DATE", dateOf);
KELO_BUILT_IN("DATETIME", momentOf);
KELO_BUILT_IN("TIME", [] { return QTime::currentTime().toString(Qt::ISODate); });
KELO_BUILT_IN("SECONDS", [] { return Decimal::fromUnits(QTime::currentTime().msecsSinceStartOfDay(), 3); });
KELO_BUILT_IN("YEAR", [](QDate date) { return date.year(); });
KELO_BUILT_IN("MONTH", [](QDate date) { return date.month(); });
KELO_BUILT_IN("DAY", [](QDate date) { return date.day(); });
KELO_BUILT_IN("DOW", dayOfWeek);
KELO_BUILT_IN("HOUR", [](DateTime moment) { return moment.time().hour(); });
KELO_BUILT_IN("MINUTE", [](DateTime moment) { return moment.time().minute(); });
KELO_BUILT_IN("SEC", [](DateTime moment) { return moment.time().second(); });
KELO_BUILT_IN("GOMONTH", [](QDate date, int months) { return monthsLater(date, months); });
KELO_BUILT_IN("TTOD", [](QDate date) { return date; });
KELO_BUILT_IN("DTOT", [](DateTime moment) { return moment; });

} // namespace kelo
