/*
 * Folds the values of a field one by one into a few running figures, so that no row has to be
 * kept; result picks the figure that the kind asks for.
 */
#include "platform/ui/report/total.h"

#include "platform/expr/operators.h"

#include <cmath>

namespace kelo::report {

void Total::add(const Value& value) {
    if (value.isNull())
        return;
    ++count_;
    if (kind_ == TotalKind::Sum || kind_ == TotalKind::Average)
        sum_ = applyOperator(Operator::Add, sum_, value);
    if (kind_ == TotalKind::Deviation && value.isNumber()) {
        // Welford's running form, which loses no precision to a large mean.
        const double x = value.number().toDouble();
        // The values 2, 4, 6 give means 2, 3, 4 and squares 0, 2, 8, so the deviation is the root
        // of 8 / 2, which is 2. The difference must be taken before the mean moves.
        const double delta = x - mean_;
        mean_ += delta / count_;
        squares_ += delta * (x - mean_);
    }
    if (lowest_.isNull() || compare(value, lowest_) < 0)
        lowest_ = value;
    if (highest_.isNull() || compare(value, highest_) > 0)
        highest_ = value;
}

Value Total::result() const {
    switch (kind_) {
    case TotalKind::Count: return count_;
    case TotalKind::Sum: return sum_;
    case TotalKind::Average: return count_ == 0 ? Value(0) : applyOperator(Operator::Divide, sum_, count_);
    case TotalKind::Lowest: return lowest_;
    case TotalKind::Highest: return highest_;
    case TotalKind::Deviation:
        return count_ < 2 ? Value::null() : Value(Decimal::fromDouble(std::sqrt(squares_ / (count_ - 1))));
    case TotalKind::None: break;
    }
    return Value::null();
}

} // namespace kelo::report
