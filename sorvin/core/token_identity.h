#pragma once

#include "sorvin/core/openssl.h"
#include "sorvin/core/token_session.h"

#include <exception>

namespace sorvin {

/// A certificate, with an OpenSSL key whose signatures are made on the token.
/// It must outlive the handshake in which the key is used.
class TokenIdentity {
public:
    TokenIdentity(std::shared_ptr<const TokenSession> session, TokenCertificate certificate);
    TokenIdentity(const TokenIdentity&) = delete;
    TokenIdentity& operator=(const TokenIdentity&) = delete;

    /// True for an RSA key on a token that signs only in the padding of PKCS#1 v1.5, which TLS 1.3 forbids.
    static bool needsPkcs1Padding(const TokenSession& session, const TokenCertificate& certificate);

    X509* x509() const { return certificate.x509.get(); }
    EVP_PKEY* key() const { return signingKey.get(); }

    /// For the key's methods. No exception may pass through OpenSSL, so a failure gives an empty signature
    /// and waits in `failure`.
    Bytes sign(TokenSession::Number mechanism, std::span<const unsigned char> data) noexcept;
    std::exception_ptr failure() const { return signingFailure; }

private:
    std::shared_ptr<const TokenSession> session;
    TokenCertificate certificate;
    TokenSession::Number keyHandle;
    openssl::Key signingKey;
    std::exception_ptr signingFailure;
};

} // namespace sorvin
