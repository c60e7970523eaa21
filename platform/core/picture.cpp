/*
 * Puts a value through a picture: `formatPicture` splits it into functions and mask, fills the
 * mask by `maskNumber` or `maskText`, then applies the remaining functions to the finished text.
 * Values of other types ignore the mask and keep their display text.
 */
#include "platform/core/format.h"
#include "platform/core/text.h"

namespace kelo {
namespace {

bool isDigitPlace(QChar place) {
    return place == u'9' || place == u'#';
}

QString overflowed(QString mask, const Settings& settings) {
    // "999,999.99" becomes seven asterisks, the point and two more.
    for (QChar& place : mask)
        place = place == u'.' ? settings.point : isDigitPlace(place) || place == u',' ? u'*' : place;
    return mask;
}

QString maskNumber(const Decimal& number, const QString& mask, bool leadingZeros, const Settings& settings) {
    const qsizetype point = mask.contains(u'.') ? mask.indexOf(u'.') : mask.size();
    // The digit places after the point set the rounding.
    const Decimal shown =
        number.rounded(static_cast<int>(std::count_if(mask.begin() + point, mask.end(), isDigitPlace)));
    const QStringList parts = shown.abs().toString().split(u'.');
    QString result = mask;

    const QString fraction = parts.value(1);
    for (qsizetype at = point, next = 0; at < mask.size(); ++at) {
        if (at == point)
            result[at] = settings.point;
        else if (isDigitPlace(mask[at]))
            result[at] = next < fraction.size() ? fraction[next++] : u'0';
    }

    const qsizetype places = std::count_if(mask.begin(), mask.begin() + point, isDigitPlace);
    const QString sign = shown < 0 ? "-" : "";
    // A lone zero gives way when there is no place for it, so -0.5 in "9.99" shows "-.50" instead
    // of asterisks.
    QString whole = parts[0] == u'0' && places <= sign.size() ? "" : parts[0];
    whole = sign + (leadingZeros ? whole.rightJustified(places - sign.size(), u'0') : whole);
    for (qsizetype at = point - 1; at >= 0; --at) {
        // Once only the minus or nothing is left, the comma's place takes that or a blank: -123 in
        // "999,999" gives three blanks and "-123".
        if (mask[at] == u',' && !whole.isEmpty() && whole != u'-') {
            result[at] = settings.separator;
        } else if (mask[at] == u',' || isDigitPlace(mask[at])) {
            result[at] = whole.isEmpty() ? u' ' : whole.back();
            whole.chop(1);
        }
    }
    // Digits or a sign left over mean that the number did not fit.
    return whole.isEmpty() ? result : overflowed(mask, settings);
}

/// The mask's other characters cover the text's, or with `interleaved` stand between them.
QString maskText(const QString& text, QString mask, bool interleaved) {
    qsizetype next = 0;
    for (QChar& place : mask) {
        const bool takesCharacter = QStringView(u"X9#AN!").contains(place.toUpper());
        if (takesCharacter) {
            const QChar character = next < text.size() ? text[next] : u' ';
            place = place == u'!' ? upper(character).front() : character;
        }
        // With "XX-99", "AB123" gives "AB-12" interleaved; otherwise the dash covers the 1 and the
        // result is "AB-23".
        next += takesCharacter || !interleaved;
    }
    return mask;
}

} // namespace

QString formatPicture(const Value& value, QStringView picture, const Settings& settings) {
    QString functions;
    QString mask = picture.toString();
    if (mask.startsWith(u'@')) {
        // The functions run up to the first blank; without one the mask is empty.
        functions = mask.section(u' ', 0, 0).toUpper();
        mask = mask.section(u' ', 1);
    }

    QString text = displayText(value, settings);
    if (!mask.isEmpty() && value.isNumber())
        text = maskNumber(value.number(), mask, functions.contains(u'L'), settings);
    else if (!mask.isEmpty() && value.isText())
        text = maskText(text, mask, functions.contains(u'R'));

    if (functions.contains(u'Z') && value.isEmpty())
        text.fill(u' ');
    if (functions.contains(u'!'))
        text = upper(text);
    // Shifts the text left without changing its length.
    if (functions.contains(u'B'))
        text = trimmedLeft(text).leftJustified(text.size());
    // Trimming comes last, as it would otherwise miss blanks that Z and B leave.
    return functions.contains(u'T') ? trimmed(text) : text;
}

} // namespace kelo
