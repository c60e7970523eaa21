#pragma once

#include "platform/core/settings.h"
#include "platform/core/value.h"

// Values to text and back, in the forms that the settings choose.

namespace kelo {

/// Right-aligned in `width`. Decimals give way when the whole part needs their room; then come asterisks.
QString formatNumber(const Decimal& number, int width, int decimals, const Settings& settings);
/// Rounded and grouped in thousands, for people to read: "-1.234,50".
/// Rounded to `decimals` with the point of the settings, no blanks around it: as a grid shows a number of a
/// field.
QString formatDecimals(const Decimal& number, int decimals, const Settings& settings);
QString formatGrouped(const Decimal& number, int decimals, const Settings& settings);
/// The empty date is blanks between the marks.
QString formatDate(QDate date, const Settings& settings);
/// The date, a blank and hh:mm:ss.
QString formatDateTime(DateTime moment, const Settings& settings);

/// The text form of any value: a number without blanks (a whole one without decimals), ".T." or ".F.".
QString displayText(const Value& value, const Settings& settings);

/// A value through a picture: optional functions ("@Z ", of ! B L R T Z) and a mask ("999,999.99", "XX-99").
/// In a number's mask "." and "," stand for the point and the separator of the settings.
QString formatPicture(const Value& value, QStringView picture, const Settings& settings);

// What a user typed; nothing when it is no such value. A blank text is 0 or the empty date.
std::optional<Decimal> parseNumber(QStringView text, const Settings& settings);
std::optional<QDate> parseDate(QStringView text, const Settings& settings);
std::optional<DateTime> parseDateTime(QStringView text, const Settings& settings);

} // namespace kelo
