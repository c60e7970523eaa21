#include "sorvin/core/openssl.h"

#include <openssl/err.h>

namespace sorvin::openssl {

void fail(const char* what) {
    const char* reason = ERR_reason_error_string(ERR_peek_last_error());
    ERR_clear_error();
    throw Error(reason ? std::string(what) + ": " + reason : what);
}

Certificate parseCertificate(std::span<const unsigned char> der) {
    const unsigned char* next = der.data();
    Certificate certificate(d2i_X509(nullptr, &next, static_cast<long>(der.size())));
    if (!certificate)
        ERR_clear_error();
    return certificate;
}

} // namespace sorvin::openssl
