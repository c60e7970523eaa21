#include "procs/kelofunc/column_header.h"

#include "platform/expr/registration.h"

namespace kelo::kelofunc {

KELO_CLASS_AS("aheader", aheader);

void aheader::Click() {
    Object* column = owner();
    if (column && column->hasProperty("lsort") && column->get("lsort").isTrue())
        column->call("text1", asValue());
}

} // namespace kelo::kelofunc
