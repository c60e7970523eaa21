#include "platform/host/minisign.h"

#include <QCryptographicHash>
#include <QList>

#include <openssl/evp.h>

#include <memory>

namespace kelo::minisign {
namespace {

constexpr qsizetype algorithmSize = 2;
constexpr qsizetype idSize = 8;
constexpr qsizetype keySize = 32;
constexpr qsizetype signatureSize = 64;
constexpr QByteArrayView untrustedPrefix = "untrusted comment: ";
constexpr QByteArrayView trustedPrefix = "trusted comment: ";

/// The lines after the untrusted comment; none unless there are just `count` of them.
QByteArrayList linesOf(const QByteArray& file, qsizetype count) {
    const QByteArrayList lines = file.trimmed().replace("\r\n", "\n").split('\n');
    return lines.size() == count + 1 && file.startsWith(untrustedPrefix) ? lines.sliced(1) : QByteArrayList();
}

/// Empty unless the line is the Base64 of just `size` bytes.
QByteArray decoded(const QByteArray& line, qsizetype size) {
    const auto bytes = QByteArray::fromBase64Encoding(line, QByteArray::AbortOnBase64DecodingErrors);
    return bytes && bytes.decoded.size() == size ? bytes.decoded : QByteArray();
}

const unsigned char* bytesOf(const QByteArray& array) {
    return reinterpret_cast<const unsigned char*>(array.constData());
}

bool hasSigned(const PublicKey& signer, const QByteArray& message, const QByteArray& signature) {
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, bytesOf(signer.key), keySize), EVP_PKEY_free);
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    return key && context && EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
           EVP_DigestVerify(context.get(), bytesOf(signature), signatureSize, bytesOf(message),
                            message.size()) == 1;
}

} // namespace

std::optional<PublicKey> PublicKey::parse(const QByteArray& file) {
    const QByteArray bytes = decoded(linesOf(file, 1).value(0), algorithmSize + idSize + keySize);
    if (!bytes.startsWith("Ed"))
        return std::nullopt;
    return PublicKey{bytes.sliced(algorithmSize, idSize), bytes.last(keySize)};
}

std::optional<Signature> Signature::parse(const QByteArray& file) {
    const QByteArrayList lines = linesOf(file, 3);
    const QByteArray bytes = decoded(lines.value(0), algorithmSize + idSize + signatureSize);
    const QByteArray ofComment = decoded(lines.value(2), signatureSize);
    const bool signsDigest = bytes.startsWith("ED");
    if ((!signsDigest && !bytes.startsWith("Ed")) || ofComment.isEmpty() ||
        !lines[1].startsWith(trustedPrefix))
        return std::nullopt;
    return Signature{signsDigest, bytes.sliced(algorithmSize, idSize), bytes.last(signatureSize),
                     lines[1].sliced(trustedPrefix.size()), ofComment};
}

QString Signature::fileName() const {
    constexpr QByteArrayView label = "file:";
    for (const QByteArray& item : trustedComment.split('\t')) {
        if (item.startsWith(label))
            return QString::fromUtf8(item.sliced(label.size()));
    }
    return {};
}

Verdict verify(const QByteArray& content, const QString& fileName, const QByteArray& signatureFile,
               const QByteArray& keyFile) {
    const std::optional<PublicKey> key = PublicKey::parse(keyFile);
    if (!key)
        return Verdict::BadKey;
    const std::optional<Signature> signature = Signature::parse(signatureFile);
    if (!signature)
        return Verdict::BadSignature;
    if (signature->keyId != key->id)
        return Verdict::OtherKey;
    const QByteArray message =
        signature->signsDigest ? QCryptographicHash::hash(content, QCryptographicHash::Blake2b_512) : content;
    if (!hasSigned(*key, message, signature->ofContent) ||
        !hasSigned(*key, signature->ofContent + signature->trustedComment, signature->ofComment))
        return Verdict::Altered;
    return !fileName.isEmpty() && signature->fileName() == fileName ? Verdict::Genuine : Verdict::OtherFile;
}

} // namespace kelo::minisign
