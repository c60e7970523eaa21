/*
 * Walks a dotted path from the enclosing form to a container and picks the control there that
 * should get the focus first; the text form of the answer is built on the same search.
 */
#include "kelo_class/matform/stool.h"

#include "platform/core/text.h"
#include "platform/expr/registration.h"
#include "platform/ui/control.h"
#include "platform/ui/form.h"

namespace kelo {

KELO_CLASS(stool);

Control* stool::firstOf(const QString& cObjLocation) {
    Object* place = enclosingForm();
    for (const QString& step : cObjLocation.split(u'.', Qt::SkipEmptyParts)) {
        if (!place)
            return nullptr;
        // A "thisform" step stays where it is, so "thisform.unos_stavke" and "unos_stavke" reach
        // the same container.
        place = sameName(step, u"thisform") ? place : place->member(step);
    }
    auto* container = dynamic_cast<Control*>(place);
    if (!container)
        return nullptr;
    for (Control* member : container->controls())
        if (member->takesFocus() && member->tabIndex() == 1)
            return member;
    return nullptr;
}

QString stool::getfrsttabindex(const QString& cObjLocation) {
    const Control* first = firstOf(cObjLocation);
    return first ? cObjLocation + '.' + first->name() : QString();
}

} // namespace kelo
