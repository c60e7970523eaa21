#pragma once

#include <type_traits>
#include <utility>

namespace kelo {

/// Gives a variable a value until the end of the scope: `Scoped visible(settings.hideDeleted, false);`
template <typename T>
class [[nodiscard]] Scoped {
public:
    Scoped(T& variable, std::type_identity_t<T> value)
        : variable_(variable), earlier_(std::exchange(variable, std::move(value))) {}
    ~Scoped() { variable_ = std::move(earlier_); }
    Scoped(const Scoped&) = delete;
    Scoped& operator=(const Scoped&) = delete;

private:
    T& variable_;
    T earlier_;
};

} // namespace kelo
