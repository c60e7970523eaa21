#pragma once

#include <QString>

namespace kelo {

/// Makes each setting of the file a variable that holds its value as text; a missing variable is made
/// public. Lines beginning with "*", lines without "=" and names that are no identifier set nothing.
void readini(const QString& file);

} // namespace kelo
