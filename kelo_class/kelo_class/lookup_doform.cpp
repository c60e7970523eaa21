#include "kelo_class/kelo_class/lookup_doform.h"

#include "kelo_class/zeb_base/stored_values.h"
#include "platform/core/text.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/registration.h"
#include "platform/ui/form.h"

#include <QBoxLayout>

namespace kelo {

KELO_CLASS(lookup_doform);

lookup_doform::lookup_doform()
    : returnarray(zeb_base::nothingChosen()), box_(&add<zebtextbox>("ltxt")),
      button_(&add<zebcommandbutton>("lookupcommand")) {
    box_->setEnabled(false);
    button_->widget()->setFixedWidth(21);
    button_->after("Click", [this] { call("lookup"); });
    auto* row = new QHBoxLayout(surface());
    row->setContentsMargins({});
    row->setSpacing(1);
    row->addWidget(box_->widget(), 1);
    row->addWidget(button_->widget());
}

bool lookup_doform::claimsKey(Key key) const {
    return key.code == keys::f5 && key.state == 0;
}

bool lookup_doform::handleKey(Key key) {
    if (key.code == keys::f5 && key.state == 0 && form() && form()->activeControl() == button_) {
        call("lookup");
        return true;
    }
    return zebcontainer::handleKey(key);
}

void lookup_doform::lookup() {
    const ObjectPtr keepAlive = shared_from_this();
    returnarray = zeb_base::nothingChosen();
    {
        const cursors::SelectedArea kept(cursors::WorkAreas::current().selected());
        if (const ObjectPtr screen =
                runForm(clookupform, {asValue(), clookuptable, clookuporder, clookupfilter}, false))
            screen->call("Show", Form::modal);
    }
    if (isReleased() || !zeb_base::holdsChoice(returnarray))
        return;
    clookupreturnvalue = upper(clookupreturnvalue);
    box_->setValue(zeb_base::fieldOf(returnarray, clookupreturnvalue));
    call("addstoredvalues");
}

void lookup_doform::addstoredvalues() {
    if (storedvalues.isEmpty())
        return;
    storedvalues = upper(storedvalues);
    const ArrayPtr row = returnarray;
    zeb_base::storeValues(
        *this, storedvalues, [&row](const QString& field) { return zeb_base::fieldOf(row, field); },
        zeb_base::MissingMember::Assign);
}

} // namespace kelo
