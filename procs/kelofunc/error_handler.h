#pragma once

namespace kelo {

/// Makes `G_PORUKA` the session's error handler. It retries a missing index once, warns of a file in use and
/// goes on, and for any other error shows a report, logs it and closes the application with status 1.
void installErrorHandler();

/// The last step of closing after a failure: the running event loops end and the program quits with status 1.
[[noreturn]] void quitAfterFailure();

} // namespace kelo
