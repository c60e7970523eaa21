#pragma once

#include "sorvin/core/certificate_validator.h"
#include "sorvin/core/token_identity.h"

#include <functional>

namespace sorvin {

/// How the client proves who it is.
struct ClientCredentials {
    /// Called each time the server asks for a certificate. Null offers none; an exception ends the request.
    std::function<std::unique_ptr<TokenIdentity>()> identity;
    /// Keeps the handshake to what such a key can sign; see TokenIdentity::needsPkcs1Padding.
    bool pkcs1PaddingOnly = false;
};

/// The TLS settings of one connection, and the answers to its server's requests for a certificate.
class TlsSetup {
public:
    TlsSetup(CertificateValidator& validator, const std::string& host, ClientCredentials credentials);
    TlsSetup(const TlsSetup&) = delete;
    TlsSetup& operator=(const TlsSetup&) = delete;

    SSL_CTX* context() const { return settings.get(); }

    /// After a failure on the connection: throws the cause if it lies with either side's certificate.
    void throwCertificateFailure(const SSL* connection) const;

private:
    int offerCertificate(SSL* connection) noexcept;

    ClientCredentials credentials;
    std::unique_ptr<TokenIdentity> offered;
    std::exception_ptr offerFailure;
    openssl::Context settings;
};

} // namespace sorvin
