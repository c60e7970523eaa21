#include "platform/expr/session.h"

namespace kelo {

Session::Session() : outer_(std::exchange(current_, this)) {}

Session::~Session() {
    // What ends now may still run a script's Destroy, which must not reach a handler that is half gone.
    errors.handler = {};
    errors.onDeferred = {};
    variables.releasePublics();
    registry = {};
    while (!services_.empty()) {
        const std::shared_ptr<void> last = std::move(services_.back().second);
        services_.pop_back();
    }
    variables.releasePublics();
    current_ = outer_;
}

void* Session::findService(std::type_index type) const {
    for (const auto& [kind, service] : services_) {
        if (kind == type)
            return service.get();
    }
    return nullptr;
}

Session::Nesting::Nesting() {
    constexpr int deepest = 1200;
    if (current_->nesting_ >= deepest)
        throw Error(errors::nestingTooDeep, "Program je preduboko ugniježđen.");
    ++current_->nesting_;
}

} // namespace kelo
