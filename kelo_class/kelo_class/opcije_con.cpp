#include "kelo_class/kelo_class/opcije_con.h"

#include "kelo_class/kelo_class/plain_buttons.h"
#include "platform/core/scoped.h"
#include "platform/core/text.h"
#include "platform/expr/registration.h"
#include "platform/ui/shortcut_menu.h"
#include "platform/ui/wait.h"

#include <QBoxLayout>

namespace kelo {

opcije_con::opcije_con() {
    opcije& button = add<opcije>("Opcije");
    button.after("Click", [this] { showMenu(); });
    auto* row = new QHBoxLayout(surface());
    row->setContentsMargins({});
    row->addWidget(button.widget());
}

void opcije_con::setXmenu(const QString& choice) {
    xmenu_ = choice;
    // A hook that assigns the property itself does not run again.
    if (reacting_ || !isInitialized())
        return;
    const ObjectPtr keepAlive = shared_from_this();
    const Scoped reacting(reacting_, true);
    call("xmenu_assign", choice);
}

void opcije_con::showMenu() {
    if (cbmenu.isObject() && !cbmenu.object()->isReleased())
        return;
    const ObjectPtr keepAlive = shared_from_this();
    std::vector<MenuItem> items;
    for (const QString& item : splitWords(trimmed(splitWords(xmenuitem, u"\r\n\t").join(QString())), u";")) {
        const QString caption = item.section(u',', 0, 0);
        const QString choice = trimmed(item.section(u',', 1));
        if (trimmed(caption).isEmpty())
            waitMessage("Parametar izbor caption nije definiram ");
        if (choice.isEmpty())
            waitMessage("Parametar izbor item nije definiram ");
        items.push_back({caption, [this, choice] { setXmenu(choice); }});
    }
    if (!items.empty())
        showShortcutMenu(items);
}

KELO_CLASS(opcije_con);

} // namespace kelo
