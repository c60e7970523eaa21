#pragma once

#include <QString>

namespace kelo {

/// A comma-separated list of fields with each item's leading alias removed: "a.x, b.y,z" gives "x,y,z".
QString removealias(const QString& list);

} // namespace kelo
