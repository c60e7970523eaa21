/*
 * Sets the version block before `make_set` runs, and clears the session's error handler only after
 * it.
 */
#include "tests/procs/support/framework_test.h"

#include "procs/kelofunc/version_block.h"
#include "procs/make_set.h"

namespace kelo::test {

void startApplication(const QString& internalName) {
    setVersionBlock({.comments = "Aplikacija " + internalName, .internalName = internalName});
    make_set();
    session().errors.handler = {};
}

} // namespace kelo::test
