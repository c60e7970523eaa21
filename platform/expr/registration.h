#pragma once

#include "platform/expr/conversion.h"
#include "platform/expr/registry.h"

#include <tuple>

// One line, at namespace level in a .cpp file, makes a C++ function or class known to scripts by its name:
//
//     KELO_PROCEDURE(dialog);          KELO_PROCEDURE_AS("requeryca", kelofunc::requeryca);
//     KELO_CLASS(zebform);             KELO_CLASS_AS("kelo_class.ingrid", kelo_class::ingrid);
//     KELO_LIBRARY(Procedures, "kelofunc");
//     KELO_BUILT_IN("ALLTRIM", [](const QString& text) { return trimmed(text); });
//
// Arguments are converted from the signature (`conversion.h`); C++ default arguments are not seen.
//
//     parameter          of a procedure                             of a built-in function
//     T                  left out or false: T's empty value;        required; null makes the result null;
//                        another type: error 11                     another type: error 11
//     std::optional<T>   nothing unless the argument is a T         nothing when left out, else as T
//     Value              left out: false                            required; may be null
//     T&                 as T, and written back for `@argument`     the same
//     Arguments&         (the only parameter) all of the arguments as they came

#define KELO_PROCEDURE(function) KELO_PROCEDURE_AS(#function, function)
#define KELO_PROCEDURE_AS(name, ...)                                                                         \
    KELO_REGISTER(addProcedure(name, ::kelo::detail::wrap<false>(name, __VA_ARGS__)))
#define KELO_BUILT_IN(name, ...)                                                                             \
    KELO_REGISTER(addBuiltIn(name, ::kelo::detail::wrap<true>(name, __VA_ARGS__)))
#define KELO_CLASS(type) KELO_CLASS_AS(#type, type)
#define KELO_CLASS_AS(name, type)                                                                            \
    KELO_REGISTER(addClass(name, []() -> ::kelo::ObjectPtr { return ::kelo::construct<type>(); }))

#define KELO_LIBRARY(kind, name) KELO_REGISTER(addLibrary(::kelo::LibraryKind::kind, name))

#define KELO_REGISTER(...)                                                                                   \
    [[maybe_unused]] static const bool KELO_JOIN(registered, __COUNTER__) = ::kelo::catalogue::__VA_ARGS__
#define KELO_JOIN(a, b) KELO_JOIN_EXPANDED(a, b)
#define KELO_JOIN_EXPANDED(a, b) a##b

namespace kelo::detail {

[[noreturn]] void failArgument(const char* routine, size_t position);
[[noreturn]] void failArgumentCount(const char* routine);

template <typename T, bool builtIn>
T argumentAs(const char* routine, const Arguments& arguments, size_t position) {
    if (position >= arguments.size()) {
        if constexpr (builtIn && !Optional<T>)
            failArgumentCount(routine);
        else
            return T();
    }
    const Value& value = arguments[position];
    if constexpr (Optional<T>) {
        T converted = valueAs<typename T::value_type>(value);
        if (converted || !builtIn)
            return converted;
    } else {
        if (std::optional<T> converted = valueAs<T>(value))
            return std::move(*converted);
        if (!builtIn && value.isFalse())
            return T();
    }
    failArgument(routine, position);
}

template <typename T>
bool makesResultNull(const Arguments& arguments, size_t position) {
    constexpr bool takesNull = std::same_as<T, Value> || std::same_as<T, std::optional<Value>>;
    return !takesNull && position < arguments.size() && arguments[position].isNull();
}

template <typename Parameter, typename T>
void writeBack(const T& value, Arguments& arguments, size_t position) {
    if constexpr (std::same_as<Parameter, T&>) {
        if (position < arguments.size())
            arguments[position] = toValue(value);
    }
}

template <typename Call>
Value resultOf(const Call& call) {
    if constexpr (std::is_void_v<decltype(call())>) {
        call();
        return true;
    } else {
        return toValue(call());
    }
}

template <bool builtIn, typename Result, typename... Parameters, size_t... position>
Value invoke([[maybe_unused]] const char* name, Result (*function)(Parameters...), Arguments& arguments,
             std::index_sequence<position...>) {
    if constexpr (builtIn) {
        if (arguments.size() > sizeof...(Parameters))
            failArgumentCount(name);
        if ((makesResultNull<std::decay_t<Parameters>>(arguments, position) || ...))
            return Value::null();
    }
    std::tuple<std::decay_t<Parameters>...> values{
        argumentAs<std::decay_t<Parameters>, builtIn>(name, arguments, position)...};
    Value result = resultOf([&] { return function(std::get<position>(values)...); });
    (writeBack<Parameters>(std::get<position>(values), arguments, position), ...);
    return result;
}

template <bool builtIn, typename Result, typename... Parameters>
Procedure wrapPointer(const char* name, Result (*function)(Parameters...)) {
    return [=](Arguments& arguments) {
        if constexpr (std::same_as<void(Parameters...), void(Arguments&)>)
            return resultOf([&] { return function(arguments); });
        else
            return invoke<builtIn>(name, function, arguments, std::index_sequence_for<Parameters...>());
    };
}

/// `function` is a plain function or a lambda without captures.
template <bool builtIn>
Procedure wrap(const char* name, auto function) {
    return wrapPointer<builtIn>(name, +function);
}

} // namespace kelo::detail
