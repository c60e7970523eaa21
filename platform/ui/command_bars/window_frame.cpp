#include "platform/ui/command_bars/window_frame.h"

#include <QEvent>
#include <QPainter>

namespace kelo::command_bars {

WindowFrame::WindowFrame(QWidget& window, const QColor& colour) : window_(&window), colour_(colour) {
    window.setContentsMargins(4, 4, 4, 4);
    window.installEventFilter(this);
    window.update();
}

WindowFrame::~WindowFrame() {
    if (window_)
        window_->setContentsMargins({});
}

bool WindowFrame::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::Paint) {
        QPainter painter(window_);
        painter.setClipRegion(QRegion(window_->rect()) - window_->contentsRect());
        painter.fillRect(window_->rect(), colour_);
    }
    return false;
}

} // namespace kelo::command_bars
