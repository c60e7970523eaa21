#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Checks signatures that the tool minisign has made. Everything here works on bytes alone.

namespace kelo::minisign {

struct PublicKey {
    QByteArray id;
    QByteArray key;

    /// From the contents of a key file; nothing when it is malformed.
    static std::optional<PublicKey> parse(const QByteArray& file);
};

struct Signature {
    bool signsDigest = false; ///< the older form signs the content itself
    QByteArray keyId;
    QByteArray ofContent;
    QByteArray trustedComment;
    QByteArray ofComment; ///< covers `ofContent` too

    /// From the contents of a signature file; nothing when it is malformed.
    static std::optional<Signature> parse(const QByteArray& file);
    /// The "file:" item of the trusted comment; empty when there is none.
    QString fileName() const;
};

enum class Verdict { Genuine, BadKey, BadSignature, OtherKey, Altered, OtherFile };

/// Genuine only when the key has signed both the content and a comment that names `fileName`.
Verdict verify(const QByteArray& content, const QString& fileName, const QByteArray& signatureFile,
               const QByteArray& keyFile);

} // namespace kelo::minisign
