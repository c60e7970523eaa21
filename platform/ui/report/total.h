#pragma once

#include "platform/ui/report/definition.h"

namespace kelo::report {

/// A running total of a field over the detail rows since its last reset. Null values are not counted.
class Total {
public:
    explicit Total(TotalKind kind) : kind_(kind) {}

    void add(const Value& value);
    /// None added: a count or sum of 0, an average of 0, no lowest or highest (null); a deviation needs two
    /// values, else it is null.
    Value result() const;
    void reset() { *this = Total(kind_); }

private:
    TotalKind kind_;
    int count_ = 0;
    Value sum_{0};
    Value lowest_ = Value::null();
    Value highest_ = Value::null();
    // Of the deviation, which is no amount of money and has no exact value anyway
    double mean_ = 0;
    double squares_ = 0;
};

} // namespace kelo::report
