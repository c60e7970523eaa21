/*
 * Turns a value into the text of a cell. The value's type decides first and the format's name only
 * then, so a format counts just for the types whose branch looks at it. What no branch settles
 * gets the general display text under the session's settings.
 */
#include "platform/ui/data_grid/cell_text.h"

#include "platform/core/format.h"
#include "platform/expr/session.h"

namespace kelo::data_grid {

const QStringList& displayFormats() {
    static const QStringList formats{"", "Currency", "General Number", "Standard", "Fixed", "Yes/No"};
    return formats;
}

namespace {

QString numberText(const Decimal& number, const QString& format, int decimals) {
    const Settings& set = settings();
    const QString name = format.trimmed();
    if (name.compare("General Number", Qt::CaseInsensitive) == 0)
        return displayText(number, set);
    if (name.compare("Standard", Qt::CaseInsensitive) == 0)
        return formatGrouped(number, 2, set);
    if (name.compare("Currency", Qt::CaseInsensitive) == 0)
        return formatGrouped(number, 2, set) + " €";
    if (name.compare("Fixed", Qt::CaseInsensitive) == 0)
        return formatDecimals(number, 2, set);
    if (name.compare("Yes/No", Qt::CaseInsensitive) == 0)
        return number.isZero() ? "Ne" : "Da";
    // Reached by the empty format and by unknown names: 3.5 with `decimals` 2 is shown with two
    // places.
    return formatDecimals(number, decimals, set);
}

} // namespace

QString cellText(const Value& value, const QString& format, int decimals) {
    switch (value.type()) {
    case Value::Type::Null: return {};
    case Value::Type::Number:
    case Value::Type::Currency: return numberText(value.number(), format, decimals);
    case Value::Type::Logical:
        if (format.trimmed().compare("Yes/No", Qt::CaseInsensitive) == 0)
            return value.isTrue() ? "Da" : "Ne";
        // Under another format a logical value takes the general display text after the switch.
        break;
    case Value::Type::Text: {
        QString text = value.text();
        // Cuts plain blanks only: a trailing tab stays, and a text of nothing but blanks becomes
        // empty.
        while (!text.isEmpty() && text.back() == u' ')
            text.chop(1);
        return text;
    }
    default: break;
    }
    return displayText(value, settings());
}

int decimalsOf(const tables::Field& field) {
    switch (field.type) {
    case tables::FieldType::Numeric:
    case tables::FieldType::Float:
    case tables::FieldType::Double: return field.decimals;
    case tables::FieldType::Currency: return 2;
    default: return 0;
    }
}

} // namespace kelo::data_grid
