#include "platform/ui/shortcut_menu.h"

#include "platform/ui/desktop.h"
#include "platform/ui/icons.h"
#include "platform/ui/look.h"

#include <QMenu>

namespace kelo {
namespace {

int chooseItem(const std::vector<MenuItem>& items, QPoint position) {
    ui::Desktop& state = ui::desktop();
    int chosen = 0;
    QMenu menu;
    for (const MenuItem& item : items) {
        QAction* action = item.caption == MenuItem::separator().caption
                              ? menu.addSeparator()
                              : menu.addAction(picture(item.picture), withMnemonic(item.caption));
        action->setEnabled(item.enabled);
        action->setCheckable(item.checked);
        action->setChecked(item.checked);
        const int number = static_cast<int>(menu.actions().size());
        QObject::connect(action, &QAction::triggered, [&chosen, number] { chosen = number; });
    }
    EventLoop loop(EventLoop::Purpose::Menu, &menu);
    const QObject whileWaiting;
    QObject::connect(&menu, &QMenu::aboutToHide, &whileWaiting, [&] { loop.finish(); });
    state.placeInFront(menu);
    menu.popup(position);
    if (menu.isVisible())
        loop.run();
    return chosen;
}

} // namespace

int showShortcutMenu(const std::vector<MenuItem>& items, std::optional<QPoint> position) {
    const int chosen = items.empty() ? 0 : chooseItem(items, position.value_or(QCursor::pos()));
    if (chosen > 0 && items[chosen - 1].action)
        items[chosen - 1].action();
    return chosen;
}

} // namespace kelo
