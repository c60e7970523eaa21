/*
 * Turns the caller's textual address into a checked Endpoint, throwing Error for a part it cannot
 * use.
 */
#include "sorvin/core/endpoint.h"

#include "sorvin/core/error.h"

#include <algorithm>
#include <charconv>

namespace sorvin {
namespace {

bool isSecure(std::string protocol) {
    std::ranges::transform(protocol, protocol.begin(),
                           [](unsigned char letter) { return std::tolower(letter); });
    if (protocol != "https" && protocol != "http")
        throw Error("The service's protocol must be https or http");
    return protocol == "https";
}

std::string bareHost(std::string host) {
    // "[::1]" becomes "::1", while "[]" becomes empty and is refused below.
    if (host.starts_with('[') && host.ends_with(']'))
        host = host.substr(1, host.size() - 2);
    if (host.empty())
        throw Error("The service's host is empty");
    return host;
}

std::uint16_t portNumber(std::string_view port) {
    std::uint16_t number = 0;
    const char* end = port.data() + port.size();
    // "80x" stops before the end. "65536" is read to the end but overflows, which leaves number at
    // 0, so the second test refuses it.
    if (std::from_chars(port.data(), end, number).ptr != end || number == 0)
        throw Error("The service's port must be a number from 1 to 65535");
    return number;
}

} // namespace

Endpoint endpointOf(const ServiceAddress& address) {
    using namespace std::string_view_literals;
    // The sv suffix keeps the null in the set; a plain literal would end before it.
    if (address.url().find_first_of("\r\n\0"sv) != std::string::npos)
        throw Error("The service's address contains a line break or a null character");
    const bool secure = isSecure(address.protocol);
    const std::uint16_t usualPort = secure ? 443 : 80;
    return {secure, bareHost(address.host), address.port.empty() ? usualPort : portNumber(address.port)};
}

} // namespace sorvin
