#pragma once

#include "platform/ui/data_grid/grid_model.h"
#include "platform/ui/report/layout.h"

#include <QTreeView>

namespace kelo::data_grid {

/// The texts of each printed page: 0 in the middle, 1 on the left, 2 on the right.
struct PageTexts {
    std::array<QString, 3> headers;
    std::array<QString, 3> footers;
};

/// A grid over a snapshot of rows (`GridRows`) that the user groups by columns, with the totals of each
/// group in its footer. The user groups and ungroups through the column headers' menu.
///
/// Terms. A row's position is its place, from 0, in the order in which the rows show (`GridModel::order`),
/// whether or not its group is expanded. Columns are given by their number, from 0, which stays when the
/// user moves them; they show in their display order.
class DataGrid : public QTreeView {
    Q_OBJECT

public:
    explicit DataGrid(QWidget* parent = nullptr);
    ~DataGrid() override;

    /// Shows the table's rows, with a column for each field, captioned by the field's caption, else by its
    /// name, and keyed by its name. Grouping, selection and columns start again.
    void setRows(tables::TablePtr table);
    GridRows& rows() { return rows_; }
    /// Shows the rows of a local SELECT, run with that database (a name of an open one, or a path) as the
    /// current one; the current database is then put back. An empty name keeps the current one. A failed
    /// query is its error and leaves the rows as they were.
    void requery(const QString& database, const QString& statement);

    // Columns

    int columnCount() const { return static_cast<int>(columns_.size()); }
    GridColumn& column(int number) { return columns_[number]; }
    const GridColumn& column(int number) const { return columns_[number]; }
    /// In any case; -1 when no column has the key.
    int findColumn(const QString& key) const;
    /// A column without data at the end.
    void addColumn(const QString& caption, const QString& key);
    /// Shows what has been changed in the columns: captions, widths, visibility, formats and totals.
    void applyColumns();
    /// The number of the column at that display place, from 0.
    int columnAt(int displayPlace) const;

    // Groups

    /// By the columns of these keys, the first outermost; an empty list ends the grouping. Unknown keys are
    /// left out.
    void groupBy(const QStringList& keys);
    QStringList grouping() const;
    const GridModel& model() const { return *model_; }

    // Rows

    int rowCount() const { return rows_.count(); }
    /// The position of the current row; -1 on a group, a footer, or with no rows.
    int currentPosition() const;
    int currentColumn() const;
    /// Makes the row at that position current, expanding its groups, and selects it alone.
    void moveTo(int position);
    /// The row value of the column at a position.
    Value valueAt(int position, int column);
    /// From the row after the current one, round to it again: the first row whose text in the column
    /// holds the text, in any case. It becomes current.
    bool findContaining(int column, const QString& text);

    /// Adds the row at that position to the selection.
    void selectPosition(int position);
    void selectAllRows();
    /// The positions of the selected rows, in order.
    std::vector<int> selectedPositions() const;
    /// The selected rows, tab-separated, under a line of the captions: the visible columns in their order.
    QString clipText() const;

    // Layout: columns, their order, widths and totals, and the grouping, in a file of the grid's own.

    /// Error 1105 when the file cannot be written.
    void saveLayout(const QString& path) const;
    /// False, and nothing changes, when the file is missing or is no layout.
    bool loadLayout(const QString& path);

    // Printing

    PageTexts pageTexts;
    /// Called for each page before it is printed with its number and the number of pages, from 1; it may
    /// change `pageTexts`.
    std::function<void(int page, int pages)> beforePage;
    /// The visible columns over all rows or the selected ones, with the groups expanded and their footers.
    report::Document printout(bool selectedOnly);

    /// Called when a mouse button is released over the grid: 1 left, 2 right, 4 middle.
    std::function<void(int button, Qt::KeyboardModifiers modifiers, QPoint position)> mouseReleased;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showGroups();
    void headerMenu(QPoint position);
    std::vector<QString> visibleKeysInOrder() const;

    GridRows rows_;
    std::vector<GridColumn> columns_;
    std::unique_ptr<GridModel> model_;
};

} // namespace kelo::data_grid
