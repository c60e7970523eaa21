#include "platform/ui/command_bars/toolbar_mirror.h"

#include "platform/expr/expression.h"
#include "platform/expr/registration.h"
#include "platform/ui/command_bars/command_bars.h"
#include "platform/ui/main_window.h"
#include "platform/ui/shortcut_menu.h"
#include "platform/ui/toolbar.h"

#include <QEvent>
#include <QMainWindow>
#include <QToolBar>

namespace kelo {

void commandbar::setMasterToolbar(const Value& toolbar) {
    master_ = toolbar;
    if (isInitialized())
        build();
}

void commandbar::setSkipped(bool skipped) {
    skipped_ = skipped;
    follow();
}

bool commandbar::prepare() {
    if (CommandBars* manager = CommandBars::ofMainWindow())
        manager->dress(*widget());
    mainWindow().window().addToolBar(static_cast<QToolBar*>(widget()));
    build();
    return true;
}

void commandbar::dispose() {
    reflections_.clear();
    master_ = {};
    ButtonBar::dispose();
}

bool commandbar::eventFilter(QObject*, QEvent* event) {
    constexpr std::array changes{QEvent::EnabledChange, QEvent::ShowToParent, QEvent::HideToParent,
                                 QEvent::ToolTipChange};
    if (std::ranges::count(changes, event->type()) > 0)
        follow();
    return false;
}

void commandbar::build() {
    reflections_.clear();
    for (const ObjectPtr& item : std::vector(members()))
        item->release();
    if (master_.isEmpty() || master_.isNull())
        return;
    const Value master = master_.isText() ? evaluate(master_.text(), *this) : master_;
    const Toolbar* toolbar = valueAs<Toolbar*>(master).value_or(nullptr);
    if (!toolbar)
        throw Error(errors::typeMismatch, "MasterToolbar nije alatna traka.");
    for (Control* original : toolbar->controls())
        reflect(*original);
    follow();
}

void commandbar::reflect(Control& original) {
    const QPointer button = dynamic_cast<Button*>(&original);
    if (!button && !dynamic_cast<Separator*>(&original))
        return;
    BarItem& item = *CreateItem(original.name());
    item.setCaption(button ? button->caption() : MenuItem::separator().caption);
    item.after("Click", [button] {
        if (button)
            button->pressFromMirror();
    });
    item.Install();
    original.widget()->installEventFilter(this);
    reflections_.push_back({&item, &original});
}

void commandbar::follow() {
    for (const auto& [item, original] : reflections_) {
        if (!item)
            continue;
        const bool exists = original && !original->isReleased() && original->widget();
        item->setVisible(exists && original->isVisible());
        if (!exists)
            continue;
        if (const auto* button = dynamic_cast<Button*>(original.data()))
            item->setPictureFile(button->pictureFile());
        item->setToolTip(original->toolTip());
        item->setEnabled(!skipped_ && original->widget()->isEnabled());
    }
}

KELO_CLASS(commandbar);

} // namespace kelo
