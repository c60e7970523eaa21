#pragma once

#include <cstdint>
#include <string>

namespace sorvin {

/// The service's address as the caller gave it, in UTF-8.
struct ServiceAddress {
    std::string protocol;
    std::string host;
    std::string port;
    std::string path;

    std::string url() const { return protocol + "://" + host + ":" + port + path; }
};

/// Where a connection goes.
struct Endpoint {
    bool secure = true;
    std::string host;
    std::uint16_t port = 0;
};

/// An empty port is the protocol's usual one. Fails on an address that leads nowhere, and on one that would
/// add lines of its own to the request's head.
Endpoint endpointOf(const ServiceAddress& address);

} // namespace sorvin
