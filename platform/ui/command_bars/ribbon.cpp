/*
 * Builds the ribbon as tabs with a row of groups, each group having lists beside large buttons and
 * a caption below. What is created becomes a member of its owner as well as a widget in the
 * layout, and through that membership BarItem::allIn finds the buttons.
 */
#include "platform/ui/command_bars/ribbon.h"

#include <QBoxLayout>
#include <QTabWidget>
#include <QToolBar>

namespace kelo {

RibbonGroup::RibbonGroup()
    : Control(new QFrame), lists_(new QVBoxLayout), buttons_(new QToolBar), caption_(new QLabel) {
    // The theme's style sheet selects the frames of groups by this property.
    widget()->setProperty("ribbonGroup", true);
    buttons_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    buttons_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    buttons_->setIconSize({32, 32});
    caption_->setAlignment(Qt::AlignCenter);
    caption_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    caption_->setTextFormat(Qt::PlainText);

    auto* contents = new QHBoxLayout;
    contents->addLayout(lists_);
    contents->addWidget(buttons_);
    auto* column = new QVBoxLayout(surface());
    column->setContentsMargins(6, 4, 6, 2);
    column->setSpacing(2);
    column->addLayout(contents, 1);
    column->addWidget(caption_);
}

BarItem* RibbonGroup::CreateItem(const QString& name) {
    return BarItem::create(*this, *buttons_, name);
}

ComboBox* RibbonGroup::CreateList(const QString& name) {
    ComboBox& list = add<ComboBox>(name);
    list.setStyle(ComboBox::dropDownList);
    list.widget()->setMinimumWidth(170);
    lists_->addWidget(list.widget());
    return &list;
}

RibbonTab::RibbonTab() : groups_(new QHBoxLayout(surface())) {
    setBackStyle(0);
    groups_->setContentsMargins(4, 2, 4, 2);
    groups_->addStretch();
}

RibbonGroup* RibbonTab::CreateGroup(const QString& name) {
    RibbonGroup& group = add<RibbonGroup>(name);
    // The constructor's stretch must stay last to keep the groups at the left. With two groups the
    // count is 3, so the third goes in at 2, just before the stretch.
    groups_->insertWidget(groups_->count() - 1, group.widget());
    return &group;
}

Ribbon::Ribbon() {
    tabs().setAttribute(Qt::WA_StyledBackground);
    tabs().setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

} // namespace kelo
