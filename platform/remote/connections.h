#pragma once

#include "platform/remote/connection.h"

#include <map>

// The open connections of a session, by the handle that scripts know them by.

namespace kelo::errors {
constexpr int badConnectionHandle = 1466;
} // namespace kelo::errors

namespace kelo::remote {

class Connections {
public:
    /// The session's connections.
    static Connections& current();

    /// Returns the new handle, a whole number from 1.
    int add(std::shared_ptr<Server> server);
    /// Error 1466 for a handle that names no open connection.
    Server& get(const Value& handle) const;
    /// False when there was no such connection.
    bool remove(int handle);

private:
    std::map<int, std::shared_ptr<Server>> servers_;
    int lastHandle_ = 0;
};

} // namespace kelo::remote
