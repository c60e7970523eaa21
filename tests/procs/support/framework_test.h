#pragma once

#include "tests/support/session_test.h"

namespace kelo::test {

/// Runs `make_set` as the application of that internal name, then takes the error handler out again, so that
/// an error reaches the test instead of a message box. `installErrorHandler` puts it back.
/// It serves any fixture, and may be called again to become another application.
void startApplication(const QString& internalName = "TEST");

/// A fresh session in the framework's environment.
class FrameworkTest : public SessionTest {
protected:
    explicit FrameworkTest(const QString& internalName = "TEST") { startApplication(internalName); }
};

} // namespace kelo::test
