#pragma once

#include "platform/ui/command_bars/bar_item.h"

#include <QPointer>

namespace kelo {

/// A row of items. The manager that made it puts its widget on a window.
class Bar : public Object {
    Q_OBJECT

public:
    ~Bar() override { delete widget_; }
    /// Null when the bar is released, or its window is gone.
    QWidget* widget() const { return widget_; }

    Q_INVOKABLE kelo::BarItem* CreateItem(const QString& name);

protected:
    explicit Bar(QWidget* widget) : widget_(widget) {}
    void dispose() override { delete widget_; }

private:
    QPointer<QWidget> widget_;
};

class MenuBar : public Bar {
    Q_OBJECT

public:
    MenuBar();
    Q_INVOKABLE kelo::BarItem* CreatePad(const QString& name) { return CreateItem(name); }
};

/// A button shows its picture, or its caption when it has none.
class ButtonBar : public Bar {
    Q_OBJECT

public:
    ButtonBar();
};

} // namespace kelo
