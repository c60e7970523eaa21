#pragma once

#include "platform/cursors/cursor.h"
#include "platform/ui/control.h"
#include "platform/ui/grid/column.h"

class QScrollBar;
class QTableView;

// A grid: a table view over the cursor of an alias (RecordSource), a column per Column member.
//
// Terms. The current row is the cursor's record pointer; the current cell is the current row in the
// active column. Only the rows in view are read (`RowWindow`), and only the current cell has a widget:
// the active column's CurrentControl, bound to the column's source, which is what the form's focus
// stands on while the user works in the grid. Every other cell is painted.
//
// Contract of the row pointer.
//  1. Moving the row (keys, mouse, ActivateCell) moves the cursor's pointer, after the cell control's
//     input is stored and validated; a refused input leaves row and pointer where they were.
//  2. Moving the pointer by code moves the row: the grid follows at its next Refresh, when it gets the
//     focus, and at the next repaint. Scrolling by the wheel or the scroll bar moves neither.
//  3. The grid shows the cursor as the cursor shows itself: its order, filter, hidden deleted rows and
//     buffered values. Numbers and dates are shown in the session's formats.
//  4. After the cursor was changed underneath (rows written, filter or order set), Refresh reads the rows
//     in view again and the current row keeps its place on the screen. A new cursor under the same alias
//     (a refill), or rows that went from under it, are shown afresh around its pointer.
//  5. With an empty RecordSource the grid lets go of its cursor and shows no rows; its columns stay.
//  6. Nothing of the grid moves the pointer but the user's moves and ActivateCell.
//  7. BeforeRowColChange comes before the row or column changes and when the focus leaves the grid;
//     AfterRowColChange after the change and when the focus comes into the grid from outside.

namespace kelo {

namespace ui {
class RowWindow;
class GridView;
} // namespace ui

class Grid : public Control {
    Q_OBJECT
    Q_PROPERTY(QString RecordSource READ recordSource WRITE setRecordSource)
    Q_PROPERTY(int RecordSourceType MEMBER recordSourceType)
    Q_PROPERTY(int ColumnCount READ columnCount WRITE setColumnCount)
    Q_PROPERTY(kelo::ArrayPtr Columns READ columnArray)
    Q_PROPERTY(int ActiveRow READ activeRow)
    Q_PROPERTY(int ActiveColumn READ activeColumn)
    Q_PROPERTY(int RelativeRow READ relativeRow)
    Q_PROPERTY(int LockColumns READ lockColumns WRITE setLockColumns)
    Q_PROPERTY(int RowHeight READ rowHeight WRITE setRowHeight)
    Q_PROPERTY(int HeaderHeight READ headerHeight WRITE setHeaderHeight)
    Q_PROPERTY(int GridLines READ gridLines WRITE setGridLines)
    Q_PROPERTY(bool DeleteMark READ deleteMark WRITE setDeleteMark)
    Q_PROPERTY(bool ReadOnly READ isReadOnly WRITE setReadOnly)
    Q_PROPERTY(int HighlightStyle READ highlightStyle WRITE setHighlightStyle)
    Q_PROPERTY(int HighlightRowLineWidth MEMBER highlightRowLineWidth)
    Q_PROPERTY(int HighlightBackColor READ highlightBackColor WRITE setHighlightBackColor)
    Q_PROPERTY(int HighlightForeColor READ highlightForeColor WRITE setHighlightForeColor)
    Q_PROPERTY(int GridLineColor READ gridLineColor WRITE setGridLineColor)
    Q_PROPERTY(int GridLineWidth MEMBER gridLineWidth)
    Q_PROPERTY(int ScrollBars READ scrollBars WRITE setScrollBars)
    Q_PROPERTY(int VisibleRows READ visibleRows)
    Q_PROPERTY(int LeftColumn READ leftColumn)

public:
    Grid();
    ~Grid() override;

    /// An alias; empty for none. A name that is not open is error 13.
    QString recordSource() const { return recordSource_; }
    void setRecordSource(const QString& alias);
    /// 1: an alias. The grid knows no other.
    int recordSourceType = 1;
    /// The cursor of RecordSource; null when there is none or it is not open.
    cursors::CursorPtr cursor() const;

    /// -1 until columns are made; a record source then brings one per field, and another record source
    /// brings its own, until code sets the count.
    int columnCount() const;
    void setColumnCount(int count);
    /// In the order in which they show.
    std::vector<Column*> columns() const;

    /// The current row counted from the first row in the cursor's order; 0 when there is none. It walks
    /// the rows above, so it costs as many steps as it is high.
    int activeRow();
    /// From 1; 0 when the grid has no column.
    int activeColumn() const { return activeColumn_; }
    /// The current row counted from the top of the view; 0 when it is out of view.
    int relativeRow() const;
    /// How many rows are seen whole.
    int visibleRows() const;
    /// The first column from the left that is seen, after the locked ones; 0 when there is none.
    int leftColumn() const;

    /// The columns from the left that do not scroll sideways.
    int lockColumns() const { return lockColumns_; }
    void setLockColumns(int count);
    int rowHeight() const { return rowHeight_; }
    void setRowHeight(int pixels);
    /// 0 hides the headers.
    int headerHeight() const { return headerHeight_; }
    void setHeaderHeight(int pixels);
    /// 0 none, 1 horizontal, 2 vertical, 3 both.
    int gridLines() const { return gridLines_; }
    void setGridLines(int lines);
    /// A narrow first column that marks deleted rows.
    bool deleteMark() const { return deleteMark_; }
    void setDeleteMark(bool on);
    bool isReadOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly);
    /// 0 no highlight, 1 the current row while the grid has the focus, 2 the current row always.
    int highlightStyle() const { return highlightStyle_; }
    void setHighlightStyle(int style);
    /// The width of a frame around the current row; 0 for none.
    int highlightRowLineWidth = 0;
    /// Of the current row; -1 for the desktop's colours of a selection.
    int highlightBackColor() const { return highlightColors_[0]; }
    void setHighlightBackColor(int color);
    int highlightForeColor() const { return highlightColors_[1]; }
    void setHighlightForeColor(int color);
    /// -1 for the style's own.
    int gridLineColor() const { return gridLineColor_; }
    void setGridLineColor(int color);
    /// For those who place things by the grid's lines; they are drawn one pixel wide.
    int gridLineWidth = 1;
    /// 0 none, 1 horizontal, 2 vertical, 3 both.
    int scrollBars() const { return scrollBars_; }
    void setScrollBars(int bars);

    // Methods

    /// Reads the rows in view again and follows the pointer.
    void Refresh() override;
    void SetFocus() override;
    /// Makes a cell current: `row` counts from the top of the view, `column` from 1.
    Q_INVOKABLE void ActivateCell(int row, int column);
    /// Widens every column (or the one given) to its caption and the values in view.
    Q_INVOKABLE void AutoFit(int column = 0);
    /// 0 up a row, 1 down a row, 2 up a page, 3 down a page, 4 a column left, 5 a column right, 6 a page
    /// left, 7 a page right; the pointer stays.
    Q_INVOKABLE void DoScroll(int direction);

    // Events

    Q_INVOKABLE virtual void BeforeRowColChange(int /*nColIndex*/) {}
    Q_INVOKABLE virtual void AfterRowColChange(int /*nColIndex*/) {}
    /// The user has scrolled, in a direction as `DoScroll` numbers them.
    Q_INVOKABLE virtual void Scrolled(int /*nDirection*/) {}

    // For the columns, the view and the focus

    /// A column's look or source has changed.
    void columnChanged(Column& column);
    /// The user has changed the value of a cell control.
    void cellChanged();
    /// A cell control has got the focus: from outside the grid, that is AfterRowColChange.
    void cellEntered();
    /// A cell control has lost the focus: to outside the grid, that is BeforeRowColChange.
    void cellLeft();
    /// The active column's cell control; null when there is none.
    BoundControl* currentCellControl() const;
    bool isCurrentRowHighlighted() const;
    /// Highlight or HighlightedText, as HighlightBackColor and HighlightForeColor choose them.
    QColor highlightColor(QPalette::ColorRole role) const;
    /// The view that shows the column (the locked or the scrolling one).
    QTableView& viewOf(int column) const;
    /// Whether the column shows the cell control's value as a check box.
    bool showsCheckBox(const Column& column) const;

    bool takesFocus() const override { return false; }
    void listInTabOrder(std::vector<Control*>& order) override;
    bool handleKey(Key key) override;
    /// The keys that move the row by pages and to the ends.
    bool claimsKey(Key key) const override;
    bool filter(QWidget& part, QEvent& event) override;

protected:
    bool prepare() override;
    void memberAdded(Object& member) override;
    void memberRemoved(Object& member) override;

private:
    ArrayPtr columnArray() const { return arrayOfObjects(columns()); }
    /// The cursor; the rows in view are forgotten when it is another than the one that they came from, as
    /// after a refill under the same alias.
    cursors::CursorPtr shownCursor();
    void makeColumnsForFields(cursors::Cursor& cursor);
    void rebuildColumns();
    void arrangeColumns();
    void fitCapacity();
    void follow();
    void showCurrentCell();
    /// Each column's cell control reads the current row.
    void refreshCells();
    void updateScrollBar();
    /// Moves the pointer by a step of the user's; false when the cell control refused to be left.
    bool moveRow(const std::function<void(cursors::Cursor&)>& move);
    bool moveToColumn(int column);
    bool mayLeaveCell();
    void enterCell();
    bool clickCell(QTableView& view, QPoint position, Qt::MouseButton button);
    void scrollBarMoved(int action);
    void scrollSideways(int direction);

    QString recordSource_;
    Name alias_;
    ui::RowWindow* rows_;
    ui::GridView* lockedView_;
    ui::GridView* view_;
    QScrollBar* scrollBar_;
    int columnCount_ = -1;
    int activeColumn_ = 0;
    int lockColumns_ = 0;
    int rowHeight_ = 19;
    int headerHeight_ = 19;
    int gridLines_ = 3;
    int highlightStyle_ = 1;
    int scrollBars_ = 3;
    int highlightColors_[2] = {-1, -1};
    int gridLineColor_ = -1;
    bool deleteMark_ = true;
    bool readOnly_ = false;
    bool following_ = false;
    bool changingCell_ = false; // the focus goes from cell to cell
    bool arranging_ = false;
    tables::RecordNumber followed_ = -1; // the pointer when the grid last followed it
    std::weak_ptr<cursors::Cursor> shown_;
    Name fieldsOf_; // the alias whose fields the columns were made for; empty for none
};

} // namespace kelo
