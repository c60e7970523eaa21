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

KELO_BUILT_IN("ROUND", rounded);
KELO_BUILT_IN("ABS", [](const Value& amount) { return changed(amount, std::mem_fn(&Decimal::abs)); });
KELO_BUILT_IN("INT", [](Number number) { return number.truncated(); });
KELO_BUILT_IN("FLOOR", [](Number number) { return number.floor(); });
KELO_BUILT_IN("CEILING", [](Number number) { return -(-number).floor(); });
KELO_BUILT_IN("SIGN", [](Number number) { return number.sign(); });
KELO_BUILT_IN("MOD", [](const Value& a, const Value& b) { return applyOperator(Operator::Modulo, a, b); });
KELO_BUILT_IN("NTOM", Value::currency);
KELO_BUILT_IN("MTON", [](Number amount) { return amount; });
KELO_BUILT_IN("RGB", [](Number red, Number green, Number blue) { return red + green * 256 + blue * 65536; });

} // namespace kelo
