/*
 * Converts between script values and C++ types, choosing the branch at compile time from the type
 * alone. valueAs checks the value's kind before reading it and answers nothing on a mismatch;
 * toValue goes the other way and has no such failure. Lists of texts pass through the two detail
 * functions.
 */
#pragma once

#include "platform/expr/object.h"

#include <QStringList>

// Between `Value` and the C++ types that procedures, methods and properties are written with:
// bool, integers, Decimal, QString, QDate, DateTime, QStringList, ArrayPtr, Value, and a shared or plain
// pointer to any class of object.

namespace kelo {

namespace detail {
template <typename T>
concept Optional = std::same_as<T, std::optional<typename T::value_type>>;
template <typename T>
concept SharedObject = std::derived_from<typename T::element_type, Object>;
template <typename T>
concept PlainObject = std::is_pointer_v<T> && std::derived_from<std::remove_pointer_t<T>, Object>;

QStringList textsOf(const Value& array);
Value arrayOf(const QStringList& texts);
} // namespace detail

/// Nothing when the value is of another type.
template <typename T>
std::optional<T> valueAs(const Value& value) {
    // The read comes as a lambda so that it runs only after the check has passed; a value of
    // another kind is not asked for its contents.
    const auto when = [](bool fits, auto read) { return fits ? std::optional<T>(read()) : std::nullopt; };
    const bool isDay = value.isDate() || value.isDateTime();
    // bool and int must be tested before std::integral, which both satisfy; otherwise a bool would
    // be read from a number instead of a logical.
    if constexpr (std::same_as<T, Value>)
        return value;
    else if constexpr (std::same_as<T, bool>)
        return when(value.isLogical(), [&] { return value.logical(); });
    else if constexpr (std::same_as<T, int>)
        return when(value.isNumber(), [&] { return value.toInt(); });
    else if constexpr (std::integral<T>)
        return when(value.isNumber(), [&] { return static_cast<T>(value.number().toInt64()); });
    else if constexpr (std::same_as<T, Decimal>)
        return when(value.isNumber(), [&] { return value.number(); });
    else if constexpr (std::same_as<T, QString>)
        return when(value.isText(), [&] { return value.text(); });
    else if constexpr (std::same_as<T, QDate>)
        return when(isDay, [&] { return value.date(); });
    else if constexpr (std::same_as<T, DateTime>)
        return when(isDay, [&] { return value.dateTime(); });
    else if constexpr (std::same_as<T, QStringList>)
        return when(value.isArray(), [&] { return detail::textsOf(value); });
    else if constexpr (std::same_as<T, ArrayPtr>)
        return when(value.isArray(), [&] { return value.array(); });
    else if constexpr (detail::SharedObject<T>) {
        T object =
            value.isObject() ? std::dynamic_pointer_cast<typename T::element_type>(value.object()) : T();
        // A null value fits as a null pointer, so the optional is filled; an object of another
        // class gives an empty optional.
        return when(object || value.isNull(), [&] { return object; });
    } else {
        static_assert(detail::PlainObject<T>, "scripts cannot pass this type");
        // This pointer does not own the object; it is good only while something else holds it.
        T object = value.isObject() ? dynamic_cast<T>(value.object().get()) : nullptr;
        return when(object || value.isNull(), [&] { return object; });
    }
}

template <typename T>
Value toValue(const T& value) {
    // Optionals and pointers are unwrapped first, since an empty one becomes null; an enumerator
    // equal to 2 gives the number 2.
    if constexpr (detail::Optional<T>)
        return value ? toValue(*value) : Value::null();
    else if constexpr (detail::PlainObject<T>)
        return value ? value->asValue() : Value::null();
    else if constexpr (std::same_as<T, QStringList>)
        return detail::arrayOf(value);
    else if constexpr (std::is_enum_v<T>)
        return static_cast<int>(value);
    else
        return value;
}

} // namespace kelo
