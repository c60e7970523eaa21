#pragma once

#include <QDateTime>

#include <compare>

namespace kelo {

// A date is a QDate; the invalid QDate is the empty date, which sorts before every other.

/// The Julian day of a date, 0 for the empty one, as files and index keys hold it.
qint64 julianDay(QDate date);
/// The empty date for a day outside the years 1 to 9999.
QDate dateOfJulianDay(qint64 day);
/// The same day that many calendar months later (earlier when negative); a day beyond the month's end becomes
/// its last day. The empty date for the empty date, and for a result outside the years 1 to 9999.
QDate monthsLater(QDate date, qint64 months);

/// A reading of the wall clock. It has no time zone, so every hour of every day exists exactly once.
class DateTime {
public:
    DateTime() = default;
    explicit DateTime(QDate date, QTime time = QTime(0, 0));
    /// The present, to the second.
    static DateTime now();

    bool isEmpty() const { return milliseconds_ == 0; }
    QDate date() const;
    QTime time() const;

    /// The empty value stays empty, and so becomes one that leaves the years 1 to 9999.
    DateTime addMilliseconds(qint64 count) const;
    qint64 millisecondsTo(DateTime later) const { return later.milliseconds_ - milliseconds_; }

    auto operator<=>(const DateTime&) const = default;

private:
    qint64 milliseconds_ = 0; // since the start of Julian day 0
};

} // namespace kelo
