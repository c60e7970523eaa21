#pragma once

#include "platform/tables/btree/node.h"
#include "platform/tables/errors.h"

#include <bit>

namespace kelo::tables {

/// How a leaf packs its entries. Each has a slot of a few bytes from the front, with the record number, the
/// count of bytes shared with the key before and the count of pad bytes; what is left of the keys lies from
/// the node's end backwards.
class LeafFormat {
public:
    static constexpr int slotsStart = 24;

    struct Slot {
        quint32 record;
        int shared;
        int trailing;
    };

    /// The narrowest that holds such keys and records.
    LeafFormat(int keyLength, quint32 highestRecord)
        : keyLength_(keyLength), sharedBits_(static_cast<int>(std::bit_width(static_cast<uint>(keyLength)))),
          trailingBits_(sharedBits_),
          slotSize_(std::max(3, (static_cast<int>(std::bit_width(highestRecord)) + 2 * sharedBits_ + 7) / 8)),
          recordBits_(std::min(32, 8 * slotSize_ - 2 * sharedBits_)) {}

    /// That of a stored leaf.
    LeafFormat(const char* bytes, const KeyShape& shape)
        : keyLength_(shape.length), sharedBits_(static_cast<uchar>(bytes[21])),
          trailingBits_(static_cast<uchar>(bytes[22])), slotSize_(static_cast<uchar>(bytes[23])),
          recordBits_(static_cast<uchar>(bytes[20])) {
        if (slotSize_ < 1 || slotSize_ > 8 || recordBits_ > 32 || sharedBits_ > 8 || trailingBits_ > 8 ||
            recordBits_ + sharedBits_ + trailingBits_ > 8 * slotSize_ || slotAt(entryCount(bytes)) > nodeSize)
            failCorrupt(shape.path);
    }

    int slotSize() const { return slotSize_; }
    int slotAt(int position) const { return slotsStart + position * slotSize_; }
    /// The bytes of its key that the leaf holds; negative in a corrupt one.
    int storedLength(const Slot& slot) const { return keyLength_ - slot.shared - slot.trailing; }
    bool holds(const Slot& slot) const {
        return slot.record <= mask(recordBits_) && static_cast<uint>(slot.shared) <= mask(sharedBits_) &&
               static_cast<uint>(slot.trailing) <= mask(trailingBits_);
    }

    Slot slot(const char* bytes, int position) const {
        // The eight bytes that end with the slot always lie within the node.
        const quint64 bits = little<quint64>(bytes + slotAt(position + 1) - 8) >> 8 * (8 - slotSize_);
        return {static_cast<quint32>(bits & mask(recordBits_)),
                static_cast<int>(bits >> recordBits_ & mask(sharedBits_)),
                static_cast<int>(bits >> (recordBits_ + sharedBits_) & mask(trailingBits_))};
    }

    void setSlot(char* bytes, int position, const Slot& slot) const {
        quint64 bits =
            (static_cast<quint64>(slot.trailing) << sharedBits_ | slot.shared) << recordBits_ | slot.record;
        for (int byte = 0; byte < slotSize_; ++byte, bits >>= 8)
            bytes[slotAt(position) + byte] = static_cast<char>(bits);
    }

    /// Where the free bytes end and the keys begin.
    int keysStart(const char* bytes) const { return slotAt(entryCount(bytes)) + little<quint16>(bytes + 12); }

    void setExtent(char* bytes, int count, int keysStart) const {
        putLittle<quint16>(bytes + 2, count);
        putLittle<quint16>(bytes + 12, keysStart - slotAt(count));
    }

    void describeIn(char* bytes) const {
        putLittle<quint32>(bytes + 14, mask(recordBits_));
        bytes[18] = static_cast<char>(mask(sharedBits_));
        bytes[19] = static_cast<char>(mask(trailingBits_));
        bytes[20] = static_cast<char>(recordBits_);
        bytes[21] = static_cast<char>(sharedBits_);
        bytes[22] = static_cast<char>(trailingBits_);
        bytes[23] = static_cast<char>(slotSize_);
    }

private:
    static quint64 mask(int bits) { return (quint64{1} << bits) - 1; }

    int keyLength_;
    int sharedBits_;
    int trailingBits_;
    int slotSize_;
    int recordBits_;
};

inline QByteArrayView withoutPadding(const char* key, const KeyShape& shape) {
    int length = shape.length;
    while (length > 0 && key[length - 1] == shape.padding)
        --length;
    return {key, length};
}

} // namespace kelo::tables
