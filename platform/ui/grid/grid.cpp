#include "platform/ui/grid/grid.h"

#include "platform/core/scoped.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/error_handling.h"
#include "platform/expr/registration.h"
#include "platform/ui/controls/bound_control.h"
#include "platform/ui/controls/buttons.h"
#include "platform/ui/form.h"
#include "platform/ui/grid/row_window.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>

namespace kelo {

KELO_CLASS(Grid);

namespace ui {

/// One of the grid's two views: the locked columns, or the others. Neither scrolls up or down by itself:
/// the model holds the rows in view.
class GridView : public QTableView {
public:
    explicit GridView(RowWindow& rows) {
        setModel(&rows);
        setFocusPolicy(Qt::NoFocus);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setSelectionMode(QAbstractItemView::NoSelection);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        setWordWrap(false);
        setCornerButtonEnabled(false);
        verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        verticalHeader()->setMinimumSectionSize(1);
        verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
        horizontalHeader()->setMinimumSectionSize(0);
        horizontalHeader()->setHighlightSections(false);
        horizontalHeader()->setSectionsClickable(false);
    }
};

} // namespace ui

using tables::RecordNumber;

namespace {

/// How many characters a field's values take on the screen.
int shownWidth(const tables::Field& field) {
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

Grid::Grid() : Control(new QFrame) {
    auto* frame = static_cast<QFrame*>(widget());
    frame->setFrameShape(QFrame::StyledPanel);
    rows_ = new ui::RowWindow(*this);
    rows_->setParent(frame);
    lockedView_ = new ui::GridView(*rows_);
    view_ = new ui::GridView(*rows_);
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

    for (ui::GridView* view : {lockedView_, view_}) {
        connect(view->horizontalHeader(), &QHeaderView::sectionResized, this,
                [this](int section, int, int size) {
                    if (arranging_)
                        return;
                    const std::vector<Column*> all = columns();
                    if (section < std::ssize(all))
                        all[section]->setWidth(size);
                });
    }
    connect(view_->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { showCurrentCell(); });
    connect(scrollBar_, &QScrollBar::actionTriggered, this,
            [this](int action) { guardEvent([&] { scrollBarMoved(action); }); });
    arrangeColumns();
}

Grid::~Grid() = default;

bool Grid::prepare() {
    if (!Control::prepare())
        return false;
    Refresh();
    return true;
}

// The record source

void Grid::setRecordSource(const QString& alias) {
    const QString trimmed = alias.trimmed();
    if (!trimmed.isEmpty())
        cursors::cursorOf(Name(trimmed)); // error 13 for one that is not open
    recordSource_ = alias;
    alias_ = Name(trimmed);
    followed_ = -1;
    const cursors::CursorPtr bound = cursor();
    if (bound && columnCount_ < 0)
        makeColumnsForFields(*bound);
    for (Column* column : columns())
        column->bind();
    rows_->clear();
    rebuildColumns();
    Refresh();
}

cursors::CursorPtr Grid::cursor() const {
    return alias_.isEmpty() ? nullptr : cursors::WorkAreas::current().find(alias_);
}

// Columns

int Grid::columnCount() const {
    return columnCount_ < 0 ? -1 : static_cast<int>(columns().size());
}

void Grid::setColumnCount(int count) {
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
        const int characters = std::max<int>(shownWidth(described), static_cast<int>(described.name.size()));
        column.setWidth(std::clamp(metrics.averageCharWidth() * characters + 8, 24, 400));
    }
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
    if (qobject_cast<Column*>(&member))
        QTimer::singleShot(0, this, [this] { rebuildColumns(); });
}

void Grid::columnChanged(Column&) {
    arrangeColumns();
    if (const cursors::CursorPtr bound = cursor())
        rows_->reread(*bound);
    showCurrentCell();
}

void Grid::rebuildColumns() {
    const int count = static_cast<int>(columns().size());
    activeColumn_ = count == 0 ? 0 : std::clamp(activeColumn_, 1, count);
    rows_->resetColumns();
    arrangeColumns();
    if (const cursors::CursorPtr bound = cursor())
        rows_->reread(*bound);
    showCurrentCell();
}

void Grid::arrangeColumns() {
    const Scoped arranging(arranging_, true);
    const std::vector<Column*> all = columns();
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
        view->verticalHeader()->setDefaultSectionSize(rowHeight_);
        view->horizontalHeader()->setVisible(headerHeight_ > 0);
        view->horizontalHeader()->setFixedHeight(std::max(headerHeight_, 0));
    }
    lockedView_->verticalHeader()->setVisible(deleteMark_);
    lockedView_->verticalHeader()->setFixedWidth(10);
    view_->verticalHeader()->setVisible(deleteMark_ && locked == 0);
    view_->verticalHeader()->setFixedWidth(10);
    lockedView_->setVisible(locked > 0);
    lockedView_->setFixedWidth(lockedWidth + (deleteMark_ ? 10 : 0));
    view_->setHorizontalScrollBarPolicy(scrollBars_ & 1 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    scrollBar_->setVisible((scrollBars_ & 2) != 0);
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

// The rows in view

void Grid::fitCapacity() {
    const int height = view_->viewport()->height();
    const int rowHeight = std::max(rowHeight_, 1);
    const int capacity = std::max(1, (height + rowHeight - 1) / rowHeight);
    const int fullRows = std::max(1, height / rowHeight);
    if (capacity == rows_->capacity() && fullRows == rows_->fullRows())
        return;
    rows_->setCapacity(capacity, fullRows);
    if (const cursors::CursorPtr bound = cursor(); bound && isInitialized())
        rows_->place(*bound, std::max(rows_->currentRow(), 0));
    showCurrentCell();
    updateScrollBar();
}

void Grid::Refresh() {
    const cursors::CursorPtr bound = cursor();
    if (!bound) {
        rows_->clear();
    } else {
        followed_ = bound->isPastLast() ? 0 : bound->recordNumber();
        rows_->refresh(*bound);
    }
    if (bound)
        refreshCells();
    showCurrentCell();
    updateScrollBar();
}

void Grid::follow() {
    if (following_)
        return;
    const Scoped busy(following_, true);
    const cursors::CursorPtr bound = cursor();
    if (!bound)
        return rows_->clear();
    followed_ = bound->isPastLast() ? 0 : bound->recordNumber();
    rows_->follow(*bound);
    refreshCells();
    showCurrentCell();
    updateScrollBar();
}

void Grid::refreshCells() {
    for (Column* column : columns()) {
        if (BoundControl* control = column->currentControl(); control && control->isInitialized())
            control->Refresh();
    }
}

void Grid::showCurrentCell() {
    const std::vector<Column*> all = columns();
    for (int number = 1; number <= std::ssize(all); ++number) {
        for (BoundControl* control : membersOf<BoundControl>(*all[number - 1])) {
            QWidget* editor = control->widget();
            const bool isCurrent = number == activeColumn_ && control == all[number - 1]->currentControl();
            QTableView& view = viewOf(number);
            if (editor->parentWidget() != view.viewport())
                editor->setParent(view.viewport());
            const QModelIndex cell = rows_->index(rows_->currentRow(), number - 1);
            if (!isCurrent || !cell.isValid() || !all[number - 1]->isVisible()) {
                if (isCurrent && editor->hasFocus())
                    editor->move(-10000, -10000); // out of sight, and still holding the focus
                else
                    editor->hide();
                continue;
            }
            editor->setGeometry(view.visualRect(cell));
            editor->show();
        }
    }
    view_->viewport()->update();
    lockedView_->viewport()->update();
}

void Grid::updateScrollBar() {
    const cursors::CursorPtr bound = cursor();
    const std::vector<RecordNumber>& shown = rows_->records();
    if (!bound || shown.empty()) {
        scrollBar_->setRange(0, 0);
        return;
    }
    // Without an order the record numbers tell where the rows stand; in an order only the ends are known.
    constexpr int steps = 1000;
    const int count = std::max(bound->recordCount(), 1);
    scrollBar_->setRange(0, steps);
    scrollBar_->setPageStep(std::max(1, steps * rows_->fullRows() / count));
    const bool atTop = bound->visibleNext(shown.front(), false) == 0;
    const bool atBottom =
        std::ssize(shown) <= rows_->fullRows() && bound->visibleNext(shown.back(), true) == 0;
    int position = steps / 2;
    if (atTop)
        position = 0;
    else if (atBottom)
        position = steps;
    else if (bound->order().isEmpty() && shown.front() > 0)
        position = static_cast<int>(static_cast<qint64>(shown.front()) * steps / count);
    const QSignalBlocker quiet(scrollBar_);
    scrollBar_->setValue(position);
}

void Grid::scrollBarMoved(int action) {
    const cursors::CursorPtr bound = cursor();
    if (!bound)
        return;
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: rows_->scroll(*bound, 1); break;
    case QAbstractSlider::SliderSingleStepSub: rows_->scroll(*bound, -1); break;
    case QAbstractSlider::SliderPageStepAdd: rows_->scroll(*bound, rows_->fullRows() - 1); break;
    case QAbstractSlider::SliderPageStepSub: rows_->scroll(*bound, 1 - rows_->fullRows()); break;
    case QAbstractSlider::SliderToMinimum: rows_->scroll(*bound, -bound->recordCount()); break;
    case QAbstractSlider::SliderToMaximum: rows_->scroll(*bound, bound->recordCount()); break;
    default: return;
    }
    showCurrentCell();
    QTimer::singleShot(0, this, [this] { updateScrollBar(); });
}

void Grid::DoScroll(int direction) {
    const cursors::CursorPtr bound = cursor();
    if (!bound)
        return;
    const int page = std::max(rows_->fullRows() - 1, 1);
    const int rows[] = {-1, 1, -page, page};
    if (direction >= 0 && direction < 4)
        rows_->scroll(*bound, rows[direction]);
    showCurrentCell();
    updateScrollBar();
}

// Where the row stands

int Grid::activeRow() {
    const cursors::CursorPtr bound = cursor();
    if (!bound || bound->isPastLast())
        return 0;
    const RecordNumber current = bound->recordNumber();
    int row = 1;
    for (RecordNumber record = bound->visibleNext(0, true); record != 0 && record != current;
         record = bound->visibleNext(record, true))
        ++row;
    return row;
}

int Grid::relativeRow() const {
    return rows_->currentRow() + 1;
}

int Grid::visibleRows() const {
    return rows_->fullRows();
}

bool Grid::isCurrentRowHighlighted() const {
    if (highlightStyle_ == 2)
        return true;
    if (highlightStyle_ == 0)
        return false;
    const BoundControl* control = currentCellControl();
    Form* holder = const_cast<Grid*>(this)->form();
    return control && holder && holder->activeControl() == control;
}

// Look

void Grid::setLockColumns(int count) {
    lockColumns_ = std::max(count, 0);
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
        all[number - 1]->setWidth(
            std::max(view.columnWidth(number - 1), view.horizontalHeader()->sectionSizeHint(number - 1)));
    }
}

// Moving

bool Grid::mayLeaveCell() {
    BoundControl* control = currentCellControl();
    Form* holder = form();
    if (!control || !holder || holder->activeControl() != control)
        return true;
    return control->confirmInput();
}

bool Grid::moveRow(const std::function<void(cursors::Cursor&)>& move) {
    const cursors::CursorPtr bound = cursor();
    if (!bound || !raise("BeforeRowColChange", {activeColumn_}) || !mayLeaveCell())
        return false;
    move(*bound);
    follow();
    raise("AfterRowColChange", {activeColumn_});
    return true;
}

bool Grid::moveToColumn(int column) {
    const int count = static_cast<int>(columns().size());
    if (column < 1 || column > count || column == activeColumn_)
        return column == activeColumn_;
    if (!raise("BeforeRowColChange", {activeColumn_}) || !mayLeaveCell())
        return false;
    activeColumn_ = column;
    if (column > lockColumns_)
        view_->scrollTo(rows_->index(std::max(rows_->currentRow(), 0), column - 1));
    if (BoundControl* control = currentCellControl(); control && control->isInitialized() && cursor())
        control->Refresh();
    showCurrentCell();
    enterCell();
    raise("AfterRowColChange", {activeColumn_});
    return true;
}

/// Gives the focus to the current cell.
void Grid::enterCell() {
    BoundControl* control = currentCellControl();
    Form* holder = form();
    if (control && holder && control->isUsable())
        holder->focus().moveTo(*control);
}

void Grid::ActivateCell(int row, int column) {
    const cursors::CursorPtr bound = cursor();
    if (!bound)
        return;
    const RecordNumber record = rows_->recordAt(row - 1);
    if (record != 0 && record != bound->recordNumber())
        moveRow([record](cursors::Cursor& moved) { moved.go(record); });
    moveToColumn(column);
    showCurrentCell();
}

void Grid::SetFocus() {
    follow();
    enterCell();
}

void Grid::listInTabOrder(std::vector<Control*>& order) {
    if (BoundControl* control = currentCellControl())
        order.push_back(control);
}

bool Grid::claimsKey(Key key) const {
    return key.is("PgUp") || key.is("PgDn") || key.is("Ctrl+Home") || key.is("Ctrl+End");
}

bool Grid::handleKey(Key key) {
    const cursors::CursorPtr bound = cursor();
    if (!bound)
        return false;
    const int page = std::max(rows_->fullRows() - 1, 1);
    if (key.is("Down") || key.is("Up")) {
        const bool down = key.is("Down");
        if (down ? bound->isPastLast() || bound->visibleNext(bound->recordNumber(), true) == 0
                 : bound->visibleNext(bound->recordNumber(), false) == 0)
            return true;
        moveRow([down](cursors::Cursor& moved) { moved.skip(down ? 1 : -1); });
        return true;
    }
    if (key.is("PgDn") || key.is("PgUp")) {
        const bool down = key.is("PgDn");
        moveRow([down, page](cursors::Cursor& moved) {
            moved.skip(down ? page : -page);
            if (moved.isPastLast())
                moved.goBottom();
            else if (moved.isBeforeFirst())
                moved.goTop();
        });
        return true;
    }
    if (key.is("Ctrl+Home") || key.is("Ctrl+End")) {
        const bool top = key.is("Ctrl+Home");
        moveRow([top](cursors::Cursor& moved) { top ? moved.goTop() : moved.goBottom(); });
        return true;
    }
    const int count = static_cast<int>(columns().size());
    if (key.is("Tab") || key.is("Enter") || key.is("Shift+Tab")) {
        const bool forward = !key.is("Shift+Tab");
        const int next = activeColumn_ + (forward ? 1 : -1);
        if (next >= 1 && next <= count)
            return moveToColumn(next), true;
        // Past the last column the next row begins; the form takes the key at the grid's last cell.
        if (forward ? bound->visibleNext(bound->recordNumber(), true) == 0
                    : bound->visibleNext(bound->recordNumber(), false) == 0)
            return false;
        if (moveRow([forward](cursors::Cursor& moved) { moved.skip(forward ? 1 : -1); }))
            moveToColumn(forward ? 1 : count);
        return true;
    }
    return false;
}

bool Grid::clickCell(QTableView& view, QPoint position, Qt::MouseButton button) {
    const QModelIndex cell = view.indexAt(position);
    if (!cell.isValid())
        return false;
    const RecordNumber record = rows_->recordAt(cell.row());
    const cursors::CursorPtr bound = cursor();
    if (!bound || record == 0)
        return false;
    if (record != bound->recordNumber() && !moveRow([record](cursors::Cursor& moved) { moved.go(record); }))
        return true;
    if (cell.column() + 1 != activeColumn_)
        moveToColumn(cell.column() + 1);
    else
        enterCell();
    if (button == Qt::LeftButton)
        if (auto* control = currentCellControl(); control && showsCheckBox(*columns()[activeColumn_ - 1]))
            control->handleKey(Key{keys::space, 0});
    return true;
}

bool Grid::filter(QWidget& part, QEvent& event) {
    const bool onRows = &part == view_->viewport() || &part == lockedView_->viewport();
    if (!onRows)
        return Control::filter(part, event);
    auto& view = static_cast<QTableView&>(*part.parentWidget());
    switch (event.type()) {
    case QEvent::Resize:
        if (&part == view_->viewport())
            QTimer::singleShot(0, this, [this] { guardEvent([this] { fitCapacity(); }); });
        return false;
    case QEvent::Paint:
        // The pointer moved by code: the grid follows once this paint is done.
        if (const cursors::CursorPtr bound = cursor();
            bound && !following_ && (bound->isPastLast() ? 0 : bound->recordNumber()) != followed_)
            QTimer::singleShot(0, this, [this] { guardEvent([this] { follow(); }); });
        return false;
    case QEvent::Wheel: {
        const int steps = static_cast<QWheelEvent&>(event).angleDelta().y() / 120;
        if (steps != 0 && cursor()) {
            rows_->scroll(*cursor(), -3 * steps);
            showCurrentCell();
            updateScrollBar();
        }
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto& mouse = static_cast<QMouseEvent&>(event);
        if (!isUsable())
            return true;
        if (clickCell(view, mouse.position().toPoint(), mouse.button()))
            return true;
        return Control::filter(part, event);
    }
    case QEvent::MouseButtonRelease: {
        const auto& mouse = static_cast<QMouseEvent&>(event);
        if (view.indexAt(mouse.position().toPoint()).isValid()) {
            if (BoundControl* control = currentCellControl(); control && mouse.button() == Qt::RightButton)
                control->raise("RightClick");
            return true;
        }
        return Control::filter(part, event);
    }
    default: return Control::filter(part, event);
    }
}

} // namespace kelo
