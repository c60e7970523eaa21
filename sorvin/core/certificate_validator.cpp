/*
 * Prepares a TLS context to verify the server's chain and host, keeping the loaded root store for
 * later contexts.
 */
#include "sorvin/core/certificate_validator.h"

#include "sorvin/core/openssl.h"
#include "sorvin/core/system.h"

#include <openssl/x509v3.h>

namespace sorvin {

void CertificateValidator::guard(SSL_CTX* context, const std::string& host) {
    constexpr auto failure = "Cannot prepare the check of the server's certificate";
    if (!roots) {
        // Kept in roots only once filled, so a failed load is tried again next time.
        openssl::Owned<X509_STORE, X509_STORE_free> store(openssl::require(X509_STORE_new(), failure));
        system::addTrustedRoots(store.get());
        roots = std::move(store);
    }
    SSL_CTX_set1_cert_store(context, roots.get());
    SSL_CTX_set_verify(context, SSL_VERIFY_PEER, nullptr);

    X509_VERIFY_PARAM* expected = SSL_CTX_get0_param(context);
    X509_VERIFY_PARAM_set_hostflags(expected, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
    // The first call returns 0 for anything but an IP address, and the text is then set as a name.
    openssl::require(X509_VERIFY_PARAM_set1_ip_asc(expected, host.c_str()) ||
                         X509_VERIFY_PARAM_set1_host(expected, host.data(), host.size()),
                     failure);
}

} // namespace sorvin
