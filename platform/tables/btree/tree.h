#pragma once

#include "platform/tables/btree/node.h"
#include "platform/tables/storage/paged_file.h"

namespace kelo::tables {

constexpr int indexHeaderSize = 1024;

/// A B-tree of entries in an index file. It keeps nothing in memory, so a rollback or another's commit needs
/// no word to it. An interior entry is the highest of its child, and the nodes of a level are linked both
/// ways. Nodes are not merged; an empty one goes to the file's free list.
class Tree {
public:
    /// `header` is the offset of its index header, which begins with the root's.
    Tree(PagedFile& file, quint32 header, int keyLength, char padding)
        : file_(file), header_(header), shape_{keyLength, padding, file.path()} {}

    const KeyShape& shape() const { return shape_; }
    PagedFile& file() const { return file_; }
    quint32 header() const { return header_; }

    /// Builds a new tree from its entries in ascending order, each of which must stay in place meanwhile.
    void build(qsizetype count, const std::function<Entry(qsizetype position)>& entryAt);
    void insert(const Entry& entry);
    /// False when there is no such entry.
    bool erase(const Entry& entry);
    /// Looks through all entries for that of a record, and erases it.
    void eraseRecord(quint32 record);
    bool containsKey(const char* key);
    /// The record of the first entry of a whole key, read in place without copying its leaf; nothing when
    /// no entry has that key.
    std::optional<quint32> firstRecordOf(const char* key);

    /// The leaf where the entry is or belongs.
    TreeNode leafFor(const Entry& entry);
    /// The nearest sibling that has entries; nothing at the end of the level.
    std::optional<TreeNode> leafAfter(const TreeNode& leaf) { return sibling(leaf, &TreeNode::right); }
    std::optional<TreeNode> leafBefore(const TreeNode& leaf) { return sibling(leaf, &TreeNode::left); }
    /// Calls `visit` for the entries in order until it returns false.
    void forEach(const std::function<bool(const Entry&)>& visit);

private:
    struct Step {
        quint32 node;
        int position;
        bool isLast;
    };

    const char* view(quint32 offset);
    char* edit(quint32 offset);
    TreeNode read(quint32 offset) { return TreeNode::decode(view(offset), shape_); }
    /// Returns the leaf, and leaves the way to it in `path_`.
    quint32 descend(const Entry& entry);
    std::optional<TreeNode> sibling(const TreeNode& leaf, quint32 TreeNode::*side);

    /// Writes a changed node that lies at the end of `path_`, splitting or dropping it as need be.
    void store(quint32 offset, TreeNode node, int changedPosition);
    void drop(quint32 offset, const TreeNode& node);
    void split(quint32 offset, TreeNode node, const std::vector<int>& ends);
    std::vector<int> pieceEnds(const TreeNode& node, int changedPosition) const;
    void setHighest(const Entry& highest);
    void setLink(quint32 offset, int side, quint32 sibling);
    void setRoot(quint32 offset);
    quint32 allocate();
    TreeNode buildLevel(bool isLeaf, qsizetype count, const std::function<Entry(qsizetype)>& entryAt);

    PagedFile& file_;
    quint32 header_;
    KeyShape shape_;
    std::vector<Step> path_;
};

/// Adds zeros to an index file and returns their offset.
quint32 extendIndexFile(PagedFile& file, int size);
/// Error 2091 when the file is shorter than it was when we last extended it.
void checkIndexFileSize(PagedFile& file);

} // namespace kelo::tables
