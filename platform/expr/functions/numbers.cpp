#include "platform/expr/operators.h"
#include "platform/expr/registration.h"

namespace kelo {
namespace {

using Number = const Decimal&;

/// Currency stays currency.
template <typename Change>
Value changed(const Value& amount, Change change) {
    if (amount.isNull())
        return amount;
    const Decimal result = change(amount.number());
    return amount.type() == Value::Type::Currency ? Value::currency(result) : Value(result);
}

Value rounded(const Value& amount, std::optional<int> decimals) {
    return changed(amount, [&](Number number) { return number.rounded(decimals.value_or(0)); });
}

} // namespace

/// A number rounded half away from zero to a number of decimals.
KELO_BUILT_IN("ROUND", rounded);
/// The absolute value of a number or currency amount.
KELO_BUILT_IN("ABS", [](const Value& amount) { return changed(amount, std::mem_fn(&Decimal::abs)); });
/// A number with its fraction cut off.
KELO_BUILT_IN("INT", [](Number number) { return number.truncated(); });
/// The greatest whole number not above a number.
KELO_BUILT_IN("FLOOR", [](Number number) { return number.floor(); });
/// The least whole number not below a number.
KELO_BUILT_IN("CEILING", [](Number number) { return -(-number).floor(); });
/// -1, 0 or 1 by the sign of a number.
KELO_BUILT_IN("SIGN", [](Number number) { return number.sign(); });
/// The remainder of a division.
KELO_BUILT_IN("MOD", [](const Value& a, const Value& b) { return applyOperator(Operator::Modulo, a, b); });
/// A number as a currency amount.
KELO_BUILT_IN("NTOM", Value::currency);
/// A currency amount as a number.
KELO_BUILT_IN("MTON", [](Number amount) { return amount; });
/// A colour as red + 256 × green + 65536 × blue.
KELO_BUILT_IN("RGB", [](Number red, Number green, Number blue) { return red + green * 256 + blue * 65536; });

} // namespace kelo
