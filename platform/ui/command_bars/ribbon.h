#pragma once

#include "platform/ui/command_bars/bar_item.h"
#include "platform/ui/controls/container.h"
#include "platform/ui/controls/list_control.h"

#include <QLabel>

class QBoxLayout;
class QToolBar;

namespace kelo {

/// Lists, one under the other, and large buttons beside them, above a caption.
class RibbonGroup : public Control {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)

public:
    RibbonGroup();

    QString caption() const { return caption_->text(); }
    void setCaption(const QString& caption) { caption_->setText(caption); }

    Q_INVOKABLE kelo::BarItem* CreateItem(const QString& name);
    Q_INVOKABLE kelo::ComboBox* CreateList(const QString& name);

private:
    QBoxLayout* lists_;
    QToolBar* buttons_;
    QLabel* caption_;
};

class RibbonTab : public Page {
    Q_OBJECT

public:
    RibbonTab();
    Q_INVOKABLE kelo::RibbonGroup* CreateGroup(const QString& name);

private:
    QBoxLayout* groups_;
};

/// Tabs of groups, across the top of a form.
class Ribbon : public PageFrame {
    Q_OBJECT

public:
    Ribbon();
    Q_INVOKABLE kelo::RibbonTab* CreateTab(const QString& name) { return &add<RibbonTab>(name); }
};

} // namespace kelo
