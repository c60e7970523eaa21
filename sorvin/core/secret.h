#pragma once

#include <openssl/crypto.h>
#include <utility>

namespace sorvin {

/// A string whose characters are wiped from memory when it is replaced or goes.
template <class String>
class Secret {
public:
    Secret() = default;
    /// Takes what `make` returns without a copy or a move, either of which would leave a short text behind.
    explicit Secret(const auto& make) : value(make()) {}
    ~Secret() { wipe(); }
    Secret(const Secret&) = delete;
    Secret& operator=(const Secret&) = delete;

    const String& get() const { return value; }

    void set(const auto& text) {
        wipe();
        value = text;
    }

private:
    void wipe() { OPENSSL_cleanse(value.data(), value.size() * sizeof(typename String::value_type)); }

    String value;
};

} // namespace sorvin
