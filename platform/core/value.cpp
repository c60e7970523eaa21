/*
 * Builds, reads and compares values held in one variant whose index is the type. The typed readers
 * check the type first and throw through `failAs`, so a mismatch reaches the caller as an error
 * that names both types. Currency reads as a number and a date as a date-time, and the comparisons
 * rely on these readers to bring such pairs to one form.
 */
#include "platform/core/value.h"

#include "platform/core/text.h"

#include <algorithm>

namespace kelo {
namespace {

QString nameOf(Value::Type type) {
    // In the order of `Type`, which is also the order of the alternatives of `data_` and of the
    // letters in `typeLetter`; a new type has to take the same place in all four.
    constexpr const char* names[] = {"logička vrijednost", "NULL", "broj",  "novčani iznos", "tekst", "datum",
                                     "datum i vrijeme",    "niz",  "objekt"};
    return names[static_cast<int>(type)];
}

int signOf(std::strong_ordering order) {
    return std::is_gt(order) - std::is_lt(order);
}

} // namespace

// Starts as null and takes the pointer only if it points somewhere, so that a value built here
// never calls itself an array without having one.
Value::Value(ArrayPtr array) : data_(Null()) {
    if (array)
        data_ = std::move(array);
}

Value::Value(ObjectPtr object) : data_(Null()) {
    if (object)
        data_ = std::move(object);
}

Value Value::null() {
    Value value;
    value.data_ = Null();
    return value;
}

Value Value::currency(const Decimal& amount) {
    Value value;
    value.data_ = Currency{amount.rounded(4)};
    return value;
}

Value Value::emptyOf(Type type) {
    switch (type) {
    case Type::Logical: return false;
    case Type::Number: return 0;
    case Type::Currency: return currency(0);
    case Type::Text: return QString();
    case Type::Date: return QDate();
    case Type::DateTime: return DateTime();
    // Null, arrays and objects have no empty form.
    default: return null();
    }
}

bool Value::isEmpty() const {
    switch (type()) {
    case Type::Logical: return !logical();
    case Type::Number:
    case Type::Currency: return number().isZero();
    case Type::Text:
        return std::all_of(text().begin(), text().end(),
                           [](QChar c) { return QStringView(u" \t\r\n").contains(c); });
    case Type::Date:
    // A date-time is judged by its date alone.
    case Type::DateTime: return !date().isValid();
    default: return false;
    }
}

bool Value::logical() const {
    if (!isLogical())
        failAs(Type::Logical);
    return std::get<bool>(data_);
}

const Decimal& Value::number() const {
    if (const auto* number = std::get_if<Decimal>(&data_))
        return *number;
    if (const auto* money = std::get_if<Currency>(&data_))
        return money->amount;
    failAs(Type::Number);
}

const QString& Value::text() const {
    if (const auto* text = std::get_if<QString>(&data_))
        return *text;
    failAs(Type::Text);
}

QDate Value::date() const {
    return isDate() ? std::get<QDate>(data_) : dateTime().date();
}

DateTime Value::dateTime() const {
    if (isDate())
        return DateTime(std::get<QDate>(data_));
    if (!isDateTime())
        failAs(Type::Date);
    return std::get<DateTime>(data_);
}

const ArrayPtr& Value::array() const {
    if (!isArray())
        failAs(Type::Array);
    return std::get<ArrayPtr>(data_);
}

const ObjectPtr& Value::object() const {
    if (!isObject())
        failAs(Type::Object);
    return std::get<ObjectPtr>(data_);
}

void Value::failAs(Type wanted) const {
    throw Error(
        errors::typeMismatch,
        QString("Neispravan tip podatka: očekuje se %1, a ne %2.").arg(nameOf(wanted), nameOf(type())));
}

bool operator==(const Value& a, const Value& b) {
    // A number equals a currency of the same amount although they are different alternatives.
    // Otherwise the alternatives must agree, so a date never equals a date-time here, and two
    // arrays or objects are equal only when they are the same one.
    return a.isNumber() && b.isNumber() ? a.number() == b.number() : a.data_ == b.data_;
}

int compare(const Value& a, const Value& b) {
    const auto isDay = [](const Value& value) { return value.isDate() || value.isDateTime(); };
    // Comes first because a null may meet a value of any type: null against 5 gives 0 - 1 = -1,
    // and two nulls give 0.
    if (a.isNull() || b.isNull())
        return b.isNull() - a.isNull();
    if (a.isText() && b.isText())
        return compareText(a.text(), b.text());
    if (a.isNumber() && b.isNumber())
        return signOf(a.number() <=> b.number());
    if (isDay(a) && isDay(b))
        return signOf(a.dateTime() <=> b.dateTime());
    if (a.isLogical() && b.isLogical())
        return a.logical() - b.logical();
    throw Error(errors::operandMismatch,
                QString("Ne mogu se usporediti %1 i %2.").arg(nameOf(a.type()), nameOf(b.type())));
}

} // namespace kelo
