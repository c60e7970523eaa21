/*
 * Keeps the items of a list in items_ and mirrors their visible columns, row for row, in a Qt
 * model that the widgets display. Loading fills the items from the row source, and AddItem,
 * RemoveItem and moveItem change both sides together. The control's value is the lasting state:
 * showValue searches the items for it, stores the place in index_ and has the subclass mark it. In
 * the other direction, a pick or a typed text turns an item into a value. While code changes the
 * widget, showing_ is set, so that its signals are not taken for the user's.
 */
#include "platform/ui/controls/list_control.h"

#include "platform/core/format.h"
#include "platform/core/scoped.h"
#include "platform/core/text.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/session.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTreeView>

namespace kelo {
namespace {

// Trailing blanks go, so "Ana   " from a padded field equals "Ana".
QString textOf(const Value& cell) {
    return trimmedRight(displayText(cell, settings()));
}

} // namespace

// The model is a child of the widget and is destroyed with it.
ListControl::ListControl(QWidget* widget)
    : BoundControl(widget, ""), model_(new QStandardItemModel(0, 1, widget)) {
    setColorRoles(QPalette::Base, QPalette::Text);
}

// The view has no parent yet, so the caller must hand it to an owner.
QTreeView* ListControl::makeView() {
    auto* view = new QTreeView;
    view->setHeaderHidden(true);
    view->setRootIsDecorated(false);
    view->setUniformRowHeights(true);
    view->setAllColumnsShowFocus(true);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Lets ColumnWidths make a column narrower than the style's minimum, even 0.
    view->header()->setMinimumSectionSize(0);
    return view;
}

bool ListControl::prepare() {
    // As with a control source, the form's Init may still have to make it, and then calls Requery.
    attempt([this] { load(); });
    return BoundControl::prepare();
}

// The row source

void ListControl::setRowSourceType(int type) {
    // Tested before anything is stored, so a refused type leaves the control as it was.
    if (type != noSource && type != values && type != alias && type != array && type != fields)
        throw Error(errors::badArgument, "RowSourceType je 0, 1, 2, 5 ili 6.");
    rowSourceType_ = type;
    reload();
}

void ListControl::setRowSource(const QString& source) {
    rowSource_ = source;
    reload();
}

void ListControl::setColumnCount(int count) {
    constexpr int most = 255;
    // A count of 0 becomes 1 and 300 becomes 255; with at least one column, addCells can divide by
    // the count.
    columnCount_ = std::clamp(count, 1, most);
    reload();
}

void ListControl::reload() {
    // An alias, an array or fields may not exist before the form is initialized, so prepare loads
    // those. The qualified call passes over overrides of Requery.
    if (isInitialized() || rowSourceType_ == values || rowSourceType_ == noSource)
        ListControl::Requery();
}

void ListControl::Requery() {
    load();
    // The value stays and its item is looked up anew, so index_ may change, or become 0 if no item
    // has the value now.
    showValue();
}

void ListControl::load() {
    // Without a source the items were added by code and could not be read again, so they are kept
    // and merely shown anew.
    if (rowSourceType_ != noSource) {
        items_.clear();
        alias_ = {};
    }
    if (rowSourceType_ == values && !rowSource_.isEmpty()) {
        // Splits at each comma, with no quoting. With two columns "a,b,c,d" gives the items (a, b)
        // and (c, d).
        const QStringList words = rowSource_.split(u',');
        addCells({words.begin(), words.end()}, columnCount_);
    } else if (rowSourceType_ == array && !rowSource_.isEmpty()) {
        const ArrayPtr source = evaluate(rowSource_, *this).array();
        // The array's own columns make up an item, not ColumnCount, so BoundColumn can name one
        // that does not show. The minimum of 1 keeps addCells from dividing by 0.
        addCells({source->begin(), source->end()}, std::max(source->columns(), 1));
    } else if ((rowSourceType_ == alias || rowSourceType_ == fields) && !rowSource_.isEmpty()) {
        loadCursor();
    }
    // Rebuilding the model changes the view's selection, which must not count as a pick.
    const Scoped showing(showing_, true);
    model_->setRowCount(0);
    model_->setColumnCount(columnCount_);
    for (int index = 1; index <= listCount(); ++index)
        showItem(index);
    arrangeColumns();
}

// The last item may get fewer cells than the others: five cells at two per item leave one in the
// third. List and valueOf allow for that.
void ListControl::addCells(const std::vector<Value>& cells, int perItem) {
    for (size_t at = 0; at < cells.size(); ++at) {
        if (at % perItem == 0)
            items_.emplace_back();
        items_.back().cells.push_back(cells[at]);
    }
}

/// The visible rows of the alias, in its order, as items: all its fields for an alias source (the first
/// ColumnCount of them show), the named ones for a field list. An item remembers its row.
void ListControl::loadCursor() {
    QStringList names = rowSource_.split(',');
    for (QString& name : names)
        name = name.trimmed();
    Name source;
    // Clearing the names leads to the branch below that takes all fields.
    if (rowSourceType_ == alias) {
        source = Name(names.front());
        // "buyers.name, city" gives the source buyers and the fields name and city. Just the first
        // name is searched for a point.
        names.clear();
    } else if (const qsizetype point = names.front().indexOf('.'); point > 0) {
        source = Name(names.front().left(point));
        names.front().remove(0, point + 1);
    }
    const cursors::CursorPtr cursor = cursors::cursorOf(source);
    std::vector<int> fields;
    if (names.isEmpty()) {
        for (int field = 0; field < cursor->fieldCount(); ++field)
            fields.push_back(field);
    }
    for (const QString& name : std::as_const(names))
        fields.push_back(cursor->field(Name(name)));
    // The alias is remembered, not the cursor, so goToRowOf can find out whether it is still open.
    alias_ = cursor->alias();
    // Row 0 both starts the walk and ends it, so it can also mark items that came from no cursor.
    for (tables::RecordNumber row = cursor->visibleNext(0, true); row != 0;
         row = cursor->visibleNext(row, true)) {
        Item& item = items_.emplace_back();
        item.row = static_cast<int>(row);
        for (const int field : fields)
            item.cells.push_back(cursor->valueAt(row, field));
    }
}

/// Choosing an item that came from a cursor makes its row current, while that cursor is still open.
void ListControl::goToRowOf(int index) {
    // Items added by AddItem have row 0 and move nothing, even in a list loaded from a cursor.
    if (alias_.isEmpty() || index < 1 || index > listCount() || items_[index - 1].row == 0)
        return;
    if (const cursors::CursorPtr cursor = cursors::WorkAreas::current().find(alias_))
        cursor->go(items_[index - 1].row);
}

// Items

/// Puts an item that is not in the model yet into it.
void ListControl::showItem(int index) {
    // The item must be in items_ already, since List reads it there. Missing cells give empty
    // texts, so the row still fills the columns.
    QList<QStandardItem*> row;
    for (int column = 1; column <= columnCount_; ++column)
        row.append(new QStandardItem(List(index, column)));
    model_->insertRow(index - 1, row);
}

void ListControl::arrangeColumns() {
    const QStringList widths = splitWords(columnWidths, u",");
    // A single column is left as it is. With widths "60,120" and three columns, the first two are
    // fixed and the third fits its contents.
    for (int column = 0; columnCount_ > 1 && column < columnCount_; ++column) {
        const bool isGiven = column < widths.size();
        view().header()->setSectionResizeMode(column,
                                              isGiven ? QHeaderView::Fixed : QHeaderView::ResizeToContents);
        if (isGiven)
            view().setColumnWidth(column, widths[column].toInt());
    }
}

QString ListControl::List(int index, int column) const {
    // Items may differ in their number of cells, so the column is checked against this item's own.
    const bool exists =
        index >= 1 && index <= listCount() && column >= 1 && column <= std::ssize(items_[index - 1].cells);
    return exists ? textOf(items_[index - 1].cells[column - 1]) : QString();
}

void ListControl::AddItem(const QString& text, int index, int column) {
    const Scoped showing(showing_, true);
    if (column > 1) {
        // The bound column may lie beyond the visible ones: with ColumnCount 1 and BoundColumn 2,
        // column 2 can still be set.
        if (index < 1 || index > listCount() || column > std::max(columnCount_, boundColumn))
            throw Error(errors::badSubscript, "Popis nema tu stavku ili taj stupac.");
        std::vector<Value>& cells = items_[index - 1].cells;
        // Fills the gap up to the column with empty texts, and never shortens an item.
        cells.resize(std::max<size_t>(cells.size(), column), "");
        cells[column - 1] = text;
        // For a column that does not show, the index is invalid and the model ignores the call.
        model_->setData(model_->index(index - 1, column - 1), text);
    } else {
        // Unsorted, this is false for each item, so the search ends at the end and the text is
        // appended. Sorted, a text goes after its equals: a second "Iva" among Ana, Iva, Mia
        // becomes item 3.
        const auto follows = [&](const Item& item) {
            return sorted && compareText(textOf(item.cells[0]), text) > 0;
        };
        // An index inside the list takes precedence over the sorted order.
        if (index < 1 || index > listCount())
            index = static_cast<int>(std::ranges::find_if(items_, follows) - items_.begin()) + 1;
        items_.insert(items_.begin() + index - 1, {.cells = {text}});
        showItem(index);
    }
    showValue();
}

void ListControl::RemoveItem(int index) {
    if (index < 1 || index > listCount())
        return;
    const Scoped showing(showing_, true);
    // The control's value is not touched; showValue then works out which item, if any, has it.
    items_.erase(items_.begin() + index - 1);
    model_->removeRow(index - 1);
    showValue();
}

void ListControl::moveItem(int from, int to) {
    if (from < 1 || from > listCount() || to < 1 || to > listCount() || from == to)
        return;
    const Scoped showing(showing_, true);
    const bool wasChosen = index_ == from;
    // The whole item moves, so its hidden cells and its cursor row go with it.
    Item item = std::move(items_[from - 1]);
    items_.erase(items_.begin() + from - 1);
    // Inserting after the removal makes `to` the final place: moving 2 to 4 in A B C D gives A C D
    // B.
    items_.insert(items_.begin() + to - 1, std::move(item));
    model_->removeRow(from - 1);
    showItem(to);
    // A value that is the item's number has to change too, here from `from` to `to`.
    if (wasChosen)
        setListIndex(to);
    showValue();
}

void ListControl::Clear() {
    const Scoped showing(showing_, true);
    items_.clear();
    model_->setRowCount(0);
    // With a control source the value is kept, so emptying the list does not change the data
    // behind it.
    if (controlSource().isEmpty())
        setValue(Value::emptyOf(valueType()));
    showValue();
}

// The value

Value ListControl::valueOf(int index) const {
    const Value::Type type = valueType();
    if (index == 0)
        return Value::emptyOf(type);
    if (type == Value::Type::Number && !boundTo)
        return index;
    const std::vector<Value>& cells = items_[index - 1].cells;
    // A bound column that the item lacks counts as an empty text.
    const Value cell =
        boundColumn >= 1 && boundColumn <= std::ssize(cells) ? cells[boundColumn - 1] : Value("");
    if (type == Value::Type::Text)
        return textOf(cell);
    // Cells of a values source are texts, so they are parsed to be comparable with a numeric
    // value.
    return type == Value::Type::Number && cell.isText() ? Decimal::parseLeading(cell.text()) : cell;
}

int ListControl::find(const Value& value) const {
    // Trimmed the same way as the texts valueOf returns, or a padded value would match no item.
    const Value wanted = value.isText() ? trimmedRight(value.text()) : value;
    // Of several equal items, the chosen one stays chosen.
    if (index_ >= 1 && index_ <= listCount() && valueOf(index_) == wanted)
        return index_;
    for (int index = 1; index <= listCount(); ++index) {
        if (valueOf(index) == wanted)
            return index;
    }
    return 0;
}

void ListControl::showValue() {
    const Scoped showing(showing_, true);
    index_ = find(value());
    showChoice();
}

void ListControl::setValue(const Value& value) {
    // The cursor follows values set by code too; index_ is read once the base class has taken the
    // value.
    BoundControl::setValue(value);
    goToRowOf(index_);
}

void ListControl::setListIndex(int index) {
    // An index outside the list means no choice. It is stored before the value is set, so that
    // find keeps this item among equal ones.
    index_ = index >= 1 && index <= listCount() ? index : 0;
    setValue(valueOf(index_));
}

void ListControl::pick(int index) {
    // The widget has already moved to the new item, so the old choice is shown again.
    if (isReadOnly())
        return showValue();
    // Event code run from here may drop the last other reference to the control.
    const ObjectPtr keepAlive = shared_from_this();
    index_ = index;
    // The cursor moves before choose and Click, so that code they run finds the chosen row
    // current.
    goToRowOf(index);
    if (choose(valueOf(index)))
        raise("Click");
}

int ListControl::findText(const QString& text) const {
    for (int index = 1; index <= listCount(); ++index) {
        if (equalsExactly(List(index), text))
            return index;
    }
    return 0;
}

void ListControl::typedText(const QString& text) {
    // A typed text that equals an item's first column, letter for letter, chooses that item; the
    // first of several wins.
    index_ = findText(text);
    // For a type other than text, such a text stands for no value at all. An empty text instead
    // gives the type's empty value, by way of index 0.
    if (index_ == 0 && valueType() != Value::Type::Text && !text.isEmpty())
        typed(std::nullopt);
    else
        typed(index_ == 0 && valueType() == Value::Type::Text ? text : valueOf(index_));
}

QString ListControl::displayValue() const {
    return index_ > 0 ? List(index_) : value().isText() ? textOf(value()) : QString();
}

void ListControl::setDisplayValue(const QString& text) {
    // Just a text value can hold a text that is no item's; with other types an unknown text clears
    // the choice.
    if (const int index = findText(text); index > 0 || valueType() != Value::Type::Text)
        setListIndex(index);
    else
        setValue(text);
}

} // namespace kelo
