#include "sorvin/core/system.h"

// Before OpenSSL, which takes back the names that these define as macros.
#include <windows.h>

#include <wincrypt.h>

#include "sorvin/core/openssl.h"

namespace sorvin::system {

Library::Library(const Text& path) : handle(LoadLibraryW(reinterpret_cast<const wchar_t*>(path.c_str()))) {
    if (!handle) {
        const DWORD code = GetLastError();
        throw Error("Cannot load " + toUtf8(path) + ": system error " + std::to_string(code));
    }
}

Library::~Library() {
    FreeLibrary(static_cast<HMODULE>(handle));
}

void* Library::find(const char* name) const {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle), name));
}

std::optional<char16_t> ansiCharacter(char byte) {
    wchar_t character = 0;
    if (MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, &byte, 1, &character, 1) != 1)
        return std::nullopt;
    return character;
}

void addTrustedRoots(X509_STORE* store) {
    HCERTSTORE roots = CertOpenSystemStoreW(0, L"ROOT");
    if (!roots)
        throw Error("Cannot read the system's trusted roots");
    for (PCCERT_CONTEXT root = nullptr; (root = CertEnumCertificatesInStore(roots, root));) {
        if (const auto certificate = openssl::parseCertificate({root->pbCertEncoded, root->cbCertEncoded}))
            X509_STORE_add_cert(store, certificate.get());
    }
    CertCloseStore(roots, 0);
}

} // namespace sorvin::system
