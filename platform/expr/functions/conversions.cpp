#include "platform/core/code_page.h"
#include "platform/core/format.h"
#include "platform/core/text.h"
#include "platform/expr/registration.h"
#include "platform/expr/session.h"

#include <QtEndian>

// Values to text and back.

namespace kelo {
namespace {

QString str(const Decimal& number, std::optional<int> width, std::optional<int> decimals) {
    return formatNumber(number, width.value_or(10), decimals.value_or(0), settings());
}

/// Either the point of the settings or "." is read as the decimal point.
Decimal val(QString text) {
    return Decimal::parseLeading(text.replace(settings().point, u'.'));
}

QString sortableDate(QDate date) {
    return date.isValid() ? QString::number(date.year() * 10000 + date.month() * 100 + date.day())
                                .rightJustified(8, u'0')
                          : QString(8, u' ');
}

QString dateText(QDate date, std::optional<int> form) {
    return form == 1 ? sortableDate(date) : formatDate(date, settings());
}

/// Form 1 is yyyymmddhhmmss and form 2 the time alone.
QString momentText(DateTime moment, std::optional<int> form) {
    if (form == 1)
        return sortableDate(moment.date()) +
               (moment.isEmpty() ? QString(6, u' ') : moment.time().toString(u"hhmmss"));
    return form == 2 ? moment.time().toString(Qt::ISODate) : formatDateTime(moment, settings());
}

QString transform(const Value& value, std::optional<QString> picture) {
    return formatPicture(value, picture.value_or(""), settings());
}

/// `halvesLeft` is how much of the padding goes to the left: none, one half or both.
template <int halvesLeft>
Value padded(const Value& value, int width, std::optional<QString> filler) {
    if (value.isNull())
        return value;
    checkTextLength(width = std::max(width, 0));
    const QChar fill = filler && !filler->isEmpty() ? filler->front() : u' ';
    const QString text = displayText(value, settings()).left(width);
    return (QString((width - text.size()) * halvesLeft / 2, fill) + text).leftJustified(width, fill);
}

/// Four bytes that sort as the integer does, for index keys.
QString sortableInteger(int number) {
    QByteArray bytes(4, 0);
    qToBigEndian(static_cast<quint32>(number) ^ 0x80000000U, bytes.data());
    return from1250(bytes);
}

} // namespace

/// A number as right-aligned text of a width (10) with a number of decimals (0).
KELO_BUILT_IN("STR", str);
/// The number at the start of a text, read with the session's decimal point.
KELO_BUILT_IN("VAL", val);
/// A value as text, formatted by a picture.
KELO_BUILT_IN("TRANSFORM", transform);
/// A text padded on the right, or cut, to a length.
KELO_BUILT_IN("PADR", padded<0>);
/// A text padded on both sides, or cut, to a length.
KELO_BUILT_IN("PADC", padded<1>);
/// A text padded on the left, or cut, to a length.
KELO_BUILT_IN("PADL", padded<2>);
/// A whole number as four bytes that sort in the order of the numbers, for index keys.
KELO_BUILT_IN("BINTOC", sortableInteger);
/// A date as "yyyymmdd", which sorts in the order of the dates.
KELO_BUILT_IN("DTOS", sortableDate);
/// A date as text in the session's date format.
KELO_BUILT_IN("DTOC", dateText);
/// A date-time as text in the session's format, or as "yyyymmddhhmmss".
KELO_BUILT_IN("TTOC", momentText);
/// A date read from text in the session's date format; the empty date when it is none.
KELO_BUILT_IN("CTOD", [](const QString& text) { return parseDate(text, settings()).value_or(QDate()); });
/// A date-time read from text in the session's format; the empty one when it is none.
KELO_BUILT_IN("CTOT",
              [](const QString& text) { return parseDateTime(text, settings()).value_or(DateTime()); });

} // namespace kelo
