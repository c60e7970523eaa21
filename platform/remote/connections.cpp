/*
 * Keeps servers in a map under handles that count up from 1, and finds them again from a script's
 * handle value.
 */
#include "platform/remote/connections.h"

#include "platform/expr/session.h"

namespace kelo::remote {

Connections& Connections::current() {
    return session().service<Connections>();
}

int Connections::add(std::shared_ptr<Server> server) {
    // The counter only grows, so the handle of a removed connection is not reused.
    servers_.emplace(++lastHandle_, std::move(server));
    return lastHandle_;
}

Server& Connections::get(const Value& handle) const {
    const auto found =
        handle.isNumber() && handle.number().isWhole() ? servers_.find(handle.toInt()) : servers_.end();
    if (found == servers_.end())
        throw Error(errors::badConnectionHandle, "Ručka veze nije ispravna.");
    return *found->second;
}

bool Connections::remove(int handle) {
    return servers_.erase(handle) > 0;
}

} // namespace kelo::remote
