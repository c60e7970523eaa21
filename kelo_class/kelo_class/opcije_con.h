#pragma once

#include "kelo_class/zeb_base/controls.h"

namespace kelo {

/// The button `Opcije`, which offers a screen's own shortcut menu.
class opcije_con : public zebcontainer {
    Q_OBJECT
    Q_PROPERTY(QString xmenuitem MEMBER xmenuitem)
    Q_PROPERTY(QString xmenu READ xmenu WRITE setXmenu)
    Q_PROPERTY(kelo::Value cbmenu MEMBER cbmenu)

public:
    opcije_con();

    /// "caption,choice;caption,choice", on one line or on several.
    QString xmenuitem;
    /// The latest choice.
    QString xmenu() const { return xmenu_; }
    void setXmenu(const QString& choice);
    /// While it holds an object the button does nothing.
    Value cbmenu = "";

    /// The hook in which a screen reacts: it runs whenever `xmenu` has been assigned.
    Q_INVOKABLE virtual void xmenu_assign(const QString& /*choice*/) {}

private:
    void showMenu();

    QString xmenu_;
    bool reacting_ = false;
};

} // namespace kelo
