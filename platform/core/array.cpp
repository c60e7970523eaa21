/*
 * Stores lists and tables in one flat vector; each subscript, single or paired, is checked before
 * it reaches the vector.
 */
#include "platform/core/array.h"

namespace kelo {
namespace {

constexpr qint64 maxElements = 8'000'000;

[[noreturn]] void outOfRange() {
    throw Error(errors::badSubscript, "Indeks je izvan granica niza.");
}

} // namespace

ArrayPtr Array::make(int rows, int columns) {
    auto array = std::make_shared<Array>();
    array->resize(rows, columns);
    return array;
}

ArrayPtr Array::of(std::vector<Value> elements) {
    auto array = std::make_shared<Array>();
    array->elements_ = std::move(elements);
    return array;
}

void Array::resize(int rows, int columns) {
    // Counted in 64 bits, because 100000 by 100000 would overflow an int before the limit is
    // tested; 0 columns count as one.
    const qint64 count = qint64(rows) * std::max(columns, 1);
    if (rows < 0 || columns < 0 || count > maxElements)
        throw Error(errors::badSubscript, "Neispravna veličina niza.");
    elements_.resize(count);
    columns_ = columns;
}

Value& Array::at(int element) {
    if (element < 1 || element > size())
        outOfRange();
    return elements_[element - 1];
}

Value& Array::at(int row, int column) {
    const int width = std::max(columns_, 1);
    if (row < 1 || row > rows() || column < 1 || column > width)
        outOfRange();
    // With 4 columns, row 2, column 3 is element 1 * 4 + 3 = 7.
    return at((row - 1) * width + column);
}

} // namespace kelo
