/*
 * Converts numbers and dates to and from the fixed-width text of records and keys. Ordinary
 * numbers are read digit by digit into scaled units, and text of another shape falls back to the
 * general `Decimal` parser. Dates are written as eight digits and read back as day numbers, with 0
 * for no date.
 */
#include "platform/tables/digits.h"

namespace kelo::tables {
namespace {

/// Writes backwards from `end` and returns where the text begins.
template <typename Unsigned>
char* writeMagnitude(Unsigned units, int scale, char* end) {
    // Running until `written` passes `scale` gives at least one digit before the point: 5 units at
    // scale 2 become 0.05, and 0 at scale 0 becomes 0.
    for (int written = 0; units != 0 || written <= scale; ++written, units /= 10) {
        if (written == scale && scale > 0)
            *--end = '.';
        *--end = static_cast<char>('0' + units % 10);
    }
    return end;
}

bool isDigit(char byte) {
    return byte >= '0' && byte <= '9';
}

Decimal readUnusualDigits(QByteArrayView bytes, int decimals) {
    return Decimal::parseLeading(QString::fromLatin1(bytes).replace(u',', u'.')).rounded(decimals);
}

void writeFixed(int number, char* bytes, int width) {
    for (; width > 0; number /= 10)
        bytes[--width] = static_cast<char>('0' + number % 10);
}

} // namespace

bool writeDigits(const Decimal& number, char* bytes, int width) {
    std::array<char, 48> text;
    char* const end = text.data() + text.size();
    const Decimal::Units units = number.abs().units();
    // Dividing 64-bit units by 10 is cheaper than dividing the wider type, so the wide loop is
    // kept for numbers that need it.
    char* begin = units >> 64 == 0 ? writeMagnitude(static_cast<quint64>(units), number.scale(), end)
                                   : writeMagnitude(units, number.scale(), end);
    const bool negative = number.sign() < 0;
    // The minus counts too: -0.50 in width 4 would take five characters, so it is written as -.50.
    if (end - begin + negative > width && *begin == '0' && number.scale() > 0)
        ++begin; // ".50" may fit where "0.50" does not
    if (negative)
        *--begin = '-';
    if (end - begin > width)
        return false;
    // `fill_n` returns the place after the blanks, where the digits start: 12.50 in width 8 gets
    // three blanks.
    std::copy(begin, end, std::fill_n(bytes, width - (end - begin), ' '));
    return true;
}

Decimal readDigits(QByteArrayView bytes, int decimals) {
    // Eighteen digits always fit in a qint64, so the loop below cannot overflow. The point counts
    // towards the limit.
    constexpr int mostDigits = 18;
    const char* at = bytes.data();
    const char* const end = at + bytes.size();
    while (at != end && *at == ' ')
        ++at;
    if (at == end)
        return Decimal::fromUnits(0, decimals);
    const bool negative = *at == '-';
    at += negative;
    // Where the point must stand, counted from the end. With 2 decimals, 12.50 has it there and
    // reads as 1250 units; a lone 5 is too short and goes to the general parser.
    const char* const point = decimals > 0 ? end - decimals - 1 : end;
    if (end - at > mostDigits || point < at || (decimals > 0 && *point != '.'))
        return readUnusualDigits(bytes, decimals);
    qint64 units = 0;
    for (; at != end; ++at) {
        if (isDigit(*at))
            units = units * 10 + (*at - '0');
        else if (at != point)
            return readUnusualDigits(bytes, decimals);
    }
    return Decimal::fromUnits(negative ? -units : units, decimals);
}

void writeDateDigits(QDate date, char* bytes) {
    int year = 0;
    int month = 0;
    int day = 0;
    date.getDate(&year, &month, &day);
    // An invalid QDate yields year 0 and so becomes blanks.
    if (year < 1 || year > 9999)
        std::fill_n(bytes, dateWidth, ' ');
    else
        writeFixed(year * 10000 + month * 100 + day, bytes, dateWidth);
}

qint64 readDateDigits(const char* bytes) {
    int digits = 0;
    for (int at = 0; at < dateWidth; ++at) {
        if (!isDigit(bytes[at]))
            return 0;
        digits = digits * 10 + (bytes[at] - '0');
    }
    const int year = digits / 10000;
    const int month = digits / 100 % 100;
    const int day = digits % 100;
    // Every month has 28 days, so QDate is asked about days 29 to 31 only.
    if (year < 1 || month < 1 || month > 12 || day < 1 || (day > 28 && !QDate::isValid(year, month, day)))
        return 0;
    // Counted from March, the leap day comes last. QDate is too slow for a scan.
    const int years = year + 4800 - (month < 3);
    // March is month 0 and February month 11, so January and February count with the year before.
    // 2000-01-01 gives years 6799 and months 10, and the result is 2451545.
    const int months = (month + 9) % 12;
    return day + (153 * months + 2) / 5 + 365 * years + years / 4 - years / 100 + years / 400 - 32045;
}

} // namespace kelo::tables
