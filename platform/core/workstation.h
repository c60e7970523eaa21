#pragma once

#include <QString>

namespace kelo {

/// The machine's name, " # " and the network user's name.
QString workstationIdentity();

/// "_" and nine letters or digits, for a temporary alias or file.
QString uniqueName();

} // namespace kelo
