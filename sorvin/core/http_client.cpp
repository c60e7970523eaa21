#include "sorvin/core/http_client.h"

#include "sorvin/core/connection.h"
#include "sorvin/core/response_reader.h"
#include "sorvin/core/tls_setup.h"

#include <optional>

namespace sorvin {
namespace {

void send(Connection& connection, const std::vector<std::string>& head, std::string_view body) {
    std::string lines;
    for (const std::string& line : head)
        lines += line + "\r\n";
    // A server that stops listening has usually said why, so the failure is left for the reading to find.
    if (connection.write(lines + "\r\n"))
        connection.write(body);
}

void receive(Connection& connection, ResponseText& response) {
    ResponseReader reader(response);
    std::vector<char> buffer(64 * 1024);
    while (!reader.isComplete()) {
        const std::size_t received = connection.read(buffer);
        if (received == 0)
            break;
        reader.feed({buffer.data(), received});
    }
    reader.finish();
}

} // namespace

void HTTPClient::post(const ServiceAddress& address, const std::vector<std::string>& head,
                      std::string_view body, const ClientCredentials& credentials, ResponseText& response) {
    const Endpoint endpoint = endpointOf(address);
    try {
        std::optional<TlsSetup> tls;
        if (endpoint.secure)
            tls.emplace(validator, endpoint.host, credentials);
        Connection connection(endpoint, tls ? &*tls : nullptr, patience);
        send(connection, head, body);
        receive(connection, response);
    } catch (const OverflowError&) {
        throw;
    } catch (const std::runtime_error& failure) {
        throw Error(failure.what() + (" (" + address.url() + ")"));
    }
}

} // namespace sorvin
