#include "platform/script/exception.h"

#include "platform/expr/registration.h"
#include "platform/expr/session.h"
#include "platform/script/script.h"

namespace kelo::script {
namespace {

Error lastError() {
    return session().errors.last.value_or(Error(0, {}));
}

/// The routine that failed while an error is being handled, and otherwise the running one.
QString programName() {
    return recovering() || !variables().frame() ? lastError().routine : variables().frame()->routine();
}

KELO_CLASS(Exception);
/// The number of the last run-time error.
KELO_BUILT_IN("ERROR", [] { return lastError().number; });
/// The message of the last run-time error, or with 1 the source text of its statement.
KELO_BUILT_IN("MESSAGE", [](std::optional<int> what) {
    return what == 1 ? lastError().sourceText : lastError().message;
});
/// The line of the last run-time error.
KELO_BUILT_IN("LINENO", [] { return lastError().line; });
/// The name of the running procedure, or in an error handler that of the routine where the error arose.
KELO_BUILT_IN("PROGRAM", programName);

} // namespace

std::shared_ptr<Exception> Exception::of(const Error& error) {
    auto exception = create<Exception>();
    exception->number_ = error.number;
    exception->message_ = error.message;
    exception->routine_ = error.routine;
    exception->line_ = error.line;
    exception->sourceText_ = error.sourceText;
    return exception;
}

Error Exception::toError() const {
    Error error(number_, message_);
    error.routine = routine_;
    error.line = line_;
    error.sourceText = sourceText_;
    return error;
}

} // namespace kelo::script
