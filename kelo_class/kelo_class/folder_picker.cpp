/*
 * Shows a folder tree over a read-only path box in a modal window and hands the chosen folder's
 * key to the caller. Clicks in the tree refresh the box, while the two buttons end the dialog. The
 * answer travels only through the variable `ckvldir`, so cancelling leaves it as the caller set
 * it.
 */
#include "kelo_class/kelo_class/folder_picker.h"

#include "platform/expr/registration.h"
#include "platform/expr/session.h"

#include <QBoxLayout>

namespace kelo {

KELO_CLASS(getkvlfolderc);
KELO_CLASS(getkvlfolderf);

getkvlfolderc::getkvlfolderc()
    : tree_(add<treecontainer>("Treecontainer1")), path_(add<zebtextbox>("putanja")) {
    tree_.calias = "cfolder";
    tree_.member("command")->set("Visible", false);
    // The path is read at each click, so the box follows the tree and is not filled before the
    // first click.
    tree_.tree().after("NodeClick", [this] { path_.setValue(tree_.cfullpath); });
    path_.setReadOnly(true);

    auto& choose = add<zebcommandbutton>("Odabir");
    choose.setCaption("Odabir");
    choose.setPictureFile("ok");
    choose.after("Click", [this] { this->choose(); });
    auto& leave = add<zebcommandbutton>("Odustajem");
    leave.setCaption("Odustajem");
    leave.setPictureFile("cancel");
    leave.after("Click", [this] { enclosingForm()->call("Release"); });

    auto* column = new QVBoxLayout(surface());
    column->setContentsMargins({});
    column->addWidget(tree_.widget(), 1);
    column->addWidget(path_.widget());
    auto* buttons = new QHBoxLayout;
    column->addLayout(buttons);
    buttons->addStretch();
    buttons->addWidget(choose.widget());
    buttons->addWidget(leave.widget());
}

void getkvlfolderc::choose() {
    // Takes the key the tree holds at this moment, and passes it on before the form is released.
    nodekey = tree_.nodekey;
    variables().assign("ckvldir", nodekey);
    enclosingForm()->call("Release");
}

getkvlfolderf::getkvlfolderf() {
    windowType = modal;
    alwaysOnTop = true;
    setAutoCenter(true);
    setCaption("Odaberite putanju");
    setWidth(420);
    setHeight(480);
    auto& body = add<getkvlfolderc>("ctreecontainer");
    (new QVBoxLayout(surface()))->addWidget(body.widget());
}

} // namespace kelo
