#include "platform/ui/controls/entry_format.h"

#include "platform/core/format.h"
#include "platform/core/text.h"
#include "platform/expr/session.h"

namespace kelo {
namespace {

using Type = Value::Type;

bool isPlace(QChar character) {
    return QStringView(u"X!9#AN").contains(character.toUpper());
}

bool fitsPlace(QChar character, QChar place) {
    switch (place.toUpper().unicode()) {
    case u'9': return character.isDigit() || character == u' ';
    case u'#': return character.isDigit() || QStringView(u" +-").contains(character);
    case u'A': return character.isLetter() || character == u' ';
    case u'N': return character.isLetterOrNumber() || character == u' ';
    default: return true;
    }
}

QString qtPlace(QChar place) {
    return place == u'9' ? "0" : place == u'!' ? ">x!" : QString(place.toLower());
}

int digitPlaces(const QString& mask) {
    return static_cast<int>(mask.count(u'9') + mask.count(u'#'));
}

Settings settingsFor(const EntryFormat& format) {
    Settings adapted = settings();
    adapted.century = format.century;
    return adapted;
}

/// The thousands separator is let through, so that `parseNumber` can tell "1.500" from a mistaken "1.5".
bool admitsNumber(const QString& text, const QString& mask) {
    QString digits = text.trimmed().remove(settings().separator);
    const bool isNegative = digits.startsWith(u'-');
    const QStringList parts = digits.mid(isNegative ? 1 : 0).split(settings().point);
    const auto isDigits = [](const QString& part) {
        return std::ranges::all_of(part, [](QChar digit) { return digit >= u'0' && digit <= u'9'; });
    };
    if (parts.size() > 2 || !std::ranges::all_of(parts, isDigits))
        return false;
    if (mask.isEmpty())
        return true;
    const int decimals = digitPlaces(mask.section(u'.', 1));
    return parts[0].size() + isNegative <= std::max(digitPlaces(mask.section(u'.', 0, 0)), 1) &&
           (parts.size() == 1 || (decimals > 0 && parts[1].size() <= decimals));
}

/// What was typed into the places of a mask.
QString withoutLiterals(const QString& text, const QString& mask) {
    QString typed;
    for (qsizetype at = 0; at < std::min(text.size(), mask.size()); ++at) {
        if (isPlace(mask[at]))
            typed += text[at];
    }
    return trimmedRight(typed);
}

template <typename T>
std::optional<Value> valueOf(const std::optional<T>& parsed) {
    return parsed ? std::optional<Value>(*parsed) : std::nullopt;
}

} // namespace

QString EntryFormat::shown(const Value& value) const {
    const Settings adapted = settingsFor(*this);
    if (has('Z') && value.isEmpty())
        return {};
    if (value.isNumber() && mask.isEmpty())
        return editable(value);
    // A mask without characters of its own only limits what is typed: it must not hide what is stored.
    const bool usesMask = value.isNumber() || !places().isEmpty();
    const QString picture = u'@' + QString(functions).remove(u' ') + u' ' + (usesMask ? mask : QString());
    const QString text = formatPicture(value, picture, adapted);
    return value.isNumber() ? trimmed(text) : trimmedRight(text);
}

QString EntryFormat::editable(const Value& value) const {
    if (value.isNull())
        return {};
    if (value.isLogical())
        return value.logical() ? "T" : "F";
    if (!value.isNumber())
        return shown(value);
    Decimal number = value.number();
    constexpr int mostDecimals = 8; // more are what a division has left
    if (!mask.isEmpty())
        number = number.rounded(digitPlaces(mask.section(u'.', 1)));
    else if (number.scale() > mostDecimals)
        number = number.rounded(mostDecimals).normalized();
    return number.toString().replace(u'.', settings().point);
}

QString EntryFormat::places() const {
    QString result;
    if (type == Type::Date || type == Type::DateTime) {
        const QDate day(2000, 1, 1);
        for (const QChar character :
             displayText(type == Type::Date ? Value(day) : DateTime(day), settingsFor(*this)))
            result += character.isDigit() ? QString("0") : u'\\' + QString(character);
    } else if (type == Type::Text && !std::ranges::all_of(mask, isPlace)) {
        for (const QChar place : mask)
            result += isPlace(place) ? (has('!') ? ">" : "") + qtPlace(place) : u'\\' + QString(place);
    }
    return result;
}

bool EntryFormat::admits(QString& text) const {
    if (isNumeric())
        return admitsNumber(text, mask);
    if (type == Type::Logical)
        return text.isEmpty() || parse(text = text.right(1).toUpper());
    if ((maxLength > 0 && text.size() > maxLength) || (!mask.isEmpty() && text.size() > mask.size()))
        return false;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar place = at < mask.size() ? mask[at] : has('A') ? u'A' : u'X';
        if (!fitsPlace(text[at], place))
            return false;
        if (place == u'!' || has('!'))
            text[at] = upper(text[at]).front();
    }
    return true;
}

bool EntryFormat::isFull(const QString& text, int cursor) const {
    if (cursor < text.size())
        return false;
    if (!places().isEmpty())
        return !text.endsWith(u' ');
    return type == Type::Text && !text.isEmpty() && (text.size() == maxLength || text.size() == mask.size());
}

std::optional<Value> EntryFormat::parse(const QString& text) const {
    switch (type) {
    case Type::Number: return valueOf(parseNumber(text, settings()));
    case Type::Currency: {
        const std::optional<Decimal> amount = parseNumber(text, settings());
        return amount ? std::optional(Value::currency(*amount)) : std::nullopt;
    }
    case Type::Date: return valueOf(parseDate(text, settings()));
    case Type::DateTime: return valueOf(parseDateTime(text, settings()));
    case Type::Logical:
        return text.size() == 1 && QStringView(u"TDFN").contains(text[0])
                   ? std::optional<Value>(text == u'T' || text == u'D')
                   : std::nullopt;
    default:
        if (places().isEmpty())
            return text;
        const QString typed = withoutLiterals(text, mask);
        return has('R') || typed.isEmpty() ? typed : trimmedRight(text);
    }
}

} // namespace kelo
