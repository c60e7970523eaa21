#include "platform/tables/btree/node.h"

#include "platform/tables/btree/leaf_format.h"

namespace kelo::tables {
namespace {

constexpr int interiorEntriesStart = 12;

int interiorEntryAt(int position, const KeyShape& shape) {
    return interiorEntriesStart + position * (shape.length + 8);
}

Entry interiorEntry(const char* bytes, int position, const KeyShape& shape) {
    const char* key = bytes + interiorEntryAt(position, shape);
    return {key, big<quint32>(key + shape.length), big<quint32>(key + shape.length + 4)};
}

int interiorCount(const char* bytes, const KeyShape& shape) {
    const int count = entryCount(bytes);
    if (count == 0 || interiorEntryAt(count, shape) > nodeSize)
        failCorrupt(shape.path);
    return count;
}

int sharedLength(QByteArrayView a, QByteArrayView b) {
    return static_cast<int>(std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin());
}

/// The first position from 0 to `count` whose entry is not less.
int lowerBoundOf(int count, const Entry& entry, int keyLength, const auto& entryAt) {
    int low = 0;
    while (low < count) {
        const int middle = (low + count) / 2;
        if (compareEntries(entryAt(middle), entry, keyLength) < 0)
            low = middle + 1;
        else
            count = middle;
    }
    return low;
}

} // namespace

int compareEntries(const Entry& a, const Entry& b, int keyLength) {
    const int order = std::memcmp(a.key, b.key, keyLength);
    return order != 0 ? order : (a.record > b.record) - (a.record < b.record);
}

TreeNode TreeNode::decode(const char* bytes, const KeyShape& shape) {
    TreeNode node(shape.length, isLeafNode(bytes));
    node.left = little<quint32>(bytes + leftSiblingAt);
    node.right = little<quint32>(bytes + rightSiblingAt);
    if (!node.isLeaf()) {
        for (int position = 0, count = interiorCount(bytes, shape); position < count; ++position)
            node.append(interiorEntry(bytes, position, shape));
        return node;
    }
    const LeafFormat format(bytes, shape);
    const int count = entryCount(bytes);
    node.keys_.assign(static_cast<size_t>(count) * shape.length, shape.padding);
    node.numbers_.resize(count);
    char* key = node.keys_.data();
    for (int position = 0, start = nodeSize; position < count; ++position, key += shape.length) {
        const LeafFormat::Slot slot = format.slot(bytes, position);
        const int stored = format.storedLength(slot);
        start -= stored;
        if (stored < 0 || start < format.slotAt(count) || (position == 0 && slot.shared > 0))
            failCorrupt(shape.path);
        if (slot.shared > 0)
            std::memcpy(key, key - shape.length, slot.shared);
        std::memcpy(key + slot.shared, bytes + start, stored);
        node.numbers_[position].first = slot.record;
    }
    return node;
}

void TreeNode::encode(int first, int end, bool isRoot, const KeyShape& shape, char* bytes) const {
    std::fill_n(bytes, nodeSize, '\0');
    putLittle<quint16>(bytes, (isRoot ? 1 : 0) | (isLeaf_ ? 2 : 0));
    putLittle<quint16>(bytes + 2, end - first);
    putLittle<quint32>(bytes + leftSiblingAt, left);
    putLittle<quint32>(bytes + rightSiblingAt, right);
    if (!isLeaf_) {
        for (int position = first; position < end; ++position) {
            setHighestOfChild(bytes, position - first, (*this)[position], shape);
            putBig<quint32>(bytes + interiorEntryAt(position - first + 1, shape) - 4,
                            (*this)[position].child);
        }
        return;
    }
    quint32 highestRecord = 0;
    for (int position = first; position < end; ++position)
        highestRecord = std::max(highestRecord, numbers_[position].first);
    const LeafFormat format(shape.length, highestRecord);
    int start = nodeSize;
    QByteArrayView previous;
    for (int position = first; position < end; ++position) {
        const Entry entry = (*this)[position];
        const QByteArrayView key = withoutPadding(entry.key, shape);
        const int shared = sharedLength(previous, key);
        const int length = static_cast<int>(key.size());
        format.setSlot(bytes, position - first, {entry.record, shared, shape.length - length});
        start -= length - shared;
        std::copy(key.begin() + shared, key.end(), bytes + start);
        previous = key;
    }
    format.describeIn(bytes);
    format.setExtent(bytes, end - first, start);
}

int TreeNode::lowerBound(const Entry& entry) const {
    return lowerBoundOf(size(), entry, keyLength_, [this](int position) { return (*this)[position]; });
}

void TreeNode::insert(int position, const Entry& entry) {
    keys_.insert(keys_.begin() + qsizetype{position} * keyLength_, entry.key, entry.key + keyLength_);
    numbers_.emplace(numbers_.begin() + position, entry.record, entry.child);
}

void TreeNode::erase(int position) {
    const auto key = keys_.begin() + qsizetype{position} * keyLength_;
    keys_.erase(key, key + keyLength_);
    numbers_.erase(numbers_.begin() + position);
}

void TreeNode::clear() {
    keys_.clear();
    numbers_.clear();
}

bool NodeGauge::add(const Entry& entry) {
    ++count_;
    if (!isLeaf_)
        return interiorEntryAt(count_, shape_) <= nodeSize;
    const QByteArrayView key = withoutPadding(entry.key, shape_);
    keyBytes_ += static_cast<int>(key.size()) - sharedLength(previous_, key);
    previous_ = key;
    highestRecord_ = std::max(highestRecord_, entry.record);
    return LeafFormat(shape_.length, highestRecord_).slotAt(count_) + keyBytes_ <= nodeSize;
}

void NodeGauge::reset() {
    count_ = keyBytes_ = 0;
    highestRecord_ = 0;
    previous_ = {};
}

ChildChoice chooseChild(const char* bytes, const Entry& entry, const KeyShape& shape) {
    const int last = interiorCount(bytes, shape) - 1;
    const auto entryAt = [&](int position) { return interiorEntry(bytes, position, shape); };
    const int position = lowerBoundOf(last, entry, shape.length, entryAt);
    return {position, entryAt(position).child, position == last};
}

void setHighestOfChild(char* bytes, int position, const Entry& highest, const KeyShape& shape) {
    char* key = bytes + interiorEntryAt(position, shape);
    putBig<quint32>(std::copy_n(highest.key, shape.length, key), highest.record);
}

} // namespace kelo::tables
