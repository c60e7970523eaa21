// Searching and changing a leaf where it lies, without writing its keys out.

#include "platform/tables/btree/leaf_format.h"

namespace kelo::tables {
namespace {

using Slot = LeafFormat::Slot;

/// Moves the bytes from `begin` up to `end` by a distance in either direction.
void shift(char* bytes, int begin, int end, int distance) {
    std::memmove(bytes + begin + distance, bytes + begin, end - begin);
}

/// Whether the stored count of free bytes agrees with the entries, which only then may be moved by it.
bool hasSoundExtent(const char* bytes, const LeafFormat& format, const LeafPlace& place) {
    int start = place.keysStart;
    for (int position = place.position, count = entryCount(bytes); position < count; ++position) {
        const int stored = format.storedLength(format.slot(bytes, position));
        if (stored < 0)
            return false;
        start -= stored;
    }
    return start == format.keysStart(bytes);
}

} // namespace

LeafPlace searchLeaf(const char* bytes, const Entry& entry, const KeyShape& shape) {
    const LeafFormat format(bytes, shape);
    const int count = entryCount(bytes);
    const int slotsEnd = format.slotAt(count);
    LeafPlace place;
    int matched = 0; // the bytes that the sought key has in common with the last key passed
    int passedLength = 0;
    for (; place.position < count; ++place.position) {
        const Slot slot = format.slot(bytes, place.position);
        const int stored = format.storedLength(slot);
        const int start = place.keysStart - stored;
        if (stored < 0 || start < slotsEnd)
            failCorrupt(shape.path);
        // A key that shares more than that with the last one is less for the same reason.
        if (slot.shared <= matched) {
            const auto byteAt = [&](int at) {
                return at < slot.shared + stored ? bytes[start + at - slot.shared] : shape.padding;
            };
            int at = slot.shared;
            while (at < shape.length && byteAt(at) == entry.key[at])
                ++at;
            const bool sameKey = at == shape.length;
            if (sameKey ? slot.record >= entry.record
                        : static_cast<uchar>(byteAt(at)) > static_cast<uchar>(entry.key[at])) {
                place.sameKey = sameKey;
                place.sameEntry = sameKey && slot.record == entry.record;
                break;
            }
            matched = at;
        }
        passedLength = slot.shared + stored;
        place.keysStart = start;
    }
    place.shared = std::min(matched, passedLength);
    return place;
}

bool insertIntoLeaf(char* bytes, const LeafPlace& place, const Entry& entry, const KeyShape& shape) {
    const LeafFormat format(bytes, shape);
    const int count = entryCount(bytes);
    const int length = static_cast<int>(withoutPadding(entry.key, shape).size());
    const Slot slot{entry.record, std::min(place.shared, length), shape.length - length};
    const int stored = format.storedLength(slot);
    const int keysStart = format.keysStart(bytes);
    if (!format.holds(slot) || format.slotAt(count + 1) > keysStart - stored ||
        !hasSoundExtent(bytes, format, place))
        return false;
    // What the next key shares with the one before, it shares with the new one too, unless that is padding.
    if (place.position < count && format.slot(bytes, place.position).shared > length)
        return false;
    shift(bytes, keysStart, place.keysStart, -stored);
    std::copy_n(entry.key + slot.shared, stored, bytes + place.keysStart - stored);
    shift(bytes, format.slotAt(place.position), format.slotAt(count), format.slotSize());
    format.setSlot(bytes, place.position, slot);
    format.setExtent(bytes, count + 1, keysStart - stored);
    return true;
}

bool eraseFromLeaf(char* bytes, const LeafPlace& place, const KeyShape& shape) {
    const LeafFormat format(bytes, shape);
    const int count = entryCount(bytes);
    if (place.position + 1 == count || !hasSoundExtent(bytes, format, place))
        return false;
    const Slot erased = format.slot(bytes, place.position);
    Slot next = format.slot(bytes, place.position + 1);
    // The next key takes over those of the erased key's bytes that it shared.
    const int inherited = std::max(0, next.shared - erased.shared);
    const int freed = format.storedLength(erased) - inherited;
    if (freed < 0)
        return false;
    const int erasedStart = place.keysStart - format.storedLength(erased);
    const int nextStart = erasedStart - format.storedLength(next);
    const int keysStart = format.keysStart(bytes);
    std::rotate(bytes + nextStart, bytes + erasedStart, bytes + erasedStart + inherited);
    shift(bytes, keysStart, erasedStart + inherited, freed);
    next.shared -= inherited;
    format.setSlot(bytes, place.position + 1, next);
    shift(bytes, format.slotAt(place.position + 1), format.slotAt(count), -format.slotSize());
    format.setExtent(bytes, count - 1, keysStart + freed);
    return true;
}

} // namespace kelo::tables
