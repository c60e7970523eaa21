/*
 * Makes the Qt widgets behind menu bars and button bars, and adds items to a bar while its widget
 * lives.
 */
#include "platform/ui/command_bars/bars.h"

#include <QMenuBar>
#include <QToolBar>

namespace kelo {

BarItem* Bar::CreateItem(const QString& name) {
    // This pointer clears itself when Qt deletes the widget together with its window.
    if (!widget_)
        throw Error(errors::notAnObject, QString("Traka %1 više ne postoji.").arg(this->name()));
    return BarItem::create(*this, *widget_, name);
}

MenuBar::MenuBar() : Bar(new QMenuBar) {}

ButtonBar::ButtonBar() : Bar(new QToolBar) {
    auto& bar = static_cast<QToolBar&>(*widget());
    bar.setMovable(false);
    bar.setIconSize({20, 20});
    bar.setContextMenuPolicy(Qt::PreventContextMenu);
}

} // namespace kelo
