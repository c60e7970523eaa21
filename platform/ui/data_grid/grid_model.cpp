/*
 * Turns the grid's rows into the tree that the view shows. `reset` builds the group tree and, from
 * one walk over it, the showing order and the lookups from a row to its place. Each index carries
 * the group that owns it as its internal pointer, null in a flat list, and `itemOf` decodes this
 * into a row, a heading or a footer, on which `text` and `data` rest.
 */
#include "platform/ui/data_grid/grid_model.h"

#include "platform/ui/data_grid/cell_text.h"

#include <QFont>
#include <QPalette>

namespace kelo::data_grid {

// Keeps references only, so both must outlive the model. `reset` has to run before rows are read,
// since `itemOf` finds flat rows through `order_`.
GridModel::GridModel(GridRows& rows, std::vector<GridColumn>& columns) : rows_(rows), columns_(columns) {}

void GridModel::reset(const std::vector<int>& groupColumns) {
    // Existing indexes hold raw pointers into the old tree, so the tree may be replaced only
    // between the begin and the end of the reset.
    beginResetModel();
    groupColumns_ = groupColumns;
    root_.reset();
    order_.clear();
    placeOfRow_.clear();
    positions_.clear();
    if (groupColumns_.empty()) {
        order_.resize(rows_.count());
        std::iota(order_.begin(), order_.end(), 0);
    } else {
        root_ = groupRows(rows_, columns_, groupColumns_);
        placeOfRow_.resize(rows_.count());
        order_.reserve(rows_.count());
        // Depth first, inner groups before the group's own rows, which gives the order on the
        // screen with everything expanded.
        const std::function<void(const Group&)> visit = [&](const Group& group) {
            for (const auto& inner : group.groups)
                visit(*inner);
            for (size_t place = 0; place < group.rows.size(); ++place) {
                placeOfRow_[group.rows[place]] = {&group, static_cast<int>(place)};
                order_.push_back(group.rows[place]);
            }
        };
        visit(*root_);
        // The inverse of `order_`: when the rows show as 2, 0, 1, `positions_` becomes 1, 2, 0. A
        // flat list needs none, as row and position are equal there.
        positions_.resize(order_.size());
        for (size_t position = 0; position < order_.size(); ++position)
            positions_[order_[position]] = static_cast<int>(position);
    }
    endResetModel();
}

GridModel::Item GridModel::itemOf(const QModelIndex& index) const {
    const auto* owner = static_cast<const Group*>(index.internalPointer());
    if (!owner)
        return {Kind::Row, nullptr, order_[index.row()]};
    const int row = index.row();
    // The last child of a group is its footer, so this test must come before `row` is used to
    // index `rows` or `groups`, which have no entry for it.
    if (row == owner->childCount() - 1)
        return {Kind::Footer, owner};
    if (owner->isInnermost())
        return {Kind::Row, owner, owner->rows[row]};
    return {Kind::Group, owner->groups[row].get()};
}

QModelIndex GridModel::indexOfRow(int row, int column) const {
    if (!root_)
        return createIndex(row, column, nullptr);
    const auto [group, place] = placeOfRow_[row];
    return createIndex(place, column, const_cast<Group*>(group));
}

// Not for the root, which has no item of its own: its null parent would make the index read as a
// flat row.
QModelIndex GridModel::indexOfGroup(const Group& group) const {
    return createIndex(group.position, 0, group.parent);
}

QModelIndex GridModel::index(int row, int column, const QModelIndex& parent) const {
    if (row < 0 || column < 0 || column >= columnCount() || row >= rowCount(parent))
        return {};
    if (!parent.isValid())
        return createIndex(row, column, root_.get());
    // The parent is surely a group here: `rowCount` gives 0 for rows and footers, so the check
    // above has already returned.
    return createIndex(row, column, const_cast<Group*>(itemOf(parent).group));
}

QModelIndex GridModel::parent(const QModelIndex& index) const {
    const auto* owner = static_cast<const Group*>(index.internalPointer());
    // An owner without a parent is the root, whose children are the top level of the view.
    if (!owner || !owner->parent)
        return {};
    return createIndex(owner->position, 0, owner->parent);
}

int GridModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid())
        return root_ ? root_->childCount() : rows_.count();
    // Only the first column has children, in keeping with the indexes that `parent` and
    // `indexOfGroup` make.
    if (parent.column() != 0)
        return 0;
    const Item item = itemOf(parent);
    return item.kind == Kind::Group ? item.group->childCount() : 0;
}

int GridModel::columnCount(const QModelIndex&) const {
    return static_cast<int>(columns_.size());
}

QString GridModel::totalText(const Group& group, int column) const {
    const GridColumn& of = columns_[column];
    const Value& total = group.totals[column];
    // A null total leaves the cell empty, without even the prefix.
    if (of.aggregate == Aggregate::None || total.isNull())
        return {};
    int decimals = of.field >= 0 ? decimalsOf(rows_.fields()[of.field]) : 0;
    // Counts are whole whatever the field. An average or deviation gets at least two decimals: a
    // field with 0 shows 2, one with 3 keeps 3.
    if (of.aggregate == Aggregate::Count || of.aggregate == Aggregate::ValueCount)
        decimals = 0;
    else if (of.aggregate == Aggregate::Average || of.aggregate == Aggregate::Deviation)
        decimals = std::max(decimals, 2);
    return of.totalPrefix + cellText(total, of.totalFormat, decimals);
}

QString GridModel::text(const Item& item, int column) const {
    const GridColumn& of = columns_[column];
    switch (item.kind) {
    case Kind::Row:
        if (of.field < 0)
            return {};
        return cellText(rows_.value(item.row, of.field), of.format, decimalsOf(rows_.fields()[of.field]));
    case Kind::Footer: return totalText(*item.group, column);
    case Kind::Group: {
        // In every column, since the first one that shows spans the row.
        const GridColumn& by = columns_[groupColumns_[item.group->level]];
        const int decimals = by.field >= 0 ? decimalsOf(rows_.fields()[by.field]) : 0;
        return QString("%1: %2 (%3)")
            .arg(by.caption, cellText(item.group->key, by.format, decimals))
            .arg(item.group->rowCount);
    }
    }
    return {};
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const Item item = itemOf(index);
    switch (role) {
    case Qt::DisplayRole: return text(item, index.column());
    case Qt::TextAlignmentRole: {
        // Footers stand to the right in text columns too, where the total may be a count.
        const bool number =
            item.kind == Kind::Footer || (item.kind == Kind::Row && showsNumbers(index.column()));
        return number ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                      : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    }
    case Qt::FontRole:
        if (item.kind != Kind::Row) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    case Qt::BackgroundRole:
        if (item.kind == Kind::Footer)
            return QPalette().alternateBase();
        return {};
    default: return {};
    }
}

// Asks the field's type and not its values, so the answer holds for an empty grid or a column of
// nulls.
bool GridModel::showsNumbers(int column) const {
    const int field = columns_[column].field;
    return field >= 0 && Value::emptyOf(rows_.fields()[field].valueType()).isNumber();
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section >= columnCount())
        return {};
    if (role == Qt::DisplayRole)
        return columns_[section].caption;
    if (role == Qt::TextAlignmentRole)
        return showsNumbers(section) ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                     : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

} // namespace kelo::data_grid
