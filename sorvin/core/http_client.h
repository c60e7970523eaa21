#pragma once

#include "sorvin/core/certificate_validator.h"
#include "sorvin/core/endpoint.h"
#include "sorvin/core/patience.h"
#include "sorvin/core/response_text.h"

#include <vector>

namespace sorvin {

struct ClientCredentials;

/// Sends each request over a connection of its own: no proxy, no redirection, no resumed TLS session.
class HTTPClient {
public:
    explicit HTTPClient(Patience patience) : patience(std::move(patience)) {}

    /// Sends the lines of `head` just as they are, then the body. Hands the whole body of the response to
    /// `response`, whatever its status; when it fails, part of it may have been handed over.
    void post(const ServiceAddress& address, const std::vector<std::string>& head, std::string_view body,
              const ClientCredentials& credentials, ResponseText& response);

private:
    Patience patience;
    CertificateValidator validator;
};

} // namespace sorvin
