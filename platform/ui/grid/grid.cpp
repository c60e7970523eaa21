/*
 * Builds the grid out of two table views and one vertical scroll bar, and keeps its columns, look
 * and record source in step with them. Both views show the same row window with the same columns,
 * and each hides what the other shows, so locked columns stand still beside the scrolling ones. A
 * setter stores its value and then has the views arranged again, which ends in measuring how many
 * rows fit. When the set of columns changes, the row window's columns are reset first, and the
 * rows are read again afterwards. Work on the rows asks for the cursor through `shownCursor`,
 * which drops rows that came from another one.
 */
#include "platform/ui/grid/grid.h"

#include "platform/core/scoped.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/error_handling.h"
#include "platform/expr/registration.h"
#include "platform/ui/controls/bound_control.h"
#include "platform/ui/controls/buttons.h"
#include "platform/ui/form.h"
#include "platform/ui/grid/grid_view.h"
#include "platform/ui/grid/row_window.h"
#include "platform/ui/look.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>

namespace kelo {

/// A table view over the cursor of an alias, a column per Column member.
KELO_CLASS(Grid);

namespace {

/// How many characters a field's values take on the screen.
int shownWidth(const tables::Field& field) {
    // Where the text on the screen is longer or shorter than the stored bytes the width is fixed
    // here; the other types show as many characters as the field is wide.
    switch (field.type) {
    case tables::FieldType::Date: return 10;
    case tables::FieldType::DateTime: return 19;
    case tables::FieldType::Logical: return 3;
    case tables::FieldType::Integer: return 11;
    case tables::FieldType::Currency:
    case tables::FieldType::Double: return 20;
    case tables::FieldType::Memo:
    case tables::FieldType::General: return 10;
    default: return field.width;
    }
}

} // namespace

// The views, the scroll bar and the row window become children of the frame, so they are deleted
// with the frame and not by the grid. The arranging at the end needs all of them and applies the
// default settings.
Grid::Grid() : Control(new QFrame) {
    setColorRoles(QPalette::Base, QPalette::Text);
    auto* frame = static_cast<QFrame*>(widget());
    frame->setFrameShape(QFrame::StyledPanel);
    rows_ = new ui::RowWindow(*this);
    rows_->setParent(frame);
    lockedView_ = new ui::GridView(*this, *rows_);
    view_ = new ui::GridView(*this, *rows_);
    lockedView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lockedView_->setFrameShape(QFrame::NoFrame);
    lockedView_->hide();
    view_->setFrameShape(QFrame::NoFrame);
    scrollBar_ = new QScrollBar(Qt::Vertical);
    auto* layout = new QHBoxLayout(frame);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(lockedView_);
    layout->addWidget(view_, 1);
    layout->addWidget(scrollBar_);
    frame->resize(320, 200);

    // Both views have all columns as sections, so a section number is an index into `columns()` in
    // either of them. The size checks matter because after a column is removed the headers keep
    // its section until the deferred rebuild.
    for (ui::GridView* view : {lockedView_, view_}) {
        connect(view->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
            const std::vector<Column*> all = columns();
            if (section < std::ssize(all) && all[section]->header())
                guardEvent([&] { all[section]->header()->call("Click"); });
        });
        connect(view->horizontalHeader(), &QHeaderView::sectionResized, this,
                [this](int section, int, int size) {
                    // `arrangeColumns` sets widths too, and the header reports those in the same
                    // way; without this check they would be taken for the user's and raise Resize.
                    if (arranging_)
                        return;
                    const std::vector<Column*> all = columns();
                    if (section >= std::ssize(all))
                        return;
                    guardEvent([&] {
                        all[section]->setWidth(size);
                        all[section]->call("Resize");
                    });
                });
    }
    // The cell control is a real widget over the painted cells, so it has to be placed again when
    // the cells move sideways.
    connect(view_->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { showCurrentCell(); });
    connect(view_->horizontalScrollBar(), &QScrollBar::actionTriggered, this, [this](int action) {
        const bool right =
            action == QAbstractSlider::SliderSingleStepAdd || action == QAbstractSlider::SliderPageStepAdd;
        const bool page =
            action == QAbstractSlider::SliderPageStepAdd || action == QAbstractSlider::SliderPageStepSub;
        // Numbers the direction as `DoScroll` does: a page to the right is 6 + 1 = 7, a single
        // step to the left 4 + 0 = 4. The signal comes from use of the bar and not from
        // `setValue`, so scrolling by code raises nothing here.
        raise("Scrolled", {(page ? 6 : 4) + (right ? 1 : 0)});
    });
    connect(scrollBar_, &QScrollBar::actionTriggered, this,
            [this](int action) { guardEvent([&] { scrollBarMoved(action); }); });
    arrangeColumns();
}

Grid::~Grid() {
    // The frame and its views outlive the grid until the deferred delete; a layout that they still have
    // pending must not ask the row window, which reads this grid, for its columns.
    if (widget())
        for (ui::GridView* view : {lockedView_, view_})
            view->setModel(nullptr);
}

bool Grid::prepare() {
    // The first rows are read after the base class is ready; until then `fitCapacity` just notes
    // the size.
    if (!Control::prepare())
        return false;
    Refresh();
    return true;
}

// The record source

void Grid::setRecordSource(const QString& alias) {
    const QString trimmed = alias.trimmed();
    // Looked up before any member changes, so an alias that is refused leaves the old source in
    // place.
    if (!trimmed.isEmpty())
        cursors::cursorOf(Name(trimmed)); // error 13 for one that is not open
    recordSource_ = alias;
    alias_ = Name(trimmed);
    followed_ = -1;
    rows_->clear(); // its rows are another cursor's
    const cursors::CursorPtr bound = cursor();
    // Columns are made when no count was ever set, or when the present ones were made for another
    // alias. Made for `orders`, they are replaced when the source becomes `items`; after code sets
    // a count of 3, `fieldsOf_` is empty and the three stay whatever the source.
    if (bound && (columnCount_ < 0 || (!fieldsOf_.isEmpty() && fieldsOf_ != alias_)))
        makeColumnsForFields(*bound);
    for (Column* column : columns())
        column->bind();
    rebuildColumns();
    Refresh();
}

cursors::CursorPtr Grid::cursor() const {
    // Looked up afresh at each call, so an alias that was closed and opened again gives its new
    // cursor.
    return alias_.isEmpty() ? nullptr : cursors::WorkAreas::current().find(alias_);
}

cursors::CursorPtr Grid::shownCursor() {
    cursors::CursorPtr current = cursor();
    // Compares the cursors themselves and not their names, which is how a refill under the same
    // alias is noticed. `shown_` is weak and does not keep a closed cursor alive. If the old one
    // is gone and none is open, both sides are null and nothing is cleared here; `Refresh` and
    // `follow` clear the rows in that case.
    if (current != shown_.lock()) {
        rows_->clear();
        shown_ = current;
        followed_ = -1;
    }
    return current;
}

// Columns

int Grid::columnCount() const {
    // Just the sign of `columnCount_` counts; the number comes from the members, so columns added
    // or removed one by one are included.
    return columnCount_ < 0 ? -1 : static_cast<int>(columns().size());
}

void Grid::setColumnCount(int count) {
    // The columns now belong to the code that set the count, and another record source no longer
    // replaces them.
    fieldsOf_ = Name();
    // A negative count removes the columns and goes back to the state in which the next record
    // source makes its own.
    if (count < 0) {
        setMemberCount<Column>(*this, 0, [](int) {});
        columnCount_ = -1;
        return rebuildColumns();
    }
    columnCount_ = count;
    setMemberCount<Column>(*this, count,
                           [this](int number) { add<Column>(QString("Column%1").arg(number)); });
    rebuildColumns();
}

std::vector<Column*> Grid::columns() const {
    return membersOf<Column>(*this);
}

void Grid::makeColumnsForFields(cursors::Cursor& cursor) {
    const int count = cursor.fieldCount();
    setColumnCount(count);
    const std::vector<Column*> made = columns();
    const QFontMetrics metrics(widget()->font());
    for (int field = 0; field < count; ++field) {
        const tables::Field& described = cursor.layout().field(field);
        Column& column = *made[field];
        column.setControlSource(cursor.alias().key() + '.' + described.name);
        column.header()->setCaption(described.name);
        // The wider of value and name decides, measured in digits of the grid's font. With digits
        // 7 pixels wide, a logical field `paid` takes max(3, 4) = 4 characters and 4 * 7 + 8 = 36
        // pixels; a text field of 200 characters would take 1408 and is cut to 400.
        const int characters = std::max<int>(shownWidth(described), static_cast<int>(described.name.size()));
        column.setWidth(std::clamp(metrics.horizontalAdvance(QString(characters, u'0')) + 8, 24, 400));
    }
    // Has to come after `setColumnCount`, which empties it.
    fieldsOf_ = cursor.alias();
}

void Grid::memberAdded(Object& member) {
    Control::memberAdded(member);
    if (auto* column = qobject_cast<Column*>(&member)) {
        column->bind();
        rebuildColumns();
    }
}

void Grid::memberRemoved(Object& member) {
    Control::memberRemoved(member);
    // Waits for the event loop, when the removal is over; the timer is dropped if the grid is
    // destroyed before.
    if (qobject_cast<Column*>(&member))
        QTimer::singleShot(0, this, [this] { rebuildColumns(); });
}

void Grid::columnChanged(Column&) {
    arrangeColumns();
    if (const cursors::CursorPtr bound = shownCursor())
        rows_->reread(*bound);
    showCurrentCell();
}

void Grid::cellChanged() {
    // The other cells are painted from the rows as they were read, so a changed value shows there
    // after reading them again.
    if (const cursors::CursorPtr bound = shownCursor())
        rows_->reread(*bound);
}

void Grid::rebuildColumns() {
    const int count = static_cast<int>(columns().size());
    // Keeps the active column within the columns: 5 becomes 3 when three are left, 0 becomes 1
    // when the first one comes, and without columns it is 0.
    activeColumn_ = count == 0 ? 0 : std::clamp(activeColumn_, 1, count);
    // Before arranging, because hiding and widths apply to sections that the views already have.
    rows_->resetColumns();
    arrangeColumns();
    if (const cursors::CursorPtr bound = shownCursor())
        rows_->reread(*bound);
    showCurrentCell();
}

void Grid::arrangeColumns() {
    const Scoped arranging(arranging_, true);
    const std::vector<Column*> all = columns();
    // The setting may exceed the number of columns; it is cut here and not in the member, so it
    // takes effect when more columns come.
    const int locked = std::clamp(lockColumns_, 0, static_cast<int>(all.size()));
    int lockedWidth = 0;
    for (int index = 0; index < std::ssize(all); ++index) {
        const Column& column = *all[index];
        const bool isLocked = index < locked;
        lockedView_->setColumnHidden(index, !isLocked || !column.isVisible());
        view_->setColumnHidden(index, isLocked || !column.isVisible());
        lockedView_->setColumnWidth(index, column.width());
        view_->setColumnWidth(index, column.width());
        if (isLocked && column.isVisible())
            lockedWidth += column.width();
    }
    const Qt::PenStyle lines = gridLines_ == 0 ? Qt::NoPen : Qt::SolidLine;
    for (ui::GridView* view : {lockedView_, view_}) {
        view->setShowGrid(gridLines_ != 0);
        view->setGridStyle(lines);
        // The same height in both views keeps a row's two halves on one line.
        view->verticalHeader()->setDefaultSectionSize(rowHeight_);
        view->horizontalHeader()->setVisible(headerHeight_ > 0);
        view->horizontalHeader()->setFixedHeight(std::max(headerHeight_, 0));
    }
    lockedView_->verticalHeader()->setVisible(deleteMark_);
    lockedView_->verticalHeader()->setFixedWidth(10);
    // The delete mark stands at the far left, so the scrolling view shows it only when nothing is
    // locked.
    view_->verticalHeader()->setVisible(deleteMark_ && locked == 0);
    view_->verticalHeader()->setFixedWidth(10);
    lockedView_->setVisible(locked > 0);
    // Exactly as wide as its visible columns, as this view has no horizontal bar: 60 and 80 pixels
    // with the delete mark make 150.
    lockedView_->setFixedWidth(lockedWidth + (deleteMark_ ? 10 : 0));
    view_->setHorizontalScrollBarPolicy(scrollBars_ & 1 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    scrollBar_->setVisible((scrollBars_ & 2) != 0);
    // Last, because the header, the horizontal bar and the row height all decide how many rows
    // fit.
    fitCapacity();
}

BoundControl* Grid::currentCellControl() const {
    const std::vector<Column*> all = columns();
    return activeColumn_ >= 1 && activeColumn_ <= std::ssize(all) ? all[activeColumn_ - 1]->currentControl()
                                                                  : nullptr;
}

bool Grid::showsCheckBox(const Column& column) const {
    return !column.isSparse() && qobject_cast<CheckBox*>(column.currentControl());
}

QTableView& Grid::viewOf(int column) const {
    return column >= 1 && column <= lockColumns_ ? *lockedView_ : *view_;
}

// Look

void Grid::setLockColumns(int count) {
    lockColumns_ = std::max(count, 0);
    // A column may change sides here; `showCurrentCell` then moves its cell controls into the
    // other view.
    rebuildColumns();
}

void Grid::setRowHeight(int pixels) {
    rowHeight_ = std::max(pixels, 1);
    arrangeColumns();
    showCurrentCell();
}

void Grid::setHeaderHeight(int pixels) {
    headerHeight_ = std::max(pixels, 0);
    arrangeColumns();
    showCurrentCell();
}

void Grid::setGridLines(int lines) {
    gridLines_ = lines;
    arrangeColumns();
}

void Grid::setDeleteMark(bool on) {
    deleteMark_ = on;
    arrangeColumns();
    showCurrentCell();
}

void Grid::setReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    for (Column* column : columns())
        column->bind();
}

void Grid::setHighlightStyle(int style) {
    highlightStyle_ = style;
    view_->viewport()->update();
    lockedView_->viewport()->update();
}

void Grid::setHighlightBackColor(int color) {
    highlightColors_[0] = color;
    // Setting the style again repaints both views with the new colour.
    setHighlightStyle(highlightStyle_);
}

void Grid::setHighlightForeColor(int color) {
    highlightColors_[1] = color;
    setHighlightStyle(highlightStyle_);
}

QColor Grid::highlightColor(QPalette::ColorRole role) const {
    const int chosen = highlightColors_[role == QPalette::Highlight ? 0 : 1];
    return chosen >= 0 ? toColor(chosen) : QApplication::palette().color(QPalette::Active, role);
}

void Grid::setGridLineColor(int color) {
    gridLineColor_ = color;
    const QString sheet =
        color < 0 ? QString() : QString("QTableView { gridline-color: %1; }").arg(toColor(color).name());
    lockedView_->setStyleSheet(sheet);
    view_->setStyleSheet(sheet);
}

void Grid::setScrollBars(int bars) {
    scrollBars_ = bars;
    arrangeColumns();
}

void Grid::AutoFit(int column) {
    const std::vector<Column*> all = columns();
    for (int number = 1; number <= std::ssize(all); ++number) {
        if (column != 0 && number != column)
            continue;
        QTableView& view = viewOf(number);
        view.resizeColumnToContents(number - 1);
        // The width is stored in the column as well, or the next arranging would put the old one
        // back.
        all[number - 1]->setWidth(
            std::max(view.columnWidth(number - 1), view.horizontalHeader()->sectionSizeHint(number - 1)));
    }
}

} // namespace kelo
