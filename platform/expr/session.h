#pragma once

#include "platform/core/settings.h"
#include "platform/expr/error_handling.h"
#include "platform/expr/registry.h"
#include "platform/expr/variables.h"

#include <typeindex>

namespace kelo {

class FieldSource;

/// All the mutable state of a running program. `main` makes one, and so does each test.
/// The newest living session is the current one.
class Session {
public:
    Session();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    static bool exists() { return current_ != nullptr; }

    Settings settings;
    Variables variables;
    Registry registry;
    ErrorHandling errors;
    /// Where expressions find the fields of open cursors; set by the work areas.
    FieldSource* fields = nullptr;

    /// The state that a higher layer keeps in the session (work areas, connections, the main window).
    /// It is made on first use. When the session ends, the variables go first, then these, newest first.
    template <typename T>
    T& service() {
        if (void* found = findService(typeid(T)))
            return *static_cast<T*>(found);
        auto made = std::make_shared<T>();
        services_.emplace_back(typeid(T), made);
        return *made;
    }

    /// Counts one level of any recursion that program text drives, and is error 1202 before the stack ends.
    class [[nodiscard]] Nesting {
    public:
        Nesting();
        ~Nesting() { --current_->nesting_; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;
    };

private:
    friend Session& session();
    void* findService(std::type_index type) const;

    static inline Session* current_ = nullptr;
    Session* outer_;
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> services_;
    int nesting_ = 0;
};

inline Session& session() {
    return *Session::current_;
}

inline Settings& settings() {
    return session().settings;
}

inline Variables& variables() {
    return session().variables;
}

} // namespace kelo
