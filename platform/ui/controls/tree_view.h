#pragma once

#include "platform/ui/control.h"

#include <QIcon>

class QItemSelection;
class QTreeView;

namespace kelo {

/// The pictures that the nodes of a tree show, counted from 1.
class ImageList : public Object {
    Q_OBJECT
    Q_PROPERTY(int ImageCount READ imageCount)

public:
    int imageCount() const { return static_cast<int>(images_.size()); }
    /// A file, or one of the program's icons by its name.
    Q_INVOKABLE void Add(const QString& picture);
    /// Null for a number that is no image's.
    QIcon image(int index) const;

private:
    std::vector<QIcon> images_;
};

/// A tree of nodes, each known by a key of its own. A node shows its image, and its selected image while it
/// is the current one. The user's click on a node, or a key that makes another node current, raises
/// `NodeClick`; `SelectedKey` then names the node. Until then no node is selected.
class TreeView : public Control {
    Q_OBJECT
    Q_PROPERTY(QString SelectedKey READ selectedKey)
    Q_PROPERTY(int NodeCount READ nodeCount)

public:
    struct Node {
        QString key;
        QString text;
        int image = 0;
        int selectedImage = 0;
        bool bold = false;
        bool expanded = false;
        QString tag;
    };

    TreeView();
    ~TreeView() override;

    /// Null for none.
    const std::shared_ptr<ImageList>& imageList() const { return images_; }
    void setImageList(std::shared_ptr<ImageList> images);

    int nodeCount() const;
    bool contains(const QString& key) const;
    /// Nothing when no node has the key.
    std::optional<Node> node(const QString& key) const;
    /// The last child of the node `parentKey`, or the last node of the top level when that is empty. False,
    /// and nothing added, when there is no such parent or the key is in use.
    bool addNode(const QString& parentKey, const Node& node);
    /// With everything below it.
    void removeNode(const QString& key);
    Q_INVOKABLE void Clear();

    /// Empty when none is current.
    QString selectedKey() const;
    /// Makes the node current, without `NodeClick`; an unknown key makes none current.
    void select(const QString& key);
    /// The texts from the top-level node down to this one, joined by the separator.
    Q_INVOKABLE QString FullPath(const QString& key, const QString& separator = "\\") const;
    /// The key of the parent node; empty at the top level and for an unknown key.
    Q_INVOKABLE QString ParentKey(const QString& key) const;
    /// The keys of the node's children, in order; those of the top level for an empty key.
    QStringList childKeys(const QString& key) const;

    /// Many nodes are added much faster inside a batch: the view sees them only when it ends.
    class [[nodiscard]] Batch {
    public:
        /// `expected`: about how many nodes the tree will have, so that room is made for them at once.
        explicit Batch(TreeView& tree, int expected = 0);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        TreeView& tree_;
    };

    Q_INVOKABLE virtual void NodeClick() {}

private:
    class Model;

    QTreeView& view() const;
    void showSelection(const QItemSelection& selected, const QItemSelection& deselected);
    void raiseClick();

    std::shared_ptr<ImageList> images_;
    Model* model_;
    std::vector<int> toExpand_; // while a batch runs
    static constexpr int unknownParent = -2;
    QString lastParentKey_;
    int lastParent_ = unknownParent;
    bool inBatch_ = false;
    bool selecting_ = false; // the current node is being changed by code
};

} // namespace kelo
