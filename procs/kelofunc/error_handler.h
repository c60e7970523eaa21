#pragma once

namespace kelo {

/// Makes `G_PORUKA` the session's error handler. It retries a missing index once, warns of a file in use and
/// goes on, and for any other error shows a report, logs it and closes the application with status 1.
void installErrorHandler();

} // namespace kelo
