#pragma once

#include "platform/tables/btree/node.h"

#include <span>

namespace kelo::tables {

/// The entries of an index that is being built.
class SortedKeys {
public:
    SortedKeys(int keyLength, qsizetype expectedCount);

    /// Returns the room for the record's key. Records come in ascending order.
    char* add(quint32 record);
    void sort();
    /// Keeps the first of equal keys, and returns whether there were any others. It follows `sort`.
    bool dropDuplicates();

    qsizetype size() const { return std::ssize(items_); }
    Entry operator[](qsizetype position) const { return {keyOf(items_[position]), items_[position].record}; }

private:
    /// Keys are sorted eight bytes at a time, as numbers that lie beside their places.
    struct Item {
        quint64 word;
        quint32 place;
        quint32 record;
    };
    const char* keyOf(const Item& item) const { return keys_.data() + size_t{item.place} * stride_; }
    void sortFrom(int byte, std::span<Item> items);

    int keyLength_;
    int stride_;
    std::vector<char> keys_;
    std::vector<Item> items_;
};

} // namespace kelo::tables
