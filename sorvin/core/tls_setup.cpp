/*
 * Builds the TLS context of one connection and answers its server's request for a client
 * certificate. The constructor sets the protocol limits, hands the context to the validator and
 * registers a callback, which OpenSSL runs during the handshake. The callback keeps the identity,
 * or the exception that prevented it, in the object, where `throwCertificateFailure` looks once
 * the connection has failed.
 */
#include "sorvin/core/tls_setup.h"

namespace sorvin {
namespace {

constexpr auto setupFailure = "Cannot set up TLS";

void chooseProtocol(SSL_CTX* context) {
    // A new context already carries the system's policy, which may ask for more.
    if (SSL_CTX_get_min_proto_version(context) < TLS1_VERSION)
        SSL_CTX_set_min_proto_version(context, TLS1_VERSION);
    SSL_CTX_set_session_cache_mode(context, SSL_SESS_CACHE_OFF);
    // Secure renegotiation is used where the server knows it, and is not demanded.
    SSL_CTX_set_options(context, SSL_OP_NO_TICKET | SSL_OP_LEGACY_SERVER_CONNECT);
    // TLS 1.3 has no renegotiation: a server may ask for a certificate after the handshake only if
    // the client announced this at its start.
    SSL_CTX_set_post_handshake_auth(context, 1);
}

// TLS 1.3 demands PSS for RSA signatures in the handshake, so the version stops at 1.2 and the
// list offers PKCS#1 v1.5 signatures alone.
void keepToPkcs1Padding(SSL_CTX* context) {
    openssl::require(
        SSL_CTX_set_max_proto_version(context, TLS1_2_VERSION) &&
            SSL_CTX_set1_client_sigalgs_list(context, "RSA+SHA256:RSA+SHA384:RSA+SHA512:RSA+SHA1"),
        setupFailure);
}

} // namespace

TlsSetup::TlsSetup(CertificateValidator& validator, const std::string& host, ClientCredentials client)
    : credentials(std::move(client)),
      settings(openssl::require(SSL_CTX_new(TLS_client_method()), setupFailure)) {
    chooseProtocol(context());
    if (credentials.pkcs1PaddingOnly)
        keepToPkcs1Padding(context());
    validator.guard(context(), host);
    // Otherwise OpenSSL would fill up the client's chain from the trust store of the context.
    SSL_CTX_set_mode(context(), SSL_MODE_NO_AUTO_CHAIN);
    SSL_CTX_set_cert_cb(
        context(),
        [](SSL* connection, void* self) {
            return static_cast<TlsSetup*>(self)->offerCertificate(connection);
        },
        this);
}

// Returns normally when no certificate is to blame, so the caller must still report its own error.
void TlsSetup::throwCertificateFailure(const SSL* connection) const {
    if (const long verdict = SSL_get_verify_result(connection); verdict != X509_V_OK)
        throw Error(std::string("The server's certificate is refused: ") +
                    X509_verify_cert_error_string(verdict));
    if (offerFailure)
        std::rethrow_exception(offerFailure);
    if (offered && offered->failure())
        std::rethrow_exception(offered->failure());
}

int TlsSetup::offerCertificate(SSL* connection) noexcept {
    try {
        // The connection must drop an earlier key first: that key points to the identity that the
        // next line destroys.
        SSL_certs_clear(connection);
        offered = credentials.identity();
        if (offered)
            openssl::require(SSL_use_cert_and_key(connection, offered->x509(), offered->key(), nullptr, 1),
                             "Cannot offer the chosen certificate");
        return 1;
    } catch (...) {
        offerFailure = std::current_exception();
        return 0;
    }
}

} // namespace sorvin
