#pragma once

#include <QString>

// Packing a folder tree into an archive and back, with a wait message meanwhile. Each returns a result code
// of `ArchiveResult`.

namespace kelo {

/// The mask is "*.*" when it is not a text. An earlier archive stays until the new one is complete.
int vorarc(const QString& folder, const QString& archive, const std::optional<QString>& mask);
/// The mask is "*" when it is not a text. The archive stays.
int vorunarc(const QString& archive, const QString& folder, const std::optional<QString>& mask);

} // namespace kelo
