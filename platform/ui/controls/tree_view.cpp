#include "platform/ui/controls/tree_view.h"

#include "platform/core/scoped.h"
#include "platform/expr/error_handling.h"
#include "platform/expr/registration.h"
#include "platform/ui/icons.h"

#include <QAbstractItemModel>
#include <QGuiApplication>
#include <QTreeView>

namespace kelo {

KELO_CLASS(ImageList);
KELO_CLASS(TreeView);

// ImageList

void ImageList::Add(const QString& path) {
    images_.push_back(picture(path));
}

QIcon ImageList::image(int index) const {
    return index >= 1 && index <= imageCount() ? images_[index - 1] : QIcon();
}

// The nodes

namespace {

/// Keeps texts in large blocks, so that a tree of many nodes makes and frees few allocations. A kept text
/// stays where it is until `clear`.
class TextPool {
public:
    QStringView keep(QStringView text) {
        if (text.isEmpty())
            return {};
        if (blocks_.empty() || used_ + text.size() > capacity_) {
            capacity_ = std::max(blockSize, text.size());
            blocks_.push_back(std::make_unique<QChar[]>(static_cast<size_t>(capacity_)));
            used_ = 0;
        }
        QChar* at = blocks_.back().get() + used_;
        std::copy(text.begin(), text.end(), at);
        used_ += text.size();
        return {at, text.size()};
    }
    void clear() {
        blocks_.clear();
        used_ = capacity_ = 0;
    }

private:
    static constexpr qsizetype blockSize = 1 << 16;

    std::vector<std::unique_ptr<QChar[]>> blocks_;
    qsizetype used_ = 0;
    qsizetype capacity_ = 0;
};

} // namespace

/// The nodes in one flat list, each known to the view by its place in that list; a removed node keeps its
/// place, unused, until the tree is cleared. Their texts lie in a pool, so that filling and clearing a large
/// tree makes few allocations.
class TreeView::Model : public QAbstractItemModel {
public:
    static constexpr int top = -1; ///< the parent of a top-level node

    struct Entry {
        QStringView key;
        QStringView text;
        QStringView tag;
        int image = 0;
        int selectedImage = 0;
        bool bold = false;
        bool expanded = false;
        int parent = top;
        int row = 0; ///< among its parent's children
        std::vector<int> children;
    };

    explicit Model(const TreeView& tree) : tree_(tree) {}

    const Entry& entry(int id) const { return entries_[static_cast<size_t>(id)]; }
    /// -1 when no node has the key.
    int find(QStringView key) const { return key.isEmpty() ? -1 : ids_.value(key, -1); }
    int count() const { return static_cast<int>(ids_.size()); }
    const std::vector<int>& childrenOf(int id) const { return id == top ? topLevel_ : entry(id).children; }
    /// Without its expanded state, which the view keeps.
    Node nodeOf(int id) const {
        const Entry& e = entry(id);
        return {.key = e.key.toString(),
                .text = e.text.toString(),
                .image = e.image,
                .selectedImage = e.selectedImage,
                .bold = e.bold,
                .expanded = e.expanded,
                .tag = e.tag.toString()};
    }

    QModelIndex indexOf(int id) const {
        return id == top ? QModelIndex() : createIndex(entry(id).row, 0, id);
    }
    static int idOf(const QModelIndex& index) {
        return index.isValid() ? static_cast<int>(index.internalId()) : top;
    }

    /// The caller has told the view, or holds back its signals for a reset.
    /// -1, and nothing added, when the key is in use.
    int add(int parent, const Node& node) {
        const int id = static_cast<int>(entries_.size());
        const QStringView key = texts_.keep(node.key);
        const qsizetype before = ids_.size();
        int& slot = ids_[key]; // one look-up, which also tells whether the key is new
        if (ids_.size() == before)
            return -1;
        slot = id;
        std::vector<int>& siblings = siblingsBelow(parent);
        const int row = static_cast<int>(siblings.size());
        siblings.push_back(id); // before the entries grow, which may move `siblings`
        entries_.push_back({.key = key,
                            .text = texts_.keep(node.text),
                            .tag = texts_.keep(node.tag),
                            .image = node.image,
                            .selectedImage = node.selectedImage,
                            .bold = node.bold,
                            .expanded = node.expanded,
                            .parent = parent,
                            .row = row});
        return id;
    }
    void remove(int id) {
        std::vector<int>& siblings = siblingsBelow(entry(id).parent);
        const int row = entry(id).row;
        beginRemoveRows(indexOf(entry(id).parent), row, row);
        siblings.erase(siblings.begin() + row);
        for (size_t after = static_cast<size_t>(row); after < siblings.size(); ++after)
            entries_[static_cast<size_t>(siblings[after])].row = static_cast<int>(after);
        forget(id);
        endRemoveRows();
    }
    /// Room for so many nodes, also after each `clear`.
    void reserve(int count) {
        reserved_ = count;
        entries_.reserve(static_cast<size_t>(count));
        ids_.reserve(count);
    }
    void clear() {
        ids_.clear();
        entries_.clear();
        topLevel_.clear();
        texts_.clear();
        ids_.reserve(reserved_);
    }
    void beginAdding(int parent) {
        const int row = static_cast<int>(childrenOf(parent).size());
        beginInsertRows(indexOf(parent), row, row);
    }
    void endAdding() { endInsertRows(); }
    void beginReplacing() { beginResetModel(); }
    void endReplacing() { endResetModel(); }
    /// The node shows its other image.
    void changed(int id) {
        if (id != top)
            Q_EMIT dataChanged(indexOf(id), indexOf(id), {Qt::DecorationRole});
    }
    void setSelected(int id) { selected_ = id; }

    QModelIndex index(int row, int column, const QModelIndex& parent) const override {
        const std::vector<int>& siblings = childrenOf(idOf(parent));
        if (column != 0 || row < 0 || row >= static_cast<int>(siblings.size()))
            return {};
        return createIndex(row, 0, siblings[static_cast<size_t>(row)]);
    }
    QModelIndex parent(const QModelIndex& child) const override {
        return child.isValid() ? indexOf(entry(idOf(child)).parent) : QModelIndex();
    }
    int rowCount(const QModelIndex& parent) const override {
        return parent.column() > 0 ? 0 : static_cast<int>(childrenOf(idOf(parent)).size());
    }
    int columnCount(const QModelIndex&) const override { return 1; }
    /// A node without children says so, and the view then keeps no expanded state for it: that is most of
    /// the nodes of a large tree.
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        if (!index.isValid())
            return Qt::NoItemFlags;
        const Qt::ItemFlags usable = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        return entry(idOf(index)).children.empty() ? usable | Qt::ItemNeverHasChildren : usable;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid())
            return {};
        const Entry& node = entry(idOf(index));
        switch (role) {
        case Qt::DisplayRole: return node.text.toString();
        case Qt::DecorationRole: {
            const int image = idOf(index) == selected_ ? node.selectedImage : node.image;
            return tree_.imageList() ? tree_.imageList()->image(image) : QIcon();
        }
        case Qt::FontRole: {
            if (!node.bold)
                return {};
            QFont font = tree_.widget()->font();
            font.setBold(true);
            return font;
        }
        default: return {};
        }
    }

private:
    std::vector<int>& siblingsBelow(int id) {
        return id == top ? topLevel_ : entries_[static_cast<size_t>(id)].children;
    }
    void forget(int id) {
        ids_.remove(entry(id).key);
        for (const int child : entry(id).children)
            forget(child);
    }

    const TreeView& tree_;
    std::vector<Entry> entries_;
    std::vector<int> topLevel_;
    TextPool texts_;
    QHash<QStringView, int> ids_; // the keys lie in `texts_`
    int selected_ = top;
    int reserved_ = 0;
};

// TreeView

TreeView::TreeView() : Control(new QTreeView), model_(new Model(*this)) {
    model_->setParent(&view());
    view().setHeaderHidden(true);
    view().setEditTriggers(QAbstractItemView::NoEditTriggers);
    view().setSelectionMode(QAbstractItemView::SingleSelection);
    view().setUniformRowHeights(true);
    view().setFocusPolicy(Qt::StrongFocus);
    view().setModel(model_);
    connect(view().selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected, const QItemSelection& deselected) {
                showSelection(selected, deselected);
            });
    connect(&view(), &QTreeView::clicked, this, [this] { raiseClick(); });
}

TreeView::~TreeView() = default;

QTreeView& TreeView::view() const {
    return *static_cast<QTreeView*>(widget());
}

void TreeView::setImageList(std::shared_ptr<ImageList> images) {
    images_ = std::move(images);
    view().viewport()->update();
}

int TreeView::nodeCount() const {
    return model_->count();
}

bool TreeView::contains(const QString& key) const {
    return model_->find(key) >= 0;
}

std::optional<TreeView::Node> TreeView::node(const QString& key) const {
    const int id = model_->find(key);
    if (id < 0)
        return std::nullopt;
    Node node = model_->nodeOf(id);
    if (!model_->childrenOf(id).empty())
        node.expanded = view().isExpanded(model_->indexOf(id));
    return node;
}

bool TreeView::addNode(const QString& parentKey, const Node& node) {
    // Nodes come mostly with their siblings, so a parent is looked up once for all of them.
    if (lastParent_ == unknownParent || parentKey != lastParentKey_) {
        lastParent_ = parentKey.isEmpty() ? Model::top : model_->find(parentKey);
        lastParentKey_ = parentKey;
        if (lastParent_ == Model::top && !parentKey.isEmpty())
            lastParent_ = unknownParent;
    }
    const int parent = lastParent_;
    if (parent == unknownParent || node.key.isEmpty())
        return false;
    if (inBatch_) {
        const int id = model_->add(parent, node);
        if (id >= 0 && node.expanded)
            toExpand_.push_back(id);
        return id >= 0;
    }
    if (contains(node.key))
        return false;
    model_->beginAdding(parent);
    model_->add(parent, node);
    model_->endAdding();
    // A node that had no children had no expanded state in the view.
    if (parent != Model::top && model_->entry(parent).expanded)
        view().setExpanded(model_->indexOf(parent), true);
    return true;
}

void TreeView::removeNode(const QString& key) {
    lastParent_ = unknownParent;
    if (const int id = model_->find(key); id >= 0)
        model_->remove(id);
}

void TreeView::Clear() {
    const Scoped selecting(selecting_, true);
    toExpand_.clear();
    lastParent_ = unknownParent;
    model_->setSelected(Model::top);
    if (inBatch_) {
        model_->clear();
        return;
    }
    model_->beginReplacing();
    model_->clear();
    model_->endReplacing();
}

/// The current node is not always selected: the view makes its first node current when it gets the focus.
QString TreeView::selectedKey() const {
    const QModelIndexList selected = view().selectionModel()->selectedIndexes();
    return selected.isEmpty() ? QString() : model_->entry(Model::idOf(selected.front())).key.toString();
}

void TreeView::select(const QString& key) {
    const Scoped selecting(selecting_, true);
    const int id = model_->find(key);
    if (id >= 0)
        view().selectionModel()->setCurrentIndex(model_->indexOf(id), QItemSelectionModel::ClearAndSelect);
    else
        view().selectionModel()->clear();
}

QString TreeView::FullPath(const QString& key, const QString& separator) const {
    QStringList names;
    for (int id = model_->find(key); id >= 0; id = model_->entry(id).parent)
        names.prepend(model_->entry(id).text.toString());
    return names.join(separator);
}

QString TreeView::ParentKey(const QString& key) const {
    const int id = model_->find(key);
    const int parent = id >= 0 ? model_->entry(id).parent : Model::top;
    return parent >= 0 ? model_->entry(parent).key.toString() : QString();
}

QStringList TreeView::childKeys(const QString& key) const {
    const int id = key.isEmpty() ? Model::top : model_->find(key);
    QStringList keys;
    if (id >= 0 || key.isEmpty())
        for (const int child : model_->childrenOf(id))
            keys.append(model_->entry(child).key.toString());
    return keys;
}

void TreeView::showSelection(const QItemSelection& selected, const QItemSelection& deselected) {
    const int earlier = deselected.isEmpty() ? Model::top : Model::idOf(deselected.indexes().front());
    const int now = selected.isEmpty() ? Model::top : Model::idOf(selected.indexes().front());
    model_->setSelected(now);
    model_->changed(earlier);
    model_->changed(now);
    // A click raises its event when the button goes up.
    if (!selecting_ && now != Model::top && QGuiApplication::mouseButtons() == Qt::NoButton)
        raiseClick();
}

void TreeView::raiseClick() {
    if (!selectedKey().isEmpty())
        guardEvent([this] { raise("NodeClick"); });
}

// Batch

TreeView::Batch::Batch(TreeView& tree, int expected) : tree_(tree) {
    tree_.inBatch_ = true;
    tree_.model_->reserve(expected);
    tree_.model_->beginReplacing(); // the view forgets every node and reads them again at the end
}

TreeView::Batch::~Batch() {
    tree_.inBatch_ = false;
    tree_.model_->endReplacing();
    if (tree_.toExpand_.size() == static_cast<size_t>(tree_.nodeCount()))
        tree_.view().expandAll();
    else
        for (const int id : tree_.toExpand_)
            tree_.view().setExpanded(tree_.model_->indexOf(id), true);
    tree_.toExpand_.clear();
}

} // namespace kelo
