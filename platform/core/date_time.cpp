/*
 * Keeps dates as Julian days and clock readings as milliseconds from the start of day 0, with 0 as
 * the empty value of both. A day number turned back into a date passes `dateOfJulianDay`, which
 * holds the range.
 */
#include "platform/core/date_time.h"

#include <algorithm>

namespace kelo {
namespace {

constexpr qint64 firstDay = 1721426; // 1 January of the year 1
constexpr qint64 lastDay = 5373484;  // 31 December 9999
constexpr qint64 dayLength = 24 * 60 * 60 * 1000;

} // namespace

qint64 julianDay(QDate date) {
    return date.isValid() ? date.toJulianDay() : 0;
}

QDate dateOfJulianDay(qint64 day) {
    return day >= firstDay && day <= lastDay ? QDate::fromJulianDay(day) : QDate();
}

QDate monthsLater(QDate date, qint64 months) {
    // Ten thousand years lead out of the range from any date, so clamping changes no result and
    // lets the count fit an int.
    constexpr qint64 beyondAnyDate = 12 * 10000;
    return dateOfJulianDay(
        julianDay(date.addMonths(static_cast<int>(std::clamp(months, -beyondAnyDate, beyondAnyDate)))));
}

DateTime::DateTime(QDate date, QTime time)
    : milliseconds_(date.isValid() ? date.toJulianDay() * dayLength + time.msecsSinceStartOfDay() : 0) {}

DateTime DateTime::now() {
    const QDateTime now = QDateTime::currentDateTime();
    return DateTime(now.date(), now.time().addMSecs(-now.time().msec()));
}

QDate DateTime::date() const {
    return dateOfJulianDay(milliseconds_ / dayLength);
}

QTime DateTime::time() const {
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(milliseconds_ % dayLength));
}

DateTime DateTime::addMilliseconds(qint64 count) const {
    DateTime moved;
    // The sum is checked for overflow first, then for its range of years.
    if (isEmpty() || __builtin_add_overflow(milliseconds_, count, &moved.milliseconds_))
        return {};
    return moved.date().isValid() ? moved : DateTime();
}

} // namespace kelo
