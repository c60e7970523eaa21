#include "platform/expr/error_handling.h"

#include "platform/core/scoped.h"
#include "platform/expr/session.h"

namespace kelo {
namespace {

std::optional<Error> errorOf(const std::function<void()>& step) {
    try {
        step();
        return std::nullopt;
    } catch (const Error& error) {
        return error;
    } catch (const std::exception& failure) {
        return Error(errors::internal, QString("Unutarnja greška: %1").arg(failure.what()));
    }
}

/// Once a program has failed, an error that its clean-up raised meanwhile is not reported after it.
void forgetDeferredError(ErrorHandling& handling) {
    if (!handling.deferred)
        return;
    try {
        std::rethrow_exception(handling.deferred);
    } catch (const std::exception&) {
        handling.deferred = nullptr;
    } catch (...) {
        // Quitting and cancelling still hold.
    }
}

bool goesToHandler(const ErrorHandling& handling) {
    return handling.handler.handle &&
           (handling.protection == Protection::None ||
            (handling.protection == Protection::Program && handling.handler.ofScript));
}

} // namespace

bool guarded(const std::function<void()>& step) {
    ErrorHandling& handling = session().errors;
    for (int tries = 1;; ++tries) {
        const std::optional<Error> error = errorOf(step);
        if (!error)
            return true;
        handling.last = error;
        if (!goesToHandler(handling))
            throw *error;
        // The handler may replace itself, and an error of its own must not come back to it without end.
        const ErrorHandler handler = handling.handler;
        const Scoped protection(handling.protection, Protection::Block);
        if (handler.handle(*error, tries) == Recovery::GoOn)
            return false;
    }
}

std::optional<Error> attempt(const std::function<void()>& step, Protection protection) {
    ErrorHandling& handling = session().errors;
    const Scoped scope(handling.protection, protection);
    const bool isProgram = protection == Protection::Program;
    const Scoped program(handling.programProtects, handling.programProtects || isProgram);
    std::optional<Error> error = errorOf([&] {
        step();
        // What an event of the program left, and no event loop has thrown on since, is still the program's.
        if (isProgram)
            throwDeferred();
    });
    if (error && isProgram)
        forgetDeferredError(handling);
    if (error)
        handling.last = error;
    return error;
}

void guardEvent(const std::function<void()>& step) noexcept {
    ErrorHandling& handling = session().errors;
    try {
        const Scoped protection(handling.protection,
                                handling.programProtects ? Protection::Program : Protection::None);
        guarded(step);
    } catch (...) {
        if (!handling.deferred)
            handling.deferred = std::current_exception();
        if (handling.onDeferred)
            handling.onDeferred();
    }
}

void throwDeferred() {
    if (const std::exception_ptr deferred = std::exchange(session().errors.deferred, nullptr))
        std::rethrow_exception(deferred);
}

} // namespace kelo
