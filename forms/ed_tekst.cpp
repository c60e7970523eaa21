#include "forms/ed_tekst.h"

#include "platform/cursors/work_areas.h"
#include "platform/expr/registration.h"

namespace kelo {

KELO_CLASS(ed_tekst);

bool ed_tekst::Init(const QString& ccontrolsource) {
    rtfaddform::Init();
    // The save works on the selected cursor, so it must be the one that holds the field.
    if (const qsizetype dot = ccontrolsource.indexOf(u'.'); dot > 0) {
        const Name alias(ccontrolsource.left(dot).trimmed());
        if (cursors::WorkAreas::current().find(alias))
            cursors::WorkAreas::current().select(alias);
    }
    tekst_.setControlSource(ccontrolsource);
    formatbar_.printButton().setEnabled(true);
    Refresh();
    return true;
}

} // namespace kelo
