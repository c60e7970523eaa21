// Key methods are the older of OpenSSL 3's two ways to sign elsewhere. The newer, a provider, would need
// several times the code for the same two functions.
#define OPENSSL_SUPPRESS_DEPRECATED

#include "sorvin/core/token_identity.h"

#include "sorvin/core/token_module.h"

#include <algorithm>
#include <openssl/ec.h>
#include <openssl/rsa.h>

namespace sorvin {
namespace {

using openssl::Owned;
using openssl::require;

constexpr auto keyFailure = "Cannot use the certificate's key";

/// The place in a key's extra data that OpenSSL reserves for the application.
constexpr int identityIndex = 0;

/// OpenSSL pads for PSS itself and then asks for the bare RSA operation.
int signRsa(int length, const unsigned char* data, unsigned char* result, RSA* key, int padding) {
    // OpenSSL takes -1 for failure, so another padding ends the operation before the token is
    // asked.
    if (padding != RSA_PKCS1_PADDING && padding != RSA_NO_PADDING)
        return -1;
    auto* identity = static_cast<TokenIdentity*>(RSA_get_ex_data(key, identityIndex));
    // With CKM_RSA_PKCS the token adds the v1.5 padding itself. With CKM_RSA_X_509 it gets a block
    // that is padded already and does the bare operation on it.
    const Bytes signature =
        identity->sign(padding == RSA_PKCS1_PADDING ? CKM_RSA_PKCS : CKM_RSA_X_509, {data, data + length});
    const int size = RSA_size(key);
    if (signature.empty() || std::ssize(signature) > size)
        return -1;
    // OpenSSL expects as many bytes as the modulus has, so a shorter answer gets its leading zeros
    // back. With a 256-byte key and a signature of 255 bytes, one zero is written and the copy
    // starts right behind it.
    std::ranges::copy(signature, std::fill_n(result, size - signature.size(), 0));
    return size;
}

/// The token answers with the numbers r and s, of equal length, one after the other.
ECDSA_SIG* signEc(const unsigned char* digest, int length, const BIGNUM*, const BIGNUM*, EC_KEY* key) {
    auto* identity = static_cast<TokenIdentity*>(EC_KEY_get_ex_data(key, identityIndex));
    const Bytes numbers = identity->sign(CKM_ECDSA, {digest, digest + length});
    ECDSA_SIG* signature = numbers.empty() ? nullptr : ECDSA_SIG_new();
    if (signature) {
        // For P-256 the token answers with 64 bytes, so `half` is 32: r is read from bytes 0 to 31
        // and s from 32 to 63. `ECDSA_SIG_set0` then takes ownership of both numbers.
        const int half = static_cast<int>(numbers.size() / 2);
        ECDSA_SIG_set0(signature, BN_bin2bn(numbers.data(), half, nullptr),
                       BN_bin2bn(numbers.data() + half, half, nullptr));
    }
    return signature;
}

// Copies OpenSSL's software method and replaces the private operation alone, so public operations
// still run in software. The method is static because each key keeps a bare pointer to it.
const RSA_METHOD* rsaOnToken() {
    static const auto method = [] {
        Owned<RSA_METHOD, RSA_meth_free> made(require(RSA_meth_dup(RSA_PKCS1_OpenSSL()), keyFailure));
        RSA_meth_set_priv_enc(made.get(), signRsa);
        return made;
    }();
    return method.get();
}

const EC_KEY_METHOD* ecOnToken() {
    static const auto method = [] {
        Owned<EC_KEY_METHOD, EC_KEY_METHOD_free> made(
            require(EC_KEY_METHOD_new(EC_KEY_OpenSSL()), keyFailure));
        // Setting the methods overwrites all three at once, so OpenSSL's own signing function is
        // read first and put back. It calls `signEc` for r and s and encodes the pair in DER, the
        // form that TLS sends.
        decltype(&ECDSA_sign_ex) signAndEncode = nullptr;
        EC_KEY_METHOD_get_sign(made.get(), &signAndEncode, nullptr, nullptr);
        EC_KEY_METHOD_set_sign(made.get(), signAndEncode, nullptr, signEc);
        return made;
    }();
    return method.get();
}

// Gives `target` a key with the public half only, enough for OpenSSL to match it with the
// certificate. The extra data holds `identity` as a bare pointer, which `signRsa` follows.
// `EVP_PKEY_set1_RSA` takes its own reference, so the local owner may release the key.
void setRsaKey(EVP_PKEY* target, const EVP_PKEY* publicKey, TokenIdentity* identity) {
    const Owned<RSA, RSA_free> key(RSAPublicKey_dup(EVP_PKEY_get0_RSA(publicKey)));
    require(key && RSA_set_method(key.get(), rsaOnToken()) &&
                RSA_set_ex_data(key.get(), identityIndex, identity) && EVP_PKEY_set1_RSA(target, key.get()),
            keyFailure);
}

void setEcKey(EVP_PKEY* target, const EVP_PKEY* publicKey, TokenIdentity* identity) {
    const Owned<EC_KEY, EC_KEY_free> key(EC_KEY_dup(EVP_PKEY_get0_EC_KEY(publicKey)));
    require(key && EC_KEY_set_method(key.get(), ecOnToken()) &&
                EC_KEY_set_ex_data(key.get(), identityIndex, identity) &&
                EVP_PKEY_set1_EC_KEY(target, key.get()),
            keyFailure);
}

// A certificate whose public key cannot be decoded gives false for every type.
bool hasKeyOfType(const TokenCertificate& certificate, int type) {
    const EVP_PKEY* publicKey = X509_get0_pubkey(certificate.x509.get());
    return publicKey && EVP_PKEY_get_base_id(publicKey) == type;
}

} // namespace

// The members are set in the order of their declaration: the handle is looked up through the
// session and certificate already stored, and a missing private key throws here. The OpenSSL key
// then receives `this`, so the object must stay at its address.
TokenIdentity::TokenIdentity(std::shared_ptr<const TokenSession> tokenSession, TokenCertificate chosen)
    : session(std::move(tokenSession)), certificate(std::move(chosen)),
      keyHandle(session->privateKey(certificate)), signingKey(require(EVP_PKEY_new(), keyFailure)) {
    if (hasKeyOfType(certificate, EVP_PKEY_RSA))
        setRsaKey(key(), X509_get0_pubkey(x509()), this);
    else if (hasKeyOfType(certificate, EVP_PKEY_EC))
        setEcKey(key(), X509_get0_pubkey(x509()), this);
    else
        throw Error("The chosen certificate has neither an RSA nor an EC key");
}

// An EC key gives false without a question to the token, since the padding concerns RSA alone.
bool TokenIdentity::needsPkcs1Padding(const TokenSession& session, const TokenCertificate& certificate) {
    return hasKeyOfType(certificate, EVP_PKEY_RSA) && !session.canSignWith(CKM_RSA_X_509);
}

Bytes TokenIdentity::sign(TokenSession::Number mechanism, std::span<const unsigned char> data) noexcept {
    try {
        return session->sign(keyHandle, mechanism, data);
    } catch (...) {
        signingFailure = std::current_exception();
        return {};
    }
}

} // namespace sorvin
