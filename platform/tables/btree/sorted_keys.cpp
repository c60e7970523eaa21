/*
 * Sorts fixed-length keys by their bytes, eight at a time from the front, moving small items while
 * the keys stay where `add` put them. `sort` orders equal keys by record, which lets
 * `dropDuplicates` compare neighbours alone and keep the lowest record.
 */
#include "platform/tables/btree/sorted_keys.h"

namespace kelo::tables {

// Rounding up to whole words, 10 bytes to 16, keeps the last eight-byte load inside its key's
// room, whose tail `resize` zeroes.
SortedKeys::SortedKeys(int keyLength, qsizetype expectedCount)
    : keyLength_(keyLength), stride_((keyLength + 7) / 8 * 8) {
    keys_.reserve(expectedCount * stride_);
    items_.reserve(expectedCount);
}

char* SortedKeys::add(quint32 record) {
    items_.push_back({0, static_cast<quint32>(items_.size()), record});
    keys_.resize(keys_.size() + stride_);
    return keys_.data() + keys_.size() - stride_;
}

void SortedKeys::sort() {
    sortFrom(0, items_);
}

void SortedKeys::sortFrom(int byte, std::span<Item> items) {
    for (Item& item : items)
        item.word = big<quint64>(keyOf(item) + byte);
    const auto isLess = [](const Item& a, const Item& b) {
        return a.word != b.word ? a.word < b.word : a.record < b.record;
    };
    if (!std::ranges::is_sorted(items, isLess))
        std::sort(items.begin(), items.end(), isLess);
    if (byte + 8 == stride_)
        return;
    // Only a run of equal words still needs the next eight bytes to settle its order.
    for (auto run = items.begin(); run != items.end();) {
        const auto end = std::find_if(run, items.end(),
                                      [word = run->word](const Item& item) { return item.word != word; });
        if (end - run > 1)
            sortFrom(byte + 8, {run, end});
        run = end;
    }
}

bool SortedKeys::dropDuplicates() {
    const auto duplicates = std::ranges::unique(items_, [this](const Item& a, const Item& b) {
        return std::memcmp(keyOf(a), keyOf(b), keyLength_) == 0;
    });
    const bool found = !duplicates.empty();
    items_.erase(duplicates.begin(), duplicates.end());
    return found;
}

} // namespace kelo::tables
