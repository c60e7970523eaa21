/*
 * Evaluates the operators of expressions on dynamically typed values. The binary `applyOperator`
 * settles And and Or first, because they can have a result despite a null operand. It then answers
 * null for any other null operand, so the helpers for comparison and arithmetic never meet one.
 * Comparisons rest on `equal` and `order`, and the remaining operators go to `arithmetic`, which
 * chooses by the types of the pair. How `=` and the orderings treat two texts depends on the
 * setting `exact`, read anew at each comparison.
 */
#include "platform/expr/operators.h"

#include "platform/core/text.h"
#include "platform/expr/session.h"

namespace kelo {
namespace {

[[noreturn]] void mismatch() {
    throw Error(errors::operandMismatch, "Operator se ne može primijeniti na te tipove podataka.");
}

/// Null is "unknown": it decides nothing that the other operand decides alone.
Value logic(bool deciding, const Value& left, const Value& right) {
    // Types are checked before a deciding operand is looked for, so true OR 5 is an error although
    // true alone would decide.
    if (!(left.isLogical() || left.isNull()) || !(right.isLogical() || right.isNull()))
        mismatch();
    // `deciding` is true for Or and false for And: false AND null gives false, while true AND null
    // goes on to give null.
    if (left == Value(deciding) || right == Value(deciding))
        return deciding;
    return left.isNull() || right.isNull() ? Value::null() : Value(!deciding);
}

bool equal(const Value& left, const Value& right) {
    // Two objects never reach `compare`; an object beside any other type does.
    if (left.isObject() && right.isObject())
        return left == right;
    if (left.isText() && right.isText() && !settings().exact)
        return equalsByPrefix(left.text(), right.text());
    return compare(left, right) == 0;
}

/// Texts that `=` takes for equal are neither less nor greater.
int order(const Value& left, const Value& right) {
    // With `exact` off, a text and its prefix can be equal to `=` yet differ in `compare`. Asking
    // `equal` first keeps `=` and `<` from both holding.
    return left.isText() && equal(left, right) ? 0 : compare(left, right);
}

Value onNumbers(Operator operation, const Value& left, const Value& right) {
    const Decimal& a = left.number();
    const Decimal& b = right.number();
    // The last branch takes every operation not named above it, so a new numeric operator needs
    // its own branch or it would be computed as a power.
    const Decimal result = operation == Operator::Add        ? a + b
                           : operation == Operator::Subtract ? a - b
                           : operation == Operator::Multiply ? a * b
                           : operation == Operator::Divide   ? a / b
                           : operation == Operator::Modulo   ? a % b
                                                             : a.power(b);
    // One currency operand is enough to make the result currency, whatever the operation.
    const bool isMoney = left.type() == Value::Type::Currency || right.type() == Value::Type::Currency;
    return isMoney ? Value::currency(result) : Value(result);
}

/// "-" joins too, but moves the left text's trailing blanks to the end.
Value joined(const QString& left, const QString& right, bool closeGap) {
    checkTextLength(left.size() + right.size());
    // With `closeGap`, "ab" with two blanks, minus "c", becomes "abc" padded back to 5 characters,
    // the sum of both lengths.
    return closeGap ? (trimmedRight(left) + right).leftJustified(left.size() + right.size()) : left + right;
}

/// A date moves by days, a date-time by seconds.
Value moved(const Value& day, const Decimal& distance) {
    if (day.isDateTime())
        return day.dateTime().addMilliseconds((distance * 1000).toInt64());
    // An empty date stays empty, whatever the distance.
    return day.isEmpty() ? QDate() : dateOfJulianDay(julianDay(day.date()) + distance.toInt());
}

Value distance(const Value& later, const Value& earlier) {
    // An empty side gives the number 0, not null.
    if (later.isEmpty() || earlier.isEmpty())
        return 0;
    if (later.isDate() && earlier.isDate())
        return earlier.date().daysTo(later.date());
    // Reached when at least one side is a date-time; the result is in seconds. A gap of 1500
    // milliseconds is 1500 units with 3 decimals, hence 1.5.
    return Decimal::fromUnits(earlier.dateTime().millisecondsTo(later.dateTime()), 3).normalized();
}

Value arithmetic(Operator operation, const Value& left, const Value& right) {
    if (left.isNumber() && right.isNumber())
        return onNumbers(operation, left, right);
    const bool subtracts = operation == Operator::Subtract;
    // Two numbers are already dealt with, and texts and dates know only plus and minus.
    if (!subtracts && operation != Operator::Add)
        mismatch();
    const auto isDay = [](const Value& value) { return value.isDate() || value.isDateTime(); };
    if (left.isText() && right.isText())
        return joined(left.text(), right.text(), subtracts);
    if (isDay(left) && right.isNumber())
        return moved(left, subtracts ? -right.number() : right.number());
    // A number plus a date works in either order, but a number minus a date falls through to the
    // mismatch, as does a date plus a date.
    if (left.isNumber() && isDay(right) && !subtracts)
        return moved(right, left.number());
    if (isDay(left) && isDay(right) && subtracts)
        return distance(left, right);
    mismatch();
}

} // namespace

Value applyOperator(Operator operation, const Value& operand) {
    if (operand.isNull())
        return operand;
    if (operation == Operator::Not && operand.isLogical())
        return !operand.logical();
    // Subtracting from 0 through `onNumbers` keeps a negated currency a currency.
    if (operation == Operator::Negate && operand.isNumber())
        return onNumbers(Operator::Subtract, 0, operand);
    mismatch();
}

Value applyOperator(Operator operation, const Value& left, const Value& right) {
    if (operation == Operator::And || operation == Operator::Or)
        return logic(operation == Operator::Or, left, right);
    if (left.isNull() || right.isNull())
        return Value::null();
    switch (operation) {
    case Operator::Equal: return equal(left, right);
    // Only a pair of texts is treated differently from `=` here, and without regard to `exact`.
    case Operator::Identical: return left.isText() && right.isText() ? left == right : equal(left, right);
    case Operator::NotEqual: return !equal(left, right);
    case Operator::Less: return order(left, right) < 0;
    case Operator::LessOrEqual: return order(left, right) <= 0;
    case Operator::Greater: return order(left, right) > 0;
    case Operator::GreaterOrEqual: return order(left, right) >= 0;
    case Operator::Within:
        if (!left.isText() || !right.isText())
            mismatch();
        return isFoundIn(left.text(), right.text());
    default: return arithmetic(operation, left, right);
    }
}

bool holds(const Value& condition) {
    // The null test comes first so that `logical` is never asked of a null.
    return !condition.isNull() && condition.logical();
}

} // namespace kelo
