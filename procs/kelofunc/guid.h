#pragma once

#include <QString>

namespace kelo {

/// A new GUID as 32 upper-case hexadecimal digits: its 16 bytes as the structure lays them out in memory,
/// so the first three groups of the written form come out byte-reversed.
QString GetGUID();

} // namespace kelo
