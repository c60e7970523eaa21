#pragma once

#include <QString>

namespace kelo {

/// The SQL text with the shop's table names in KAFIRO working as a shop; otherwise unchanged.
QString TIPKASETR(const QString& csqlupit);

} // namespace kelo
