#include "platform/ui/toolbar.h"

#include "platform/expr/registration.h"
#include "platform/ui/desktop.h"
#include "platform/ui/main_window.h"

#include <QMainWindow>
#include <QToolBar>

namespace kelo {

KELO_CLASS(Toolbar);
KELO_CLASS(Separator);

// The controls lie in a row of our own, because QToolBar lets only its actions hide and disable widgets.
Toolbar::Toolbar() : Control(new QToolBar), row_(new QWidget) {
    noteVisible(false);
    auto* layout = new QHBoxLayout(row_);
    layout->setContentsMargins({});
    layout->setSpacing(2);
    bar().addWidget(row_)->setVisible(true);
    bar().setFloatable(false);
    row_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QToolBar& Toolbar::bar() const {
    return *static_cast<QToolBar*>(widget());
}

bool Toolbar::isMovable() const {
    return bar().isMovable();
}

void Toolbar::setMovable(bool movable) {
    bar().setMovable(movable);
}

void Toolbar::memberAdded(Object& member) {
    Control::memberAdded(member);
    const auto* control = qobject_cast<Control*>(&member);
    if (!control)
        return;
    row_->layout()->addWidget(control->widget());
    if (auto* button = qobject_cast<QPushButton*>(control->widget())) {
        button->setFocusPolicy(Qt::NoFocus);
        button->setFlat(true);
        button->setIconSize({22, 22});
    }
}

void Toolbar::Dock(int position) {
    constexpr Qt::ToolBarArea areas[] = {Qt::TopToolBarArea, Qt::LeftToolBarArea, Qt::RightToolBarArea,
                                         Qt::BottomToolBarArea};
    if (position < -1 || position > 3)
        throw Error(errors::badArgument, "Položaj alatne trake je broj od -1 do 3.");
    dockPosition_ = position;
    if (isDocked())
        mainWindow().window().addToolBar(areas[position], &bar());
    else
        bar().setParent(nullptr);
    const bool isUpright = position == 1 || position == 2;
    static_cast<QBoxLayout*>(row_->layout())
        ->setDirection(isUpright ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    setVisible(isVisible());
}

void Toolbar::setVisible(bool visible) {
    noteVisible(visible);
    if (visible && !isDocked() && !bar().isVisible()) {
        Qt::WindowFlags flags =
            Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowDoesNotAcceptFocus;
        bar().setWindowFlags(flags.setFlag(Qt::WindowCloseButtonHint, controlBox));
        bar().adjustSize();
        if (!sizable)
            bar().setMaximumSize(bar().size());
        ui::desktop().placeInFront(bar());
    }
    bar().setVisible(visible);
}

void Toolbar::dispose() {
    noteVisible(false);
    if (widget())
        widget()->setParent(nullptr);
}

Separator::Separator() : Control(new QFrame) {
    auto& frame = *static_cast<QFrame*>(widget());
    frame.setFrameShape(QFrame::VLine);
    frame.setForegroundRole(QPalette::Mid);
    frame.setFixedWidth(9);
}

} // namespace kelo
