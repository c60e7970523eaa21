#pragma once

#include "platform/core/value.h"

namespace kelo {

/// A list or a table of values, counted from 1 and laid out row by row. New elements are false.
class Array {
public:
    /// `columns` 0 makes a list.
    static ArrayPtr make(int rows, int columns = 0);
    static ArrayPtr of(std::vector<Value> elements);

    int size() const { return static_cast<int>(elements_.size()); }
    int rows() const { return columns_ == 0 ? size() : size() / columns_; }
    int columns() const { return columns_; }

    /// Keeps the elements in their running order.
    void resize(int rows, int columns = 0);

    // A subscript out of range is error 31.
    Value& at(int element);
    Value& at(int row, int column);

    auto begin() { return elements_.begin(); }
    auto end() { return elements_.end(); }

private:
    std::vector<Value> elements_;
    int columns_ = 0;
};

} // namespace kelo
