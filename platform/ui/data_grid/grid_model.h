#pragma once

#include "platform/ui/data_grid/grouping.h"

#include <QAbstractItemModel>

namespace kelo::data_grid {

/// The rows as a tree for the view: without grouping a flat list; with it, the groups of each level, the
/// rows of the innermost ones, a footer closing each group, and at the end the footer of all rows.
///
/// An item's internal pointer is the group that holds it (null for the top of a flat list).
class GridModel : public QAbstractItemModel {
public:
    enum class Kind { Row, Group, Footer };
    struct Item {
        Kind kind = Kind::Row;
        const Group* group = nullptr; ///< a group: itself; a footer: the group it closes
        int row = -1;                 ///< of the grid's rows, for a row
    };

    GridModel(GridRows& rows, std::vector<GridColumn>& columns);

    /// Call after the rows, the columns, their captions, formats or aggregates have changed.
    void reset(const std::vector<int>& groupColumns);
    const std::vector<int>& groupColumns() const { return groupColumns_; }
    bool isGrouped() const { return root_ != nullptr; }
    /// Null without grouping.
    const Group* root() const { return root_.get(); }

    Item itemOf(const QModelIndex& index) const;
    /// Rows in the order in which they show, the rows of collapsed groups too.
    const std::vector<int>& order() const { return order_; }
    int positionOf(int row) const { return root_ ? positions_[row] : row; }
    QModelIndex indexOfRow(int row, int column = 0) const;
    QModelIndex indexOfGroup(const Group& group) const;
    /// The text of a cell as it shows.
    QString text(const Item& item, int column) const;
    /// Whether the column's values are numbers, which stand to the right.
    bool showsNumbers(int column) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QString totalText(const Group& group, int column) const;

    GridRows& rows_;
    std::vector<GridColumn>& columns_;
    std::vector<int> groupColumns_;
    std::unique_ptr<Group> root_;
    std::vector<int> order_;
    std::vector<std::pair<const Group*, int>> placeOfRow_; // grouped: the innermost group and the place in it
    std::vector<int> positions_;                           // grouped: of each row in `order_`
};

} // namespace kelo::data_grid
