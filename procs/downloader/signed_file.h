#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Code that arrives over plain HTTP is run, or left in place to be loaded, only when its publisher signed it:
// the signature of an address is that address plus ".minisig", made by minisign with the publisher's key.

namespace kelo {

/// The publisher's key, which a program trusts: `<program stem>.pub` in the program's own folder, never the
/// current folder or a configuration file.
QString trustedKeyFile(const QString& programFile);

/// Nothing when the key has signed exactly these bytes, and a trusted comment that names the file of the
/// address; otherwise why not, for the user, in Croatian: "GREŠKA provjere potpisa a.txt: datoteka nije
/// potpisana. Datoteka je obrisana", since the caller deletes it. The signature is fetched from the server.
std::optional<QString> refusalOf(const QString& address, const QByteArray& content, const QString& keyFile);

} // namespace kelo
