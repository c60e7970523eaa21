/*
 * Carries the fields of a chosen row to their targets. `storeValues` cuts the list of pairs and
 * asks the callback for the values; `storeOne` then decides whether a target is a control, a
 * property or a variable. Smaller helpers make and test the array that stands for the choice, and
 * a scope guard puts the work area back.
 */
#include "kelo_class/zeb_base/stored_values.h"

#include "platform/core/array.h"
#include "platform/core/text.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/expression.h"
#include "platform/expr/variables.h"
#include "platform/ui/controls/bound_control.h"
#include "procs/kelofunc/key_lookups.h"

namespace kelo::zeb_base {
namespace {

using cursors::WorkAreas;

/// Assigns the whole target as a statement of a method of `holder` would.
void assignTarget(Object& holder, const QString& target, const Value& value) {
    // Must stay in scope during the assignment: it makes `holder` the object that THIS stands for
    // in the target.
    const Frame frame(holder.name().toUpper(), holder.shared_from_this());
    Expression(target).assign(value);
}

void storeOne(Object& holder, const QString& target, const Value& value, MissingMember missing,
              bool ignoreControlErrors) {
    // "THIS.PARENT.txtnaziv" splits into the path "THIS.PARENT" and the member "txtnaziv". A bare
    // name gives -1 and is sent off as a variable before its path is evaluated.
    const qsizetype point = target.lastIndexOf(u'.');
    const QString path = trimmed(target.left(point));
    const QString memberName = trimmed(target.mid(point + 1));
    // "M.name" and a bare name are variables, whatever the rule for members.
    if (point < 0 || equalsExactly(upper(path), u"M")) {
        assignTarget(holder, target, value);
        return;
    }
    const Value owner = evaluate(path, holder);
    // A path that leads to no object gets the whole target assigned, even under `Skip`.
    if (!owner.isObject() || !owner.object()) {
        assignTarget(holder, target, value);
        return;
    }
    Object& object = *owner.object();
    if (Object* member = object.member(Name(memberName))) {
        // A member that can take no value is passed over silently under either rule.
        if (!qobject_cast<BoundControl*>(member) && !member->hasProperty("Value"))
            return;
        try {
            member->set("Value", value);
        } catch (const Error&) {
            if (!ignoreControlErrors)
                throw;
        }
    } else if (object.hasProperty(Name(memberName))) {
        object.set(Name(memberName), value);
    } else if (missing == MissingMember::Assign) {
        assignTarget(holder, target, value);
    }
}

} // namespace

ArrayPtr nothingChosen() {
    return Array::make(1);
}

bool holdsChoice(const ArrayPtr& rows) {
    // Cells count from 1; the size is tested first, so that an empty array is not read.
    return rows && rows->size() > 0 && !rows->at(1).isLogical();
}

Value fieldOf(ArrayPtr rows, const QString& field) {
    return MYASCAN2(rows, field, 1, 2);
}

void storeValues(Object& holder, const QString& pairs,
                 const std::function<Value(const QString& field)>& valueOf, MissingMember missing,
                 bool ignoreControlErrors) {
    for (const QString& pair : splitWords(pairs, u",")) {
        // Cuts at the first "=", so "NAZIV=THIS.txtnaziv" gives the field NAZIV and the target
        // THIS.txtnaziv. A pair without "=" or without a target is skipped before `valueOf` is
        // called.
        const qsizetype equals = pair.indexOf(u'=');
        if (equals < 0)
            continue;
        const QString target = trimmed(pair.mid(equals + 1));
        if (target.isEmpty())
            continue;
        storeOne(holder, target, valueOf(trimmed(pair.left(equals))), missing, ignoreControlErrors);
    }
}

KeptWorkArea::KeptWorkArea() : area_(WorkAreas::current().selected()) {
    if (const cursors::CursorPtr cursor = WorkAreas::current().cursorIn(area_))
        order_ = cursor->order();
}

KeptWorkArea::~KeptWorkArea() {
    WorkAreas& areas = WorkAreas::current();
    areas.select(area_);
    const cursors::CursorPtr cursor = areas.cursorIn(area_);
    if (!cursor || order_.isEmpty())
        return;
    // An exception that left the destructor would end the program.
    try {
        cursor->setOrder(order_);
    } catch (const Error&) {
        // Another table in the area may lack the tag: its order stays as it is.
    }
}

} // namespace kelo::zeb_base
