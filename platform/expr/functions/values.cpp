#include "platform/expr/expression.h"
#include "platform/expr/registration.h"
#include "platform/expr/session.h"

// Functions on values of any type.

namespace kelo {
namespace {

void needTwo(const char* function, const Arguments& arguments) {
    if (arguments.size() < 2)
        detail::failArgumentCount(function);
}

template <int direction>
Value extreme(Arguments& arguments) {
    needTwo(direction > 0 ? "MAX" : "MIN", arguments);
    if (std::ranges::any_of(arguments, &Value::isNull))
        return Value::null();
    return *std::ranges::max_element(arguments,
                                     [](auto& a, auto& b) { return compare(a, b) * direction < 0; });
}

Value inList(Arguments& arguments) {
    needTwo("INLIST", arguments);
    Value found = false;
    for (size_t i = 1; i < arguments.size() && !found.isTrue(); ++i)
        found =
            applyOperator(Operator::Or, found, applyOperator(Operator::Equal, arguments[0], arguments[i]));
    return found;
}

Value between(const Value& value, const Value& low, const Value& high) {
    return applyOperator(Operator::And, applyOperator(Operator::GreaterOrEqual, value, low),
                         applyOperator(Operator::LessOrEqual, value, high));
}

/// The type letter of an expression's value; "U" when it cannot be evaluated.
QString typeOf(const QString& text) {
    const std::optional<Error> earlier = session().errors.last;
    QChar letter = u'U';
    attempt([&] { letter = QLatin1Char(evaluate(text).typeLetter()); });
    session().errors.last = earlier;
    return letter;
}

} // namespace

/// Whether a value is empty: "", 0, false, the empty date or null.
KELO_BUILT_IN("EMPTY", [](const Value& value) { return value.isEmpty(); });
/// Whether a value is null.
KELO_BUILT_IN("ISNULL", [](const Value& value) { return value.isNull(); });
/// The first value, or the second when the first is null.
KELO_BUILT_IN("NVL", [](const Value& value, const Value& other) { return value.isNull() ? other : value; });
/// The first value, or the second when the first is empty.
KELO_BUILT_IN("EVL", [](const Value& value, const Value& other) { return value.isEmpty() ? other : value; });
/// The greatest of two or more values.
KELO_BUILT_IN("MAX", extreme<1>);
/// The least of two or more values.
KELO_BUILT_IN("MIN", extreme<-1>);
/// Whether the first value equals any of the others.
KELO_BUILT_IN("INLIST", inList);
/// Whether a value lies between a low and a high one, both included.
KELO_BUILT_IN("BETWEEN", between);
/// The type letter of a value.
KELO_BUILT_IN("VARTYPE", [](const Value& value) { return QString(QLatin1Char(value.typeLetter())); });
/// The type letter of an expression given as text, "U" when it cannot be evaluated.
KELO_BUILT_IN("TYPE", typeOf);
/// The value of an expression given as text.
KELO_BUILT_IN("EVALUATE", [](const QString& text) { return evaluate(text); });

} // namespace kelo
