#pragma once

#include "platform/core/error.h"

#include <functional>
#include <optional>

namespace kelo {

/// What an error handler answers. To close the program it throws `Quit`.
enum class Recovery { Retry, GoOn };

struct ErrorHandler {
    /// `attempt` is 1 the first time that a step fails, 2 when its first retry fails, and so on.
    std::function<Recovery(const Error& error, int attempt)> handle;
    /// A script's own ON ERROR, which goes before the protection that the script as a whole runs under.
    bool ofScript = false;
};

/// Who takes an error ahead of the handler.
enum class Protection {
    None,
    Program, ///< whoever started the running script, also for the events of its forms
    Block,   ///< a TRY, or a C++ `attempt`
};

/// How a session deals with run-time errors.
struct ErrorHandling {
    ErrorHandler handler;
    Protection protection = Protection::None;
    /// A script runs under `Protection::Program`, and its events' errors end it as its other errors do.
    bool programProtects = false;
    /// The latest error that was handled or caught, or that a function reported by its result.
    std::optional<Error> last;

    /// What escaped an event handler, kept until the code that ran the event loop can throw it on.
    std::exception_ptr deferred;
    /// Called when something is deferred, so that running event loops can end.
    std::function<void()> onDeferred;
};

/// Runs one step, the unit that the handler may retry or skip. Under protection, or with no handler, the
/// error goes on to the caller. Returns false when the step was skipped.
bool guarded(const std::function<void()>& step);

/// Runs a step under protection, and returns its error if it fails. `Quit` and `Cancel` pass through.
std::optional<Error> attempt(const std::function<void()>& step, Protection protection = Protection::Block);

/// The guard of every event handler, slot and destructor: no exception may cross Qt's event loop.
/// Errors go to the handler whatever protection the loop was started under, unless a program runs under
/// `Protection::Program`; what is left is deferred, and the running loops end.
void guardEvent(const std::function<void()>& step) noexcept;

/// Throws what was deferred, if anything. To be called after running an event loop.
void throwDeferred();

} // namespace kelo
