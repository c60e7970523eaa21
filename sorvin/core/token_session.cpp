/*
 * Finds certificates and private keys on a token and signs with them through one PKCS#11 session.
 * Every call reaches the module through `token()`, which throws once the session is closed.
 * Certificates and key handles are remembered after the first search and forgotten at a login, a
 * logout or `close`. To sign, a caller takes a certificate, gets its key's handle from
 * `privateKey` and passes that to `sign`.
 */
#include "sorvin/core/token_session.h"

#include "sorvin/core/openssl.h"
#include "sorvin/core/secret.h"
#include "sorvin/core/token_module.h"

#include <algorithm>
#include <openssl/x509v3.h>

namespace sorvin {
namespace {

bool hasKeyUsage(X509* certificate, std::uint32_t bit) {
    // Without the extension OpenSSL reports every usage.
    return (X509_get_extension_flags(certificate) & EXFLAG_KUSAGE) && (X509_get_key_usage(certificate) & bit);
}

// The comparison of whole certificates at the end settles equal ids, so the order does not depend
// on how the token lists its objects. Ids compare byte by byte, a prefix first: 01, then 01 00,
// then 02.
bool comesBefore(const TokenCertificate& left, const TokenCertificate& right) {
    const bool leftIsAuthority = X509_check_ca(left.x509.get());
    const bool rightIsAuthority = X509_check_ca(right.x509.get());
    if (leftIsAuthority != rightIsAuthority)
        return rightIsAuthority;
    if (left.id != right.id)
        return left.id < right.id;
    return X509_cmp(left.x509.get(), right.x509.get()) < 0;
}

// Asks for one handle at a time. The loop ends when the token finds no more, which is CKR_OK with
// `found` at 0, or when it reports an error.
std::vector<CK_OBJECT_HANDLE> findObjects(const TokenModule& token, CK_SESSION_HANDLE session,
                                          std::span<CK_ATTRIBUTE> pattern) {
    constexpr auto failure = "Cannot search the token";
    checkToken(token->C_FindObjectsInit(session, pattern.data(), pattern.size()), failure);
    std::vector<CK_OBJECT_HANDLE> objects;
    CK_OBJECT_HANDLE object = 0;
    CK_ULONG found = 0;
    CK_RV result = CKR_OK;
    while ((result = token->C_FindObjects(session, &object, 1, &found)) == CKR_OK && found == 1)
        objects.push_back(object);
    // A session has room for one search at a time, so this one is ended before an error is thrown;
    // the next search could not start otherwise.
    token->C_FindObjectsFinal(session);
    checkToken(result, failure);
    return objects;
}

// Reads in two calls: without a buffer the token tells the length, and with one it fills in the
// value. An attribute that the object does not have gives an empty result.
Bytes readAttribute(const TokenModule& token, CK_SESSION_HANDLE session, CK_OBJECT_HANDLE object,
                    CK_ATTRIBUTE_TYPE type) {
    constexpr auto failure = "Cannot read from the token";
    CK_ATTRIBUTE attribute{type, nullptr, 0};
    const CK_RV result = token->C_GetAttributeValue(session, object, &attribute, 1);
    if (result == CKR_ATTRIBUTE_TYPE_INVALID)
        return {};
    checkToken(result, failure);
    Bytes value(attribute.ulValueLen);
    attribute.pValue = value.data();
    checkToken(token->C_GetAttributeValue(session, object, &attribute, 1), failure);
    // The second call reports the length that it really wrote, which may be less than was
    // announced.
    value.resize(attribute.ulValueLen);
    return value;
}

} // namespace

bool TokenCertificate::hasNonRepudiation() const {
    return hasKeyUsage(x509.get(), KU_NON_REPUDIATION);
}

bool TokenCertificate::hasKeyEncipherment() const {
    return hasKeyUsage(x509.get(), KU_KEY_ENCIPHERMENT);
}

TokenSession::TokenSession(std::shared_ptr<const TokenModule> module, Number slot)
    : module(std::move(module)), slot(slot) {
    // PKCS#11 requires CKF_SERIAL_SESSION; without CKF_RW_SESSION beside it, the session can only
    // read the token's objects.
    checkToken(token()->C_OpenSession(slot, CKF_SERIAL_SESSION, nullptr, nullptr, &handle),
               "Cannot open a token session");
}

TokenSession::~TokenSession() {
    close();
}

void TokenSession::login(TextView pin) {
    constexpr auto failure = "Cannot log in to the token";
    // Done before anything can throw, so a failed login leaves no old list behind either.
    forgetObjects();
    CK_TOKEN_INFO info{};
    checkToken(token()->C_GetTokenInfo(slot, &info), failure);
    // A token that needs no login is left alone, unless the caller gave a PIN to be checked.
    if (pin.empty() && !(info.flags & CKF_LOGIN_REQUIRED))
        return;

    const Secret<std::string> bytes([&] { return toUtf8(pin); });
    // A null PIN tells the module to take it from the reader's own pad. Without a pad, an empty
    // PIN is sent as it is, with length 0.
    const bool usePinPad = pin.empty() && (info.flags & CKF_PROTECTED_AUTHENTICATION_PATH);
    auto* digits =
        usePinPad ? nullptr : reinterpret_cast<CK_UTF8CHAR*>(const_cast<char*>(bytes.get().data()));
    CK_RV result = token()->C_Login(handle, CKU_USER, digits, bytes.get().size());
    if (result == CKR_USER_ALREADY_LOGGED_IN) {
        // The token has not looked at the PIN, and a wrong one must not pass for right.
        logout();
        result = token()->C_Login(handle, CKU_USER, digits, bytes.get().size());
    }
    checkToken(result, failure);
}

void TokenSession::logout() {
    forgetObjects();
    const CK_RV result = token()->C_Logout(handle);
    // PKCS#11 keeps the login for the whole application and not for one session, so the user may
    // have been logged out elsewhere.
    if (result != CKR_USER_NOT_LOGGED_IN)
        checkToken(result, "Cannot log out of the token");
}

void TokenSession::close() noexcept {
    // The session is closed while this object still holds the module, since letting go of the last
    // share may finalise it. A second call finds no module and does nothing more, so the
    // destructor may follow an earlier `close`.
    if (module)
        (*module)->C_CloseSession(handle);
    module.reset();
    forgetObjects();
}

// The reference that is returned holds until the next login, logout or `close`.
const std::vector<TokenCertificate>& TokenSession::certificates() const {
    if (knownCertificates)
        return *knownCertificates;
    CK_OBJECT_CLASS objectClass = CKO_CERTIFICATE;
    CK_ATTRIBUTE pattern[] = {{CKA_CLASS, &objectClass, sizeof objectClass}};
    std::vector<TokenCertificate> found;
    for (const CK_OBJECT_HANDLE object : findObjects(token(), handle, pattern)) {
        // An object that does not parse as a certificate is left out, and the rest are still
        // listed.
        if (auto x509 = openssl::parseCertificate(readAttribute(token(), handle, object, CKA_VALUE)))
            found.push_back({readAttribute(token(), handle, object, CKA_ID), std::move(x509)});
    }
    std::ranges::sort(found, comesBefore);
    return knownCertificates.emplace(std::move(found));
}

TokenSession::Number TokenSession::privateKey(const TokenCertificate& certificate) const {
    if (const auto known = knownKeys.find(certificate.id); known != knownKeys.end())
        return known->second;
    CK_OBJECT_CLASS objectClass = CKO_PRIVATE_KEY;
    Bytes id = certificate.id;
    CK_ATTRIBUTE pattern[] = {{CKA_CLASS, &objectClass, sizeof objectClass},
                              {CKA_ID, id.data(), static_cast<CK_ULONG>(id.size())}};
    const auto keys = findObjects(token(), handle, pattern);
    if (keys.empty())
        throw Error("The token shows no private key for the chosen certificate; is the user logged in?");
    // If several keys have the same id, the first one found is used. A failed search is not
    // remembered, so the next call asks the token again.
    return knownKeys[certificate.id] = keys.front();
}

bool TokenSession::canSignWith(Number mechanism) const {
    CK_MECHANISM_INFO info{};
    return token()->C_GetMechanismInfo(slot, mechanism, &info) == CKR_OK && (info.flags & CKF_SIGN);
}

Bytes TokenSession::sign(Number key, Number mechanism, std::span<const unsigned char> data) const {
    constexpr auto failure = "The token cannot sign";
    // Room for an RSA key of 16384 bits, so no extra call is needed to learn the length. `length`
    // goes in as the room in the buffer and comes back as the size of the signature.
    constexpr std::size_t longestSignature = 2048;
    CK_MECHANISM algorithm{mechanism, nullptr, 0};
    checkToken(token()->C_SignInit(handle, &algorithm, key), failure);
    Bytes signature(longestSignature);
    CK_ULONG length = signature.size();
    checkToken(
        token()->C_Sign(handle, const_cast<CK_BYTE*>(data.data()), data.size(), signature.data(), &length),
        failure);
    signature.resize(length);
    return signature;
}

/// A login or a logout may show or hide objects.
void TokenSession::forgetObjects() const noexcept {
    knownCertificates.reset();
    knownKeys.clear();
}

const TokenModule& TokenSession::token() const {
    if (!module)
        throw Error("The token session is closed");
    return *module;
}

} // namespace sorvin
