/*
 * Shows a table's rows in a tree view, flat or in nested groups. Rows and columns are set first,
 * then the model is reset over them, and showGroups restores what the view shows of the groups.
 * Three numberings meet here: a column number indexes `columns_` and is the header's logical
 * index, a display place is where that column stands after the user has dragged it, and a position
 * counts rows along the model's order, which gives the table's row.
 */
#include "platform/ui/data_grid/data_grid.h"

#include "platform/ui/shortcut_menu.h"

#include <QHeaderView>
#include <QMouseEvent>

namespace kelo::data_grid {

DataGrid::DataGrid(QWidget* parent)
    : QTreeView(parent), model_(std::make_unique<GridModel>(rows_, columns_)) {
    setModel(model_.get());
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(SelectRows);
    setSelectionMode(ExtendedSelection);
    setRootIsDecorated(false);
    header()->setSectionsMovable(true);
    header()->setStretchLastSection(false);
    // The headers' menu opens when the right button is released, as the grid's own menu does.
    header()->setContextMenuPolicy(Qt::PreventContextMenu);
    // Mouse events reach the header's viewport, not the header itself, so the filter has to sit
    // there.
    header()->viewport()->installEventFilter(this);
    connect(header(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        // Hiding a section reports size 0, which must not replace the width that the column gets
        // back when it is shown again.
        if (column < columnCount() && size > 0)
            columns_[column].width = size;
    });
}

DataGrid::~DataGrid() {
    // Members are destroyed before the QTreeView base, so the view lets go of the model while it
    // still exists.
    setModel(nullptr);
}

void DataGrid::setRows(tables::TablePtr table) {
    rows_ = GridRows(std::move(table));
    columns_.clear();
    const tables::Fields& fields = rows_.fields();
    for (int field = 0; field < static_cast<int>(fields.size()); ++field) {
        const QString& caption = fields[field].caption;
        // A field without a caption is headed by its name. The width follows the field's: 10 gives
        // 96 pixels, 4 gives 48 and is raised to 60, 50 gives 416 and is cut to 300.
        columns_.push_back({.key = fields[field].name,
                            .caption = caption.isEmpty() ? fields[field].name : caption,
                            .field = field,
                            .width = std::clamp(fields[field].width * 8 + 16, 60, 300)});
    }
    // Drops the old grouping first. Its numbers belong to the columns just cleared, and
    // applyColumns would otherwise look them up among the new ones.
    model_->reset({});
    // Undoes the user's dragging, from the left: the order 2, 0, 1 becomes 0, 2, 1 and then 0, 1,
    // 2.
    for (int section = 0; section < columnCount(); ++section)
        header()->moveSection(header()->visualIndex(section), section);
    applyColumns();
}

int DataGrid::findColumn(const QString& key) const {
    for (int number = 0; number < columnCount(); ++number)
        if (columns_[number].key.compare(key, Qt::CaseInsensitive) == 0)
            return number;
    return -1;
}

void DataGrid::addColumn(const QString& caption, const QString& key) {
    columns_.push_back({.key = key, .caption = caption, .width = 40});
    applyColumns();
}

// To be called after `columns_` has changed. The grouping is read before the reset and handed back
// to it; showGroups comes last because a reset loses the view's expanded and spanned rows.
void DataGrid::applyColumns() {
    const QStringList keys = grouping();
    std::vector<int> groupColumns;
    for (const QString& key : keys)
        groupColumns.push_back(findColumn(key));
    model_->reset(groupColumns);
    for (int number = 0; number < columnCount(); ++number) {
        setColumnHidden(number, !columns_[number].visible);
        if (columns_[number].visible)
            setColumnWidth(number, std::max(columns_[number].width, 1));
    }
    showGroups();
}

int DataGrid::columnAt(int displayPlace) const {
    return header()->logicalIndex(displayPlace);
}

// The order of the keys is the order of nesting. Unknown keys and repeated ones are left out, so
// "City", "city" gives one level; an empty list ends the grouping.
void DataGrid::groupBy(const QStringList& keys) {
    std::vector<int> groupColumns;
    for (const QString& key : keys)
        if (const int number = findColumn(key);
            number >= 0 && std::ranges::find(groupColumns, number) == groupColumns.end())
            groupColumns.push_back(number);
    model_->reset(groupColumns);
    showGroups();
}

QStringList DataGrid::grouping() const {
    QStringList keys;
    for (int number : model_->groupColumns())
        keys.append(columns_[number].key);
    return keys;
}

void DataGrid::showGroups() {
    setRootIsDecorated(model_->isGrouped());
    if (!model_->isGrouped())
        return;
    // A std::function, because the lambda calls itself for the groups inside each group.
    const std::function<void(const Group&, const QModelIndex&)> span = [&](const Group& group,
                                                                           const QModelIndex& at) {
        for (const auto& inner : group.groups) {
            // A group's heading runs across the full width; `at` is the index of the group around
            // it, invalid at the top level.
            setFirstColumnSpanned(inner->position, at, true);
            span(*inner, model_->indexOfGroup(*inner));
        }
    };
    span(*model_->root(), {});
    expandAll();
}

void DataGrid::headerMenu(QPoint position) {
    const int number = header()->logicalIndexAt(position);
    QStringList keys = grouping();
    std::vector<MenuItem> items;
    // Only a column that shows a field of the table can be grouped by.
    if (number >= 0 && columns_[number].field >= 0) {
        const QString key = columns_[number].key;
        if (keys.contains(key, Qt::CaseInsensitive))
            items.push_back({.caption = QString("Ukloni iz grupiranja: %1").arg(columns_[number].caption),
                             .action = [this, keys, key]() mutable {
                                 // Works on the action's own copy of the keys, hence `mutable`;
                                 // the levels that remain keep their order.
                                 keys.removeIf([&](const QString& each) {
                                     return each.compare(key, Qt::CaseInsensitive) == 0;
                                 });
                                 groupBy(keys);
                             }});
        else
            items.push_back({.caption = QString("Grupiraj po: %1").arg(columns_[number].caption),
                             .action = [this, keys, key] { groupBy(keys + QStringList{key}); }});
    }
    if (!keys.isEmpty()) {
        items.push_back({.caption = "Ukloni grupiranje", .action = [this] { groupBy({}); }});
        items.push_back(MenuItem::separator());
        items.push_back({.caption = "Raširi sve grupe", .action = [this] { expandAll(); }});
        items.push_back({.caption = "Skupi sve grupe", .action = [this] { collapseAll(); }});
    }
    if (!items.empty())
        showShortcutMenu(items, header()->mapToGlobal(position));
}

// -1 when nothing is current and also when a group's heading is, so callers must be ready for it
// even in a full grid.
int DataGrid::currentPosition() const {
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return -1;
    const GridModel::Item item = model_->itemOf(current);
    return item.kind == GridModel::Kind::Row ? model_->positionOf(item.row) : -1;
}

int DataGrid::currentColumn() const {
    const QModelIndex current = currentIndex();
    if (current.isValid() && !isColumnHidden(current.column()))
        return current.column();
    // Without a usable current column, the leftmost visible one in display order serves; 0 if all
    // are hidden.
    for (int place = 0; place < columnCount(); ++place)
        if (!isColumnHidden(columnAt(place)))
            return columnAt(place);
    return 0;
}

void DataGrid::moveTo(int position) {
    if (position < 0 || position >= rowCount())
        return;
    const QModelIndex index = model_->indexOfRow(model_->order()[position], currentColumn());
    // The row may lie in collapsed groups, so every group around it is opened before it is made
    // current.
    for (QModelIndex above = index.parent(); above.isValid(); above = above.parent())
        expand(above);
    setCurrentIndex(index);
    scrollTo(index);
}

// The caller must pass a position and a column that exist; neither is checked. A column without a
// field gives null.
Value DataGrid::valueAt(int position, int column) {
    const int field = columns_[column].field;
    return field < 0 ? Value::null() : rows_.value(model_->order()[position], field);
}

bool DataGrid::findContaining(int column, const QString& text) {
    const int count = rowCount();
    const int start = currentPosition() + 1;
    for (int step = 0; step < count; ++step) {
        // Starts after the current row and wraps round, so that row is tried last: with 5 rows and
        // position 3 current, the order is 4, 0, 1, 2, 3. With no current row the search begins at
        // 0. What is compared is the cell's text as the model gives it, not the raw value.
        const int position = (start + step) % count;
        const GridModel::Item row{GridModel::Kind::Row, nullptr, model_->order()[position]};
        if (model_->text(row, column).contains(text, Qt::CaseInsensitive)) {
            moveTo(position);
            return true;
        }
    }
    return false;
}

// Adds the row to the selection and leaves the current row as it is; a position out of range does
// nothing.
void DataGrid::selectPosition(int position) {
    if (position >= 0 && position < rowCount())
        selectionModel()->select(model_->indexOfRow(model_->order()[position]),
                                 QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void DataGrid::selectAllRows() {
    // One range for each run of rows, which a row at a time would make slow in the selection model.
    QItemSelection all;
    const int last = columnCount() - 1;
    if (rowCount() == 0 || last < 0)
        return;
    if (!model_->isGrouped()) {
        all.select(model_->index(0, 0), model_->index(rowCount() - 1, last));
    } else {
        // A selection range cannot cross parents, so each group that holds rows gets a range of
        // its own, from its first row to its last.
        const std::function<void(const Group&)> visit = [&](const Group& group) {
            for (const auto& inner : group.groups)
                visit(*inner);
            if (!group.rows.empty())
                all.select(model_->indexOfRow(group.rows.front()),
                           model_->indexOfRow(group.rows.back(), last));
        };
        visit(*model_->root());
    }
    selectionModel()->select(all, QItemSelectionModel::Select);
}

std::vector<int> DataGrid::selectedPositions() const {
    std::vector<int> positions;
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row) {
            // Rows are counted within the range's parent, so the item has to be looked up there.
            // Group headings are skipped, and selecting one does not bring in the rows below it.
            const GridModel::Item item = model_->itemOf(model_->index(row, 0, range.parent()));
            if (item.kind == GridModel::Kind::Row)
                positions.push_back(model_->positionOf(item.row));
        }
    }
    // One row can be in several ranges, as when its cells are selected separately. Sorting brings
    // the repeats together for `unique`: 3, 1, 3 becomes 1, 3.
    std::ranges::sort(positions);
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    return positions;
}

std::vector<QString> DataGrid::visibleKeysInOrder() const {
    std::vector<QString> keys;
    for (int place = 0; place < columnCount(); ++place)
        if (const int number = columnAt(place); columns_[number].visible)
            keys.push_back(columns_[number].key);
    return keys;
}

// Follows the screen: visible columns as the user has arranged them, rows by position, cells with
// their displayed text. With no row selected, only the line of captions comes out.
QString DataGrid::clipText() const {
    std::vector<int> shown;
    for (const QString& key : visibleKeysInOrder())
        shown.push_back(findColumn(key));
    QStringList lines;
    QStringList captions;
    for (int number : shown)
        captions.append(columns_[number].caption);
    lines.append(captions.join(u'\t'));
    for (int position : selectedPositions()) {
        const GridModel::Item row{GridModel::Kind::Row, nullptr, model_->order()[position]};
        QStringList cells;
        for (int number : shown)
            cells.append(model_->text(row, number));
        lines.append(cells.join(u'\t'));
    }
    return lines.join("\r\n") + "\r\n";
}

bool DataGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == header()->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto* release = static_cast<QMouseEvent*>(event);
        if (release->button() == Qt::RightButton) {
            headerMenu(release->position().toPoint());
            // The release is used up here and does not reach the header; other events go on to the
            // base class.
            return true;
        }
    }
    return QTreeView::eventFilter(watched, event);
}

void DataGrid::mouseReleaseEvent(QMouseEvent* event) {
    // The base class goes first, so the handler finds the selection as this release has left it.
    QTreeView::mouseReleaseEvent(event);
    if (!mouseReleased)
        return;
    // Right is 2, middle is 4, and any other button counts as 1, like the left.
    const int button = event->button() == Qt::RightButton ? 2 : event->button() == Qt::MiddleButton ? 4 : 1;
    mouseReleased(button, event->modifiers(), event->position().toPoint());
}

} // namespace kelo::data_grid
