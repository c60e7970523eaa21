#pragma once

#include <memory>
#include <string>

struct ssl_ctx_st;
struct x509_store_st;

namespace sorvin {

/// Judges servers' certificates by the system's trusted roots, which it reads once, when it is first used.
class CertificateValidator {
public:
    /// Makes every handshake of the context fail unless the server's chain ends in a trusted root, every
    /// certificate in it is in force, and the first one is for `host` (a name or an IP address, not empty).
    void guard(ssl_ctx_st* context, const std::string& host);

private:
    std::shared_ptr<x509_store_st> roots;
};

} // namespace sorvin
