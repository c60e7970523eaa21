// Signature and public key files of upgrades: their lines, the base64 and the lengths, and the check.
// The input is both: the signature file, then a line "--", then the key file.

#include "fuzz/support/fuzz_support.h"

#include "platform/host/minisign.h"

using namespace kelo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const qsizetype cut = bytes.indexOf("\n--\n");
    const QByteArray signature = cut < 0 ? bytes : bytes.left(cut + 1);
    const QByteArray key = cut < 0 ? bytes : bytes.mid(cut + 4);
    (void)minisign::Signature::parse(signature);
    (void)minisign::PublicKey::parse(key);
    (void)minisign::verify("nadogradnja", "upgrade.prg", signature, key);
    return 0;
}
