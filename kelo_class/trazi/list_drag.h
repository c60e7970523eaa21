#pragma once

#include <QObject>
#include <QPoint>

#include <functional>

namespace kelo {
class ListBox;
}

namespace kelo::trazi {

/// Drags the chosen row of one list box onto others: holding the left button on a row and moving the
/// mouse starts the drag, and releasing the button over an enabled target drops the row there. While it
/// drags, the source list's choice stays on the dragged row.
class ListDrag : public QObject {
public:
    /// `drop` gets the target and the dragged row, counted from 1.
    ListDrag(ListBox& source, std::vector<ListBox*> targets, std::function<void(ListBox&, int)> drop);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ListBox* targetAt(QPoint global) const;

    ListBox& source_;
    std::vector<ListBox*> targets_;
    std::function<void(ListBox&, int)> drop_;
    QPoint pressedAt_;
    int pressedRow_ = 0;
    bool dragging_ = false;
};

} // namespace kelo::trazi
