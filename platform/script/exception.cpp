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
KELO_BUILT_IN("ERROR", [] { return lastError().number; });
KELO_BUILT_IN("MESSAGE", [](std::optional<int> what) {
    return what == 1 ? lastError().sourceText : lastError().message;
});
KELO_BUILT_IN("LINENO", [] { return lastError().line; });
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
