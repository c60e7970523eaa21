#pragma once

#include "sorvin/core/text.h"

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <vector>

struct x509_st;

namespace sorvin {

class TokenModule;
using Bytes = std::vector<unsigned char>;

/// A certificate on a token. `id` pairs it with its private key.
struct TokenCertificate {
    Bytes id;
    std::shared_ptr<x509_st> x509;

    bool hasNonRepudiation() const;
    bool hasKeyEncipherment() const;
};

/// A session with the token in one slot. Callers may hold it past `close`; every use then fails.
class TokenSession {
public:
    /// PKCS#11's type of handles, slots and mechanisms, named here to keep its header from the COM shell.
    using Number = unsigned long;

    TokenSession(std::shared_ptr<const TokenModule> module, Number slot);
    ~TokenSession();
    TokenSession(const TokenSession&) = delete;
    TokenSession& operator=(const TokenSession&) = delete;

    /// Logs the token's ordinary user in. With an empty PIN, a reader that has a PIN pad asks for it there.
    void login(TextView pin);
    /// Succeeds also when nobody is logged in.
    void logout();
    void close() noexcept;

    /// Holders' certificates before those of authorities, each group by `id`. Tokens promise no order of
    /// their own, and callers remember a certificate by its number.
    const std::vector<TokenCertificate>& certificates() const;

    /// Fails when the key is missing, or is hidden because nobody is logged in.
    Number privateKey(const TokenCertificate& certificate) const;
    bool canSignWith(Number mechanism) const;
    Bytes sign(Number key, Number mechanism, std::span<const unsigned char> data) const;

private:
    const TokenModule& token() const;
    void forgetObjects() const noexcept;

    std::shared_ptr<const TokenModule> module;
    Number slot;
    Number handle = 0;
    // Searching a token is slow on most of them, and what a login or a logout leaves alone stays the same.
    mutable std::optional<std::vector<TokenCertificate>> knownCertificates;
    mutable std::map<Bytes, Number> knownKeys;
};

} // namespace sorvin
