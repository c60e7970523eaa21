#include "platform/ui/controls/tree_view.h"

#include "platform/core/scoped.h"
#include "platform/expr/error_handling.h"
#include "platform/expr/registration.h"
#include "platform/ui/icons.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTreeView>

namespace kelo {
namespace {

enum Role { keyRole = Qt::UserRole + 1, imageRole, selectedImageRole, tagRole };

} // namespace

KELO_CLASS(ImageList);
KELO_CLASS(TreeView);

// ImageList

void ImageList::Add(const QString& path) {
    images_.push_back(picture(path));
}

QIcon ImageList::image(int index) const {
    return index >= 1 && index <= imageCount() ? images_[index - 1] : QIcon();
}

// TreeView

TreeView::TreeView() : Control(new QTreeView) {
    view().setHeaderHidden(true);
    view().setEditTriggers(QAbstractItemView::NoEditTriggers);
    view().setSelectionMode(QAbstractItemView::SingleSelection);
    view().setUniformRowHeights(true);
    view().setFocusPolicy(Qt::StrongFocus);
    model_ = new QStandardItemModel(&view());
    attach(model_);
    connect(&view(), &QTreeView::clicked, this, [this] { raiseClick(); });
}

TreeView::~TreeView() = default;

QTreeView& TreeView::view() const {
    return *static_cast<QTreeView*>(widget());
}

/// The selection model that the view made for an earlier model goes, as the view leaves that to its owner.
/// Shows the model in the view: the nodes', or an empty one while they are many to add.
void TreeView::attach(QStandardItemModel* model) {
    QItemSelectionModel* earlier = view().selectionModel();
    view().setModel(model);
    delete earlier;
    connect(view().selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected, const QItemSelection& deselected) {
                showSelection(selected, deselected);
            });
}

void TreeView::setImageList(std::shared_ptr<ImageList> images) {
    images_ = std::move(images);
    const QString current = selectedKey();
    for (QStandardItem* item : std::as_const(nodes_))
        showNode(*item, item->data(keyRole).toString() == current && !current.isEmpty());
}

std::optional<TreeView::Node> TreeView::node(const QString& key) const {
    const QStandardItem* item = itemOf(key);
    if (!item)
        return std::nullopt;
    return Node{.key = key,
                .text = item->text(),
                .image = item->data(imageRole).toInt(),
                .selectedImage = item->data(selectedImageRole).toInt(),
                .bold = item->font().bold(),
                .expanded = view().isExpanded(item->index()),
                .tag = item->data(tagRole).toString()};
}

bool TreeView::addNode(const QString& parentKey, const Node& node) {
    QStandardItem* parent = parentKey.isEmpty() ? model_->invisibleRootItem() : itemOf(parentKey);
    if (!parent || nodes_.contains(node.key))
        return false;
    auto* item = new QStandardItem(node.text);
    item->setData(node.key, keyRole);
    item->setData(node.image, imageRole);
    item->setData(node.selectedImage, selectedImageRole);
    item->setData(node.tag, tagRole);
    if (node.bold) {
        QFont font = item->font();
        font.setBold(true);
        item->setFont(font);
    }
    showNode(*item, false);
    parent->appendRow(item);
    nodes_.insert(node.key, item);
    if (node.expanded && inBatch_)
        toExpand_.push_back(item);
    else if (node.expanded)
        view().setExpanded(item->index(), true);
    return true;
}

void TreeView::removeNode(const QString& key) {
    QStandardItem* item = itemOf(key);
    if (!item)
        return;
    forget(*item);
    QStandardItem* parent = item->parent() ? item->parent() : model_->invisibleRootItem();
    parent->removeRow(item->row());
}

void TreeView::forget(QStandardItem& item) {
    nodes_.remove(item.data(keyRole).toString());
    for (int row = 0; row < item.rowCount(); ++row)
        forget(*item.child(row));
}

void TreeView::Clear() {
    const Scoped selecting(selecting_, true);
    model_->clear();
    nodes_.clear();
    toExpand_.clear();
}

/// The current node is not always selected: the view makes its first node current when it gets the focus.
QString TreeView::selectedKey() const {
    const QModelIndexList selected = view().selectionModel()->selectedIndexes();
    return selected.isEmpty() ? QString() : selected.front().data(keyRole).toString();
}

void TreeView::select(const QString& key) {
    const Scoped selecting(selecting_, true);
    const QStandardItem* item = itemOf(key);
    if (item)
        view().selectionModel()->setCurrentIndex(item->index(), QItemSelectionModel::ClearAndSelect);
    else
        view().selectionModel()->clear();
}

QString TreeView::FullPath(const QString& key, const QString& separator) const {
    QStringList names;
    for (const QStandardItem* item = itemOf(key); item; item = item->parent())
        names.prepend(item->text());
    return names.join(separator);
}

QString TreeView::ParentKey(const QString& key) const {
    const QStandardItem* item = itemOf(key);
    return item && item->parent() ? item->parent()->data(keyRole).toString() : QString();
}

QStringList TreeView::childKeys(const QString& key) const {
    const QStandardItem* parent = key.isEmpty() ? model_->invisibleRootItem() : itemOf(key);
    QStringList keys;
    for (int row = 0; parent && row < parent->rowCount(); ++row)
        keys.append(parent->child(row)->data(keyRole).toString());
    return keys;
}

void TreeView::showSelection(const QItemSelection& selected, const QItemSelection& deselected) {
    for (const QModelIndex& index : deselected.indexes())
        if (QStandardItem* item = model_->itemFromIndex(index))
            showNode(*item, false);
    for (const QModelIndex& index : selected.indexes())
        if (QStandardItem* item = model_->itemFromIndex(index))
            showNode(*item, true);
    // A click raises its event when the button goes up.
    if (!selecting_ && !selected.isEmpty() && QGuiApplication::mouseButtons() == Qt::NoButton)
        raiseClick();
}

void TreeView::showNode(QStandardItem& item, bool current) const {
    if (images_)
        item.setIcon(images_->image(item.data(current ? selectedImageRole : imageRole).toInt()));
}

void TreeView::raiseClick() {
    if (!selectedKey().isEmpty())
        guardEvent([this] { raise("NodeClick"); });
}

QStandardItem* TreeView::itemOf(const QString& key) const {
    return key.isEmpty() ? nullptr : nodes_.value(key);
}

// Batch

TreeView::Batch::Batch(TreeView& tree) : tree_(tree) {
    tree_.inBatch_ = true;
    tree_.attach(new QStandardItemModel(&tree_.view())); // the nodes go on growing in their model, unseen
}

TreeView::Batch::~Batch() {
    tree_.inBatch_ = false;
    QAbstractItemModel* placeholder = tree_.view().model();
    tree_.attach(tree_.model_);
    delete placeholder;
    if (tree_.toExpand_.size() == static_cast<size_t>(tree_.nodes_.size()))
        tree_.view().expandAll();
    else
        for (const QStandardItem* item : tree_.toExpand_)
            tree_.view().setExpanded(item->index(), true);
    tree_.toExpand_.clear();
}

} // namespace kelo
