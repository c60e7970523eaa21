#include "procs/kelofunc/calendar.h"

#include "platform/core/format.h"
#include "platform/expr/registration.h"
#include "platform/expr/session.h"

#include <array>

namespace kelo {
namespace {

/// The empty date for a day that does not exist.
QDate dateOf(int year, int month, int day) {
    const QDate date(year, month, day);
    return year >= 1 && year <= 9999 && date.isValid() ? date : QDate();
}

int partOf(QStringView text, qsizetype from) {
    return Decimal::parseLeading(text.mid(from, 2)).toInt();
}

} // namespace

QString HRDAN(QDate date) {
    static const std::array<QString, 7> names{"Ponedjeljak", "Utorak", "Srijeda", "Četvrtak",
                                              "Petak",       "Subota", "Nedjelja"};
    return date.isValid() ? names[date.dayOfWeek() - 1] : QString();
}

bool EMPTYD(const Value& date) {
    const QDate noDate(1900, 1, 1);
    return date.isNull() || date.isEmpty() || (date.isDate() && date.date() == noDate) ||
           (date.isDateTime() && date.dateTime() == DateTime(noDate));
}

QDate EOY(int year) {
    return dateOf(year, 12, 31);
}

QDate TOY(int year) {
    return parseDate("01.01." + QString::number(year).rightJustified(4, u'0'), settings()).value_or(QDate());
}

QDate TOPDAT() {
    return dateOf(QDate::currentDate().year(), 1, 1);
}

QDate BOTDAT() {
    return dateOf(QDate::currentDate().year(), 12, 28);
}

QDate CALC_DAT_DDMMGG(QDate date, int days, int months, int years, std::optional<int> factor) {
    if (!date.isValid())
        return date;
    const QDate moved = monthsLater(date, (qint64(months) + 12 * qint64(years)) * factor.value_or(1));
    return moved.isValid() ? dateOfJulianDay(julianDay(moved) - days) : moved;
}

Period periodOf(QStringView ddmmyy) {
    return {std::min(partOf(ddmmyy, 0), 30), partOf(ddmmyy, 2), partOf(ddmmyy, 4)};
}

QString periodText(const Period& period) {
    const auto part = [](int number) { return QString::number(number).rightJustified(2, u'0'); };
    return part(period.days) + part(period.months) + part(period.years);
}

Period sumOf(const Period& a, const Period& b) {
    Period sum{a.days + b.days, a.months + b.months, a.years + b.years};
    if (sum.days == 60) {
        sum.days = 0;
        sum.months += 2;
    } else if (sum.days >= 30) {
        sum.days -= 30;
        sum.months += 1;
    }
    if (sum.months > 11) {
        sum.months -= 12;
        sum.years += 1;
    }
    return sum;
}

QString CALC_DDMMYY(const QString& first, const QString& second) {
    return periodText(sumOf(periodOf(first), periodOf(second)));
}

QDate LDOM(int year, int month) {
    const QDate first = dateOf(year, month, 1);
    if (!first.isValid())
        throw Error(errors::badArgument, "Neispravna godina ili mjesec.");
    return first.addDays(first.daysInMonth() - 1);
}

KELO_PROCEDURE(HRDAN);
KELO_PROCEDURE(EMPTYD);
/// The last day of a year.
KELO_PROCEDURE(EOY);
KELO_PROCEDURE(TOY);
/// The first of January of this year.
KELO_PROCEDURE(TOPDAT);
/// The 28th of December of this year, by which the suite's year-end documents are dated.
KELO_PROCEDURE(BOTDAT);
KELO_PROCEDURE(CALC_DAT_DDMMGG);
/// The sum of two periods written "ddmmyy", with months of 30 days.
KELO_PROCEDURE(CALC_DDMMYY);
/// The last day of a month of a year.
KELO_PROCEDURE(LDOM);

} // namespace kelo
