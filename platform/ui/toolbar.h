#pragma once

#include "platform/ui/control.h"

class QToolBar;

namespace kelo {

/// A row of controls that floats or docks in the main window. It never takes the focus, so its buttons act
/// on the form that the user works in, whose input is confirmed first.
class Toolbar : public Control {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(bool Movable READ isMovable WRITE setMovable)
    Q_PROPERTY(bool Sizable MEMBER sizable)
    Q_PROPERTY(bool ControlBox MEMBER controlBox)
    Q_PROPERTY(int DockPosition READ dockPosition)
    Q_PROPERTY(bool Docked READ isDocked)

public:
    Toolbar();

    QWidget* surface() const override { return row_; }
    Object* enclosingForm() override { return this; }
    bool takesFocus() const override { return false; }
    void listInTabOrder(std::vector<Control*>&) override {}

    QString caption() const { return widget()->windowTitle(); }
    void setCaption(const QString& caption) { widget()->setWindowTitle(caption); }
    bool isMovable() const;
    void setMovable(bool movable);
    // Of the floating toolbar
    bool sizable = true;
    bool controlBox = true;

    int dockPosition() const { return dockPosition_; }
    bool isDocked() const { return dockPosition_ >= 0; }
    void setVisible(bool visible) override;

    /// 0 top, 1 left, 2 right, 3 bottom; -1 lets it float.
    Q_INVOKABLE void Dock(int position);
    Q_INVOKABLE virtual void Show() { setVisible(true); }
    Q_INVOKABLE virtual void Hide() { setVisible(false); }
    Q_INVOKABLE virtual void Release() { release(); }

protected:
    void memberAdded(Object& member) override;
    void dispose() override;

private:
    QToolBar& bar() const;

    QWidget* row_;
    int dockPosition_ = -1;
};

/// A gap with a line, between the controls of a toolbar.
class Separator : public Control {
    Q_OBJECT

public:
    Separator();
};

} // namespace kelo
