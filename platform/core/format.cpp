/*
 * Turns values into text and typed text back into values, taking point, separator, date order and
 * marks from the `Settings` passed in. `displayText` chooses the form by the value's type and
 * hands over to the number and date functions. In the other direction `parseDateTime` builds on
 * `parseDate`, and both work on groups of digits. Bad input comes back as an empty optional, which
 * is distinct from zero or the empty date.
 */
#include "platform/core/format.h"

#include "platform/core/text.h"

#include <QRegularExpression>

namespace kelo {
namespace {

/// Of a number with at least this many decimals it is assumed that a division left them.
constexpr int endlessScale = 16;

QString withPoint(const Decimal& number, const Settings& settings) {
    return number.toString().replace(u'.', settings.point);
}

QString plainNumber(const Decimal& number, const Settings& settings) {
    if (number.isWhole())
        return number.truncated().toString();
    // With `settings.decimals` at 2, a third, carried to 20 decimals, shows as 0.33, while 0.125
    // keeps its three.
    return withPoint(number.scale() >= endlessScale ? number.rounded(settings.decimals) : number, settings);
}

/// The places of day, month and year in the date form.
std::array<int, 3> placesOf(DateOrder order) {
    // The places are listed as day, month, year: {2, 1, 0} puts the day last and the year first.
    switch (order) {
    case DateOrder::DayMonthYear: return {0, 1, 2};
    case DateOrder::YearMonthDay: return {2, 1, 0};
    default: return {1, 0, 2};
    }
}

QStringList digitGroups(QStringView text) {
    static const QRegularExpression otherThanDigits("[^0-9]+");
    return text.toString().split(otherThanDigits, Qt::SkipEmptyParts);
}

bool hasLetter(QStringView text) {
    return std::any_of(text.begin(), text.end(), [](QChar character) { return character.isLetter(); });
}

/// A year of two digits is the one within fifty years of today.
int fullYear(const QString& digits) {
    if (digits.size() > 2)
        return digits.toInt();
    const int earliest = QDate::currentDate().year() - 50;
    // Adding 100 keeps the remainder from going negative. In 2030 the earliest year is 1980, so
    // "85" gives 1980 + 5 and "20" gives 1980 + 40 = 2020.
    return earliest + (digits.toInt() - earliest % 100 + 100) % 100;
}

} // namespace

QString formatNumber(const Decimal& number, int width, int decimals, const Settings& settings) {
    checkTextLength(width = std::max(width, 0));
    // Rounds the original number afresh at each step: 123.456 in width 5 with 2 decimals gives
    // "123.46", one too long, then "123.5". In width 2 even "123" fails and asterisks follow.
    for (decimals = std::clamp(decimals, 0, Decimal::maxScale); decimals >= 0; --decimals) {
        QString text = withPoint(number.rounded(decimals), settings);
        // One place short, a fraction gives up its leading zero before a decimal: 0.5 in width 3
        // becomes ".50". The rounded number is tested, since 0.999 may have become 1.00.
        if (text.size() == width + 1 && decimals > 0 && number.rounded(decimals).abs() < 1)
            text.remove(text.indexOf(u'0'), 1);
        if (text.size() <= width)
            return text.rightJustified(width);
    }
    return QString(width, u'*');
}

QString formatDecimals(const Decimal& number, int decimals, const Settings& settings) {
    // 37 digits, a sign and a point take 39 places.
    constexpr int roomForAnyNumber = 40;
    return formatNumber(number, roomForAnyNumber, decimals, settings).trimmed();
}

QString formatGrouped(const Decimal& number, int decimals, const Settings& settings) {
    const Decimal shown = number.rounded(decimals);
    QString text = withPoint(shown, settings);
    const qsizetype wholeEnd = text.size() - (shown.scale() > 0 ? shown.scale() + 1 : 0);
    // Going from right to left keeps the positions still to come valid. The bound stops a
    // separator from landing right after the minus: -123 stays "-123".
    for (qsizetype at = wholeEnd - 3; at > (shown < 0 ? 1 : 0); at -= 3)
        text.insert(at, settings.separator);
    return text;
}

QString formatDate(QDate date, const Settings& settings) {
    const auto part = [&](int number, int width) {
        return date.isValid() ? QString::number(number).rightJustified(width, u'0') : QString(width, u' ');
    };
    const auto [day, month, year] = placesOf(settings.dateOrder);
    QStringList parts(3);
    parts[day] = part(date.day(), 2);
    parts[month] = part(date.month(), 2);
    parts[year] = settings.century ? part(date.year(), 4) : part(date.year() % 100, 2);
    return parts.join(settings.dateMark);
}

QString formatDateTime(DateTime moment, const Settings& settings) {
    return formatDate(moment.date(), settings) + u' ' +
           (moment.isEmpty() ? "  :  :  " : moment.time().toString(Qt::ISODate));
}

QString displayText(const Value& value, const Settings& settings) {
    switch (value.type()) {
    case Value::Type::Logical: return value.logical() ? ".T." : ".F.";
    case Value::Type::Number: return plainNumber(value.number(), settings);
    // Unlike a plain number, a whole amount keeps its decimals: 5 shows 5.00 when the setting is
    // 2.
    case Value::Type::Currency: return withPoint(value.number().rounded(settings.decimals), settings);
    case Value::Type::Text: return value.text();
    case Value::Type::Date: return formatDate(value.date(), settings);
    case Value::Type::DateTime: return formatDateTime(value.dateTime(), settings);
    case Value::Type::Array: return "(Array)";
    case Value::Type::Object: return "(Object)";
    default: return settings.nullDisplay;
    }
}

std::optional<Decimal> parseNumber(QStringView text, const Settings& settings) {
    QString digits = text.trimmed().toString();
    if (digits.isEmpty())
        return 0;
    // Separators count only between groups of three: "1.5" must not quietly become 15.
    const qsizetype wholeEnd =
        digits.contains(settings.point) ? digits.indexOf(settings.point) : digits.size();
    if (settings.separator != settings.point) {
        // In "1.234.567,5" the whole part ends at 9, so the points at 5 and 1 go. The first place
        // without a separator ends the loop.
        for (qsizetype at = wholeEnd - 4; at > 0 && digits[at] == settings.separator; at -= 4)
            digits.remove(at, 1);
    }
    // `Decimal::parse` would take "1e3", so letters are refused beforehand.
    if (hasLetter(digits) || wholeEnd > 36)
        return std::nullopt;
    return Decimal::parse(digits, settings.point);
}

std::optional<QDate> parseDate(QStringView text, const Settings& settings) {
    const QStringList parts = digitGroups(text);
    if (hasLetter(text) || (!parts.isEmpty() && parts.size() != 3))
        return std::nullopt;
    // Blanks or bare marks hold no digits and count as the empty date.
    if (parts.isEmpty())
        return QDate();
    // A first group of four digits is taken as the year, whatever the order in the settings.
    const auto [day, month, year] =
        placesOf(parts[0].size() == 4 ? DateOrder::YearMonthDay : settings.dateOrder);
    const QDate date(fullYear(parts[year]), parts[month].toInt(), parts[day].toInt());
    return date.isValid() && date.year() <= 9999 ? std::optional(date) : std::nullopt;
}

std::optional<DateTime> parseDateTime(QStringView text, const Settings& settings) {
    const QStringList parts = digitGroups(text);
    const std::optional<QDate> date = parseDate(parts.mid(0, 3).join(u' '), settings);
    // Missing groups read as 0, so a date alone means midnight and "14" after it means 14:00:00.
    const QTime time(parts.value(3).toInt(), parts.value(4).toInt(), parts.value(5).toInt());
    // The T of the ISO form is let through; other letters must be looked for here, because
    // `parseDate` received only digits.
    if (!date || !time.isValid() || parts.size() > 6 || hasLetter(text.toString().remove(u'T')))
        return std::nullopt;
    return DateTime(*date, time);
}

} // namespace kelo
