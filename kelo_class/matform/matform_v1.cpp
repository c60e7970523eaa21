/*
 * A master screen that adds its own list grid and has lookup filters go to the data cursors.
 */
#include "kelo_class/matform/matform_v1.h"

#include "kelo_class/agrid/sgrid.h"
#include "kelo_class/matform/older_ingrid.h"
#include "platform/expr/registration.h"

namespace kelo {

KELO_CLASS(matform_v1);

matform_v1::matform_v1() : grid_(add<sgrid>("Grid1")) {
    dataenvironmentca = true;
    grid_.searchCellClass = older::ingridClass;
}

bool matform_v1::Init(const Value& LOOKUPOBJ, const Value& LOOKUPTABLE, const Value& LOOKUPORDER,
                      const Value& LOOKUPFILTER, const Value& LOOKUPREFPARAM) {
    if (!matform::Init(LOOKUPOBJ, LOOKUPTABLE, LOOKUPORDER, LOOKUPFILTER, LOOKUPREFPARAM))
        return false;
    // Waits for the base Init, which may query the cursor again for a lookup filter.
    grid_.call("gridini");
    grid_.Refresh();
    return true;
}

} // namespace kelo
