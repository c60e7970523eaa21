#pragma once

#include <chrono>
#include <functional>

namespace sorvin {

/// How a request waits for the server.
struct Patience {
    /// The longest that the server may stall at any one step.
    std::chrono::milliseconds limit = std::chrono::minutes(2);
    /// Called on the caller's thread every few milliseconds, to keep the caller's windows alive.
    std::function<void()> whileWaiting = [] {};
};

} // namespace sorvin
