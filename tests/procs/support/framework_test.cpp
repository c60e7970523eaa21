#include "tests/procs/support/framework_test.h"

#include "procs/make_set.h"
#include "procs/version_block.h"

namespace kelo::test {

void startApplication(const QString& internalName) {
    setVersionBlock({.comments = "Aplikacija " + internalName, .internalName = internalName});
    make_set();
    session().errors.handler = {};
}

} // namespace kelo::test
