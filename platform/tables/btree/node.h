#pragma once

#include "platform/tables/storage/bytes.h"

#include <QString>

#include <optional>
#include <vector>

// The 512-byte nodes of an index. An entry is a key and a record number, and entries order by both.

namespace kelo::tables {

constexpr int nodeSize = 512;
constexpr quint32 noNode = 0xFFFF'FFFF;

/// What all nodes of one tree have in common.
struct KeyShape {
    int length = 0;
    char padding = ' ';
    QString path; ///< for the error about a node that makes no sense
};

struct Entry {
    const char* key;
    quint32 record;
    quint32 child = 0; ///< in an interior node, where the entry is the highest of that child
};

int compareEntries(const Entry& a, const Entry& b, int keyLength);

/// A node with its keys written out, of any number of entries.
class TreeNode {
public:
    TreeNode(int keyLength, bool isLeaf) : keyLength_(keyLength), isLeaf_(isLeaf) {}
    static TreeNode decode(const char* bytes, const KeyShape& shape);
    /// Writes the entries from `first` up to `end`, which must fit, with the siblings.
    void encode(int first, int end, bool isRoot, const KeyShape& shape, char* bytes) const;

    bool isLeaf() const { return isLeaf_; }
    int size() const { return static_cast<int>(numbers_.size()); }
    Entry operator[](int position) const {
        return {keys_.data() + static_cast<size_t>(position) * keyLength_, numbers_[position].first,
                numbers_[position].second};
    }
    /// The position of the first entry that is not less.
    int lowerBound(const Entry& entry) const;

    void insert(int position, const Entry& entry);
    void append(const Entry& entry) { insert(size(), entry); }
    void erase(int position);
    void clear();

    quint32 left = noNode;
    quint32 right = noNode;

private:
    int keyLength_;
    bool isLeaf_;
    std::vector<char> keys_;
    std::vector<std::pair<quint32, quint32>> numbers_;
};

/// Tells how many entries, in order, one node takes.
class NodeGauge {
public:
    NodeGauge(const KeyShape& shape, bool isLeaf) : shape_(shape), isLeaf_(isLeaf) {}
    /// False when it does not fit. The entry's key must stay in place until the next call.
    bool add(const Entry& entry);
    void reset();

private:
    const KeyShape& shape_;
    bool isLeaf_;
    int count_ = 0;
    int keyBytes_ = 0;
    quint32 highestRecord_ = 0;
    QByteArrayView previous_;
};

// Nodes as they lie in the file: searching and inserting are too frequent to decode for.

inline bool isLeafNode(const char* bytes) {
    return (bytes[0] & 2) != 0;
}

inline int entryCount(const char* bytes) {
    return little<quint16>(bytes + 2);
}

constexpr int leftSiblingAt = 4;
constexpr int rightSiblingAt = 8;

struct ChildChoice {
    int position;
    quint32 child;
    bool isLast;
};

/// The child of an interior node that holds the entry, or would.
ChildChoice chooseChild(const char* bytes, const Entry& entry, const KeyShape& shape);
void setHighestOfChild(char* bytes, int position, const Entry& highest, const KeyShape& shape);

/// Where an entry is in a leaf, or belongs.
struct LeafPlace {
    int position = 0;
    int keysStart = nodeSize; ///< of the key bytes of the entries before it
    int shared = 0;           ///< the bytes that it may take from the entry before it
    bool sameKey = false;     ///< as the entry now at the position
    bool sameEntry = false;
};

LeafPlace searchLeaf(const char* bytes, const Entry& entry, const KeyShape& shape);
/// False, with nothing changed, when the leaf has to be packed anew for it.
bool insertIntoLeaf(char* bytes, const LeafPlace& place, const Entry& entry, const KeyShape& shape);
bool eraseFromLeaf(char* bytes, const LeafPlace& place, const KeyShape& shape);

} // namespace kelo::tables
