#pragma once

#include "sorvin/core/error.h"

#include <memory>
#include <openssl/ssl.h>
#include <span>
#include <string>

/// Ownership and errors of OpenSSL's objects.
namespace sorvin::openssl {

template <auto release>
struct Releaser {
    void operator()(auto* object) const { release(object); }
};

template <class Object, auto release>
using Owned = std::unique_ptr<Object, Releaser<release>>;

using Certificate = Owned<X509, X509_free>;
using Key = Owned<EVP_PKEY, EVP_PKEY_free>;
using Context = Owned<SSL_CTX, SSL_CTX_free>;

/// Fails with `what` and OpenSSL's own reason.
[[noreturn]] void fail(const char* what);

/// Passes on the result of a call that answers null or 0 when it fails.
template <class Result>
Result require(Result result, const char* what) {
    if (!result)
        fail(what);
    return result;
}

/// Null when the bytes are no DER certificate.
Certificate parseCertificate(std::span<const unsigned char> der);

} // namespace sorvin::openssl
