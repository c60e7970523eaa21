#pragma once

#include "platform/core/date_time.h"
#include "platform/core/decimal.h"
#include "platform/core/error.h"

#include <memory>
#include <variant>
#include <vector>

namespace kelo {

class Array;
class Object;
using ArrayPtr = std::shared_ptr<Array>;
using ObjectPtr = std::shared_ptr<Object>;

/// Whatever is dynamic by nature: a field, a variable, a script's argument. A new one is logical false.
/// Arrays and objects are shared by copies of the value.
class Value {
public:
    enum class Type { Logical, Null, Number, Currency, Text, Date, DateTime, Array, Object };

    Value() = default;
    template <std::same_as<bool> T>
    Value(T flag) : data_(flag) {}
    template <std::integral T>
    requires(!std::same_as<T, bool>) Value(T whole) : data_(Decimal(whole)) {}
    Value(const Decimal& number) : data_(number) {}
    Value(QString text) : data_(std::move(text)) {}
    Value(const char* utf8) : data_(QString::fromUtf8(utf8)) {}
    Value(QDate date) : data_(date) {}
    Value(DateTime moment) : data_(moment) {}
    /// An empty pointer gives null.
    Value(ArrayPtr array);
    Value(ObjectPtr object);
    template <std::derived_from<Object> T>
    Value(std::shared_ptr<T> object) : Value(ObjectPtr(std::move(object))) {}

    static Value null();
    /// Rounded to four decimals.
    static Value currency(const Decimal& amount);
    /// False, 0, "" or the empty date.
    static Value emptyOf(Type type);

    Type type() const { return static_cast<Type>(data_.index()); }
    /// L, X (null), N, Y, C, D, T, A or O.
    char typeLetter() const { return "LXNYCDTAO"[data_.index()]; }

    bool isNull() const { return type() == Type::Null; }
    bool isLogical() const { return type() == Type::Logical; }
    /// A number or a currency amount.
    bool isNumber() const { return type() == Type::Number || type() == Type::Currency; }
    bool isText() const { return type() == Type::Text; }
    bool isDate() const { return type() == Type::Date; }
    bool isDateTime() const { return type() == Type::DateTime; }
    bool isArray() const { return type() == Type::Array; }
    bool isObject() const { return type() == Type::Object; }
    bool isTrue() const { return isLogical() && std::get<bool>(data_); }
    /// What an argument that was left out arrives as.
    bool isFalse() const { return isLogical() && !std::get<bool>(data_); }
    /// False, 0, the empty date, or a text of blanks, tabs and line ends. Null is not empty.
    bool isEmpty() const;

    // Each is error 9 for a value of another type. Dates and date-times serve for one another.
    bool logical() const;
    const Decimal& number() const;
    /// The number, or zero for a value of any other type (a null field, a text where an amount was).
    Decimal numberOrZero() const { return isNumber() ? number() : Decimal(); }
    int toInt() const { return number().toInt(); }
    const QString& text() const;
    /// The text, or an empty one for a value of any other type (a null field, a number where a code was).
    QString textOrEmpty() const { return isText() ? text() : QString(); }
    QDate date() const;
    DateTime dateTime() const;
    const ArrayPtr& array() const;
    const ObjectPtr& object() const;

    /// Identity: texts with all their blanks, null equal to null. Expressions compare by `operators.h`.
    friend bool operator==(const Value& a, const Value& b);

private:
    struct Null {
        bool operator==(const Null&) const = default;
    };
    struct Currency {
        Decimal amount;
        bool operator==(const Currency&) const = default;
    };
    [[noreturn]] void failAs(Type wanted) const;

    std::variant<bool, Null, Decimal, Currency, QString, QDate, DateTime, ArrayPtr, ObjectPtr> data_;
};

/// The arguments of a call. The callee may change them: that is how a by-reference argument travels back.
using Arguments = std::vector<Value>;

/// Orders two values of one kind: below, at or above 0. Null comes first; texts go by `compareText`.
/// Values that cannot be ordered are error 107.
int compare(const Value& a, const Value& b);

} // namespace kelo
