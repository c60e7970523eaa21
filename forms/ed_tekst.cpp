#include "forms/ed_tekst.h"

#include "platform/cursors/work_areas.h"
#include "platform/expr/registration.h"

namespace kelo {

KELO_CLASS(ed_tekst);

bool ed_tekst::Init(const QString& ccontrolsource) {
    // Save and cancel work on the selected cursor, so it must be the one that holds the field, and it must be
    // selected before the form buffers it, or a cancel could not take the edit back.
    if (const qsizetype dot = ccontrolsource.indexOf(u'.'); dot > 0) {
        const Name alias(ccontrolsource.left(dot).trimmed());
        if (cursors::WorkAreas::current().find(alias))
            cursors::WorkAreas::current().select(alias);
    }
    rtfaddform::Init();
    tekst_.setControlSource(ccontrolsource);
    formatbar_.printButton().setEnabled(true);
    Refresh();
    return true;
}

} // namespace kelo
