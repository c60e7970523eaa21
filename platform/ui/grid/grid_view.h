#pragma once

#include <QTableView>

namespace kelo {

class Grid;

namespace ui {

class RowWindow;

/// One of the grid's two views: the locked columns, or the others. Neither scrolls up or down by itself:
/// the model holds the rows in view.
class GridView : public QTableView {
public:
    GridView(Grid& grid, RowWindow& rows);

protected:
    /// The frame around the current row, when HighlightRowLineWidth asks for one.
    void paintEvent(QPaintEvent* event) override;

private:
    Grid& grid_;
    RowWindow& rows_;
};

} // namespace ui
} // namespace kelo
