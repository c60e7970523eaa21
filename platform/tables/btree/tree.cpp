/*
 * Finds, adds and removes entries by walking from the root to a leaf and writing changes back
 * upwards. `descend` leaves the way in `path_`, which `store`, `drop`, `split` and `setHighest`
 * rely on, so no other descent may come between. Small changes are made in the leaf's bytes; when
 * that fails, the leaf is decoded and goes to `store`, which comes back for the parent after a
 * `split` or `drop`. `build` instead writes whole levels from the leaves up.
 */
#include "platform/tables/btree/tree.h"

#include "platform/tables/btree/leaf_format.h"
#include "platform/tables/errors.h"

namespace kelo::tables {
namespace {

// In the file's first header
constexpr int freeListAt = 4;
constexpr int knownSizeAt = 480; // unused by others; its complement follows, to tell it from chance

/// Follows the link in a free node. Lists that other programs left have none, and are not trusted.
constexpr QByteArrayView freeMark("FREENODE", 8);
constexpr int freeMarkAt = 4;

constexpr int longestKey = 256;

} // namespace

// Returns the old end of the file, where the zeros begin; `size` may be at most `indexHeaderSize`,
// the length of the buffer. Growing 1024 bytes by 512 returns 1024 and records 1536 with its
// complement.
quint32 extendIndexFile(PagedFile& file, int size) {
    static constexpr std::array<char, indexHeaderSize> zeros{};
    const auto offset = static_cast<quint32>(file.size());
    file.write(offset, {zeros.data(), size});
    char* known = file.edit(knownSizeAt, 8);
    putLittle<quint32>(known, offset + size);
    putLittle<quint32>(known + 4, ~(offset + size));
    return offset;
}

void checkIndexFileSize(PagedFile& file) {
    const char* known = file.view(knownSizeAt, 8);
    const auto size = little<quint32>(known);
    // A recorded size counts only when its complement matches; eight zero bytes do not, as the
    // complement of 0 is 0xFFFFFFFF. A file longer than recorded passes.
    if (file.size() % nodeSize != 0 || (size == ~little<quint32>(known + 4) && file.size() < size))
        failCorrupt(file.path());
}

// Reading

const char* Tree::view(quint32 offset) {
    if (offset % nodeSize != 0 || offset < indexHeaderSize)
        failCorrupt(shape_.path);
    return file_.view(offset, nodeSize);
}

char* Tree::edit(quint32 offset) {
    view(offset);
    return file_.edit(offset, nodeSize);
}

quint32 Tree::descend(const Entry& entry) {
    path_.clear();
    auto offset = little<quint32>(file_.view(header_, 4));
    // `path_` gets the interior nodes only, root first, so it stays empty when the root is a leaf.
    for (const char* bytes = view(offset); !isLeafNode(bytes); bytes = view(offset)) {
        if (std::ssize(path_) > file_.size() / nodeSize)
            failCorrupt(shape_.path); // the way leads in a circle
        const ChildChoice choice = chooseChild(bytes, entry, shape_);
        path_.push_back({offset, choice.position, choice.isLast});
        offset = choice.child;
    }
    return offset;
}

TreeNode Tree::leafFor(const Entry& entry) {
    return read(descend(entry));
}

bool Tree::containsKey(const char* key) {
    // Record 0 is the lowest there is, so the search lands on the key's first entry whatever its
    // record.
    const Entry lowest{key, 0};
    return searchLeaf(view(descend(lowest)), lowest, shape_).sameKey;
}

std::optional<quint32> Tree::firstRecordOf(const char* key) {
    const Entry lowest{key, 0};
    const char* bytes = view(descend(lowest));
    const LeafPlace place = searchLeaf(bytes, lowest, shape_);
    if (!place.sameKey)
        return std::nullopt;
    return LeafFormat(bytes, shape_).slot(bytes, place.position).record;
}

std::optional<TreeNode> Tree::sibling(const TreeNode& leaf, quint32 TreeNode::*side) {
    qint64 stepsLeft = file_.size() / nodeSize;
    for (quint32 offset = leaf.*side; offset != noNode; --stepsLeft) {
        TreeNode next = read(offset);
        // No chain can be longer than the number of nodes in the file, so running out of steps
        // means that the links form a circle.
        if (!next.isLeaf() || stepsLeft == 0)
            failCorrupt(shape_.path);
        if (next.size() > 0)
            return next;
        offset = next.*side;
    }
    return std::nullopt;
}

void Tree::forEach(const std::function<bool(const Entry&)>& visit) {
    static constexpr std::array<char, longestKey> lowestKey{};
    qint64 leavesLeft = file_.size() / nodeSize;
    for (std::optional leaf = leafFor({lowestKey.data(), 0}); leaf; leaf = leafAfter(*leaf)) {
        if (leavesLeft-- == 0)
            failCorrupt(shape_.path);
        for (int position = 0; position < leaf->size(); ++position) {
            if (!visit((*leaf)[position]))
                return;
        }
    }
}

// Changing

void Tree::insert(const Entry& entry) {
    const quint32 offset = descend(entry);
    char* bytes = edit(offset);
    const LeafPlace place = searchLeaf(bytes, entry, shape_);
    if (place.sameEntry)
        return;
    if (!insertIntoLeaf(bytes, place, entry, shape_)) {
        TreeNode leaf = read(offset);
        leaf.insert(place.position, entry);
        store(offset, std::move(leaf), place.position);
    } else if (place.position + 1 == entryCount(bytes)) {
        // The new entry is now the leaf's last, as at position 5 of 6 entries, so the nodes above
        // need a new highest. In the other branch `store` sees to that.
        setHighest(entry);
    }
}

bool Tree::erase(const Entry& entry) {
    const quint32 offset = descend(entry);
    const LeafPlace place = searchLeaf(view(offset), entry, shape_);
    if (place.sameEntry && !eraseFromLeaf(edit(offset), place, shape_)) {
        TreeNode leaf = read(offset);
        leaf.erase(place.position);
        store(offset, std::move(leaf), 0);
    }
    return place.sameEntry;
}

void Tree::eraseRecord(quint32 record) {
    QByteArray key;
    forEach([&](const Entry& entry) {
        if (entry.record == record)
            key = QByteArray(entry.key, shape_.length);
        return key.isEmpty();
    });
    // Erasing waits until the walk is over, and uses a copy of the key, because the visited one
    // lies in a leaf that `forEach` has let go.
    if (!key.isEmpty())
        erase({key.constData(), record});
}

// Goes up from the leaf's parent and stops at the first node where the child is not the last,
// because that node's own highest stays the same.
void Tree::setHighest(const Entry& highest) {
    for (auto step = path_.rbegin(); step != path_.rend(); ++step) {
        setHighestOfChild(file_.edit(step->node, nodeSize), step->position, highest, shape_);
        if (!step->isLast)
            return;
    }
}

void Tree::setLink(quint32 offset, int side, quint32 sibling) {
    if (offset != noNode)
        putLittle<quint32>(edit(offset) + side, sibling);
}

void Tree::setRoot(quint32 offset) {
    putLittle<quint32>(file_.edit(header_, 4), offset);
}

quint32 Tree::allocate() {
    const auto offset = little<quint32>(file_.view(freeListAt, 4));
    // The head of the free list is used only if it is a whole node inside the file and bears the
    // mark; otherwise the file grows and the list stays as it is.
    const bool isNode = offset >= indexHeaderSize && offset % nodeSize == 0 && offset < file_.size();
    if (!isNode || QByteArrayView(view(offset) + freeMarkAt, freeMark.size()) != freeMark)
        return extendIndexFile(file_, nodeSize);
    const auto next = little<quint32>(view(offset));
    std::fill_n(edit(offset), nodeSize, '\0');
    putLittle<quint32>(file_.edit(freeListAt, 4), next);
    return offset;
}

// An emptied root becomes an empty leaf, even if it was interior, so that `descend` still has a
// node to end at. Other empty nodes are dropped.
void Tree::store(quint32 offset, TreeNode node, int changedPosition) {
    if (node.size() == 0 && path_.empty())
        return TreeNode(shape_.length, true).encode(0, 0, true, shape_, edit(offset));
    if (node.size() == 0)
        return drop(offset, node);
    if (const std::vector<int> ends = pieceEnds(node, changedPosition); ends.size() > 1)
        return split(offset, std::move(node), ends);
    node.encode(0, node.size(), path_.empty(), shape_, edit(offset));
    setHighest(node[node.size() - 1]);
}

void Tree::drop(quint32 offset, const TreeNode& node) {
    const Step step = path_.back();
    path_.pop_back();
    TreeNode parent = read(step.node);
    parent.erase(step.position);

    setLink(node.left, rightSiblingAt, node.right);
    setLink(node.right, leftSiblingAt, node.left);
    const auto nextFree = little<quint32>(file_.view(freeListAt, 4));
    char* bytes = edit(offset);
    putLittle<quint32>(bytes, nextFree);
    std::ranges::copy(freeMark, bytes + freeMarkAt);
    putLittle<quint32>(file_.edit(freeListAt, 4), offset);

    store(step.node, std::move(parent), 0);
}

/// Where each of the nodes ends that the entries need.
std::vector<int> Tree::pieceEnds(const TreeNode& node, int changedPosition) const {
    const auto fill = [&](int firstEnd) {
        std::vector<int> ends;
        NodeGauge gauge(shape_, node.isLeaf());
        for (int position = 0; position < node.size(); ++position) {
            // The first node ends at `firstEnd` or when full, whichever comes first; the later
            // ones are filled. 40 entries cut at 20 give the ends 20 and 40 if each half fits.
            if ((ends.empty() && position == firstEnd) || !gauge.add(node[position])) {
                ends.push_back(position);
                gauge.reset();
                gauge.add(node[position]);
            }
        }
        ends.push_back(node.size());
        return ends;
    };
    // Keys that arrive in order leave full nodes behind. Otherwise the busy side gets the smaller half, which
    // keeps the tree low even when a node holds only two entries.
    std::vector<int> full = fill(node.size());
    if (full.size() == 1 || (changedPosition + 1 == node.size() && node.right == noNode))
        return full;
    // With three entries, a change at 0 cuts at 1 and a change at 2 cuts at 2, so the changed
    // entry is alone either time. Two entries are cut at 1.
    return fill((node.size() + (2 * changedPosition >= node.size() ? 1 : 0)) / 2);
}

void Tree::split(quint32 offset, TreeNode node, const std::vector<int>& ends) {
    const bool isRoot = path_.empty();
    const Step step = isRoot ? Step{allocate(), 0, true} : path_.back();
    TreeNode parent = isRoot ? TreeNode(shape_.length, false) : read(step.node);
    if (isRoot) {
        setRoot(step.node);
    } else {
        path_.pop_back();
        parent.erase(step.position);
    }
    const quint32 rightOfAll = node.right;
    int position = step.position;
    int first = 0;
    for (const int end : ends) {
        // The first piece stays at the old offset, so the left neighbour's link still holds. With
        // ends 20 and 40 and parent position 3, entries 0 to 19 stay under position 3, and 20 to
        // 39 go to a new node under 4.
        node.right = end == node.size() ? rightOfAll : allocate();
        node.encode(first, end, false, shape_, edit(offset));
        parent.insert(position++, {node[end - 1].key, node[end - 1].record, offset});
        node.left = std::exchange(offset, node.right);
        first = end;
    }
    setLink(rightOfAll, leftSiblingAt, node.left);
    // Naming the last piece when the child was the last lets `pieceEnds` see an append on this
    // level too and leave full nodes behind.
    store(step.node, std::move(parent), step.isLast ? position - 1 : step.position);
}

// Building

/// Writes one level as a run of full nodes, and returns the entries of the level above.
TreeNode Tree::buildLevel(bool isLeaf, qsizetype count, const std::function<Entry(qsizetype)>& entryAt) {
    TreeNode above(shape_.length, false);
    TreeNode node(shape_.length, isLeaf);
    NodeGauge gauge(shape_, isLeaf);
    const auto flush = [&](bool isLast) {
        const quint32 offset = extendIndexFile(file_, nodeSize);
        const bool isRoot = isLast && above.size() == 0;
        // The link points at a node not yet written: after 1024 comes 1536. So nothing but `flush`
        // may extend the file while a level is built.
        node.right = isLast ? noNode : offset + nodeSize;
        node.encode(0, node.size(), isRoot, shape_, edit(offset));
        if (isRoot)
            setRoot(offset);
        else
            above.append({node[node.size() - 1].key, node[node.size() - 1].record, offset});
        node.clear();
        node.left = offset;
    };
    for (qsizetype position = 0; position < count; ++position) {
        const Entry entry = entryAt(position);
        if (!gauge.add(entry)) {
            flush(false);
            gauge.reset();
            gauge.add(entry);
        }
        node.append(entry);
    }
    // With no entries at all, this writes an empty leaf as the root.
    flush(true);
    return above;
}

void Tree::build(qsizetype count, const std::function<Entry(qsizetype)>& entryAt) {
    // Three leaves give a level of three entries; if these fit in one node, it becomes the root,
    // returns nothing above it and ends the loop.
    for (TreeNode level = buildLevel(true, count, entryAt); level.size() > 0;)
        level = buildLevel(false, level.size(),
                           [&](qsizetype position) { return level[static_cast<int>(position)]; });
}

} // namespace kelo::tables
