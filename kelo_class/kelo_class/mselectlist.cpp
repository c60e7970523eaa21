#include "kelo_class/kelo_class/mselectlist.h"

#include "kelo_class/zeb_base/controls.h"
#include "platform/expr/registration.h"

#include <QBoxLayout>

namespace kelo {

mselectlist::mselectlist() {
    windowType = modal;
    controlBox = false;
    halfHeightCaption = false;
    setWidth(340);
    setHeight(380);

    auto& list = add<zeblistbox>("listboxitem");
    list.setMultiSelect(true);
    auto& buttons = add<zebcontainer>("Container1");
    auto* row = new QHBoxLayout(buttons.surface());
    row->setContentsMargins({});
    row->addStretch();
    const auto addButton = [&](const char* name, const char* caption, const char* picture) -> CommandButton& {
        auto& button = buttons.add<zebcommandbutton>(name);
        button.setCaption(caption);
        button.setPictureFile(picture);
        // Hidden and not released, or the selection would be gone before the caller could read it.
        button.after("Click", [this] { call("Hide"); });
        row->addWidget(button.widget());
        return button;
    };
    addButton("cmdOk", "Ok", "ok");
    addButton("cmdOdust", "Odustajem", "cancel").cancel = true;

    auto* column = new QVBoxLayout(surface());
    column->addWidget(list.widget(), 1);
    column->addWidget(buttons.widget());
}

KELO_CLASS(mselectlist);

} // namespace kelo
