/*
 * Adds dragging to a list box by filtering the mouse events of its viewport. A press records the
 * place and row, a move with the button held turns the press into a drag once it has gone far
 * enough, and a release hands the row to the target under the mouse. Presses and releases still
 * reach the view, so it chooses the row itself; moves from a pressed row are swallowed.
 */
#include "kelo_class/trazi/list_drag.h"

#include "platform/ui/controls/list_control.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTreeView>

namespace kelo::trazi {
namespace {

QAbstractItemView& viewOf(const ListBox& list) {
    return static_cast<QAbstractItemView&>(*list.widget());
}

} // namespace

ListDrag::ListDrag(ListBox& source, std::vector<ListBox*> targets, std::function<void(ListBox&, int)> drop)
    : source_(source), targets_(std::move(targets)), drop_(std::move(drop)) {
    viewOf(source_).viewport()->installEventFilter(this);
}

bool ListDrag::eventFilter(QObject* /*watched*/, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto& mouse = static_cast<QMouseEvent&>(*event);
        if (mouse.button() != Qt::LeftButton)
            return false;
        pressedAt_ = mouse.position().toPoint();
        // Off the rows `indexAt` gives row -1, which becomes 0 and means that there is nothing to
        // drag; the first row becomes 1.
        pressedRow_ = viewOf(source_).indexAt(pressedAt_).row() + 1;
        dragging_ = false;
        return false;
    }
    case QEvent::MouseMove: {
        const auto& mouse = static_cast<QMouseEvent&>(*event);
        if (!(mouse.buttons() & Qt::LeftButton) || pressedRow_ == 0)
            return false;
        if (!dragging_ && (mouse.position().toPoint() - pressedAt_).manhattanLength() >=
                              QApplication::startDragDistance()) {
            dragging_ = true;
            viewOf(source_).viewport()->setCursor(Qt::DragCopyCursor);
        }
        // The view would move its choice along with the mouse.
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const auto& mouse = static_cast<QMouseEvent&>(*event);
        if (mouse.button() != Qt::LeftButton || !dragging_)
            return false;
        dragging_ = false;
        viewOf(source_).viewport()->unsetCursor();
        // Cleared before `drop_` runs, so no row stays pressed whatever the callback does.
        const int row = std::exchange(pressedRow_, 0);
        QWidget& viewport = *viewOf(source_).viewport();
        if (ListBox* target = targetAt(viewport.mapToGlobal(mouse.position().toPoint())))
            drop_(*target, row);
        return false;
    }
    default: return false;
    }
}

ListBox* ListDrag::targetAt(QPoint global) const {
    for (ListBox* target : targets_) {
        QWidget& widget = *target->widget();
        // The release arrives in global coordinates because the source viewport receives it even
        // when the mouse is over another widget.
        if (widget.isEnabled() && widget.isVisible() && widget.rect().contains(widget.mapFromGlobal(global)))
            return target;
    }
    return nullptr;
}

} // namespace kelo::trazi
