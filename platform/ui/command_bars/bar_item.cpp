/*
 * Ties a program's command item to the QAction that a menu or bar shows and a shortcut triggers.
 * The user's choice arrives queued, is checked against fresh conditions, runs Click, and then
 * refreshes the items of the enclosing form. An item stays hidden until it is installed, whatever
 * its own visibility says.
 */
#include "platform/ui/command_bars/bar_item.h"

#include "platform/expr/expression.h"
#include "platform/expr/session.h"
#include "platform/script/script.h"
#include "platform/ui/form.h"
#include "platform/ui/icons.h"
#include "platform/ui/look.h"
#include "platform/ui/shortcut_menu.h"

namespace kelo {

BarItem* BarItem::create(Object& owner, QWidget& holder, const QString& name) {
    BarItem& item = owner.add<BarItem>(name);
    holder.addAction(&item.action_);
    return &item;
}

// An item comes before those below it. The shared pointers keep the items alive while refreshAllIn
// evaluates their conditions, even if one of these changes the members.
std::vector<std::shared_ptr<BarItem>> BarItem::allIn(const Object& owner) {
    std::vector<std::shared_ptr<BarItem>> items;
    for (const ObjectPtr& member : owner.members()) {
        if (const auto item = std::dynamic_pointer_cast<BarItem>(member))
            items.push_back(item);
        std::ranges::move(allIn(*member), std::back_inserter(items));
    }
    return items;
}

void BarItem::refreshAllIn(const Object& owner) {
    for (const auto& item : allIn(owner))
        guardEvent([&] { item->Refresh(); });
}

BarItem::BarItem() {
    action_.setVisible(false);
    action_.setShortcutContext(Qt::ApplicationShortcut);
    // Queued, so that the menu has closed before the action opens a form or takes the bars away.
    connect(
        &action_, &QAction::triggered, this, [this] { guardEvent([this] { choose(); }); },
        Qt::QueuedConnection);
}

void BarItem::setCaption(const QString& caption) {
    caption_ = caption;
    action_.setSeparator(caption == MenuItem::separator().caption);
    action_.setText(withMnemonic(caption));
    action_.setIconText(withMnemonic(caption));
}

void BarItem::setPictureFile(const QString& path) {
    pictureFile_ = path;
    action_.setIcon(picture(path));
}

void BarItem::setVisible(bool visible) {
    visible_ = visible;
    action_.setVisible(visible_ && installed_);
}

void BarItem::setEnabled(bool enabled) {
    enabled_ = enabled;
    action_.setEnabled(enabled);
}

BarItem* BarItem::CreateItem(const QString& name) {
    if (!menu_) {
        menu_ = std::make_unique<QMenu>();
        action_.setMenu(menu_.get());
        connect(menu_.get(), &QMenu::aboutToShow, this, [this] {
            // The menu is a window of its own, so it does not inherit the look of the bar that opens it.
            const auto* holder = qobject_cast<QWidget*>(action_.associatedObjects().value(0));
            // Climbs to the nearest widget with a style sheet of its own; if there is none, the
            // menu's sheet is cleared.
            while (holder && holder->styleSheet().isEmpty())
                holder = holder->parentWidget();
            menu_->setStyleSheet(holder ? holder->styleSheet() : QString());
            refreshAllIn(*this);
        });
    }
    return create(*this, *menu_, name);
}

// Items created afterwards stay hidden until the next call, which does no harm to those already
// installed.
void BarItem::Install() {
    auto items = allIn(*this);
    items.push_back(std::static_pointer_cast<BarItem>(shared_from_this()));
    for (const auto& item : items) {
        item->installed_ = true;
        item->setVisible(item->visible_);
    }
}

void BarItem::Refresh() {
    if (isReleased())
        return;
    action_.setCheckable(!checkCondition.isEmpty());
    action_.setChecked(conditionHolds(checkCondition));
    // The skip condition changes only the action, so Enabled still reads true while the condition
    // holds.
    action_.setEnabled(enabled_ && !conditionHolds(skipCondition));
}

void BarItem::Click() {
    const Frame frame(name().toUpper(), shared_from_this());
    execCommand(command);
}

bool BarItem::conditionHolds(QString& condition) {
    if (condition.isEmpty())
        return false;
    // The text is out of its place during the evaluation. If that throws, the condition stays
    // empty and is not tried again; if it refreshes this item, the nested call finds nothing to
    // evaluate.
    const QString text = std::exchange(condition, {});
    const bool result = holds(evaluate(text, *this));
    condition = text;
    return result;
}

void BarItem::choose() {
    const ObjectPtr keepAlive = shared_from_this();
    const Form* form = activeForm();
    // Qt has already toggled a checkable action by now, and the conditions may have changed since
    // they were last evaluated, so both states are set afresh before the test.
    Refresh();
    if (isReleased() || !action_.isEnabled() || (form && form->exclusive))
        return;
    call("Click");
    // The action may have released this item, and then there is no form to look for.
    if (const Object* holder = isReleased() ? nullptr : enclosingForm())
        refreshAllIn(*holder);
}

} // namespace kelo
