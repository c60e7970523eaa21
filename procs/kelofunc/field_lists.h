#pragma once

#include <QString>

namespace kelo {

/// Each field of the list as prefix + alias + "." + field, joined again by the delimiter. The alias is
/// written in upper case, as a work area reports it. Runs of delimiters count as one.
QString qualifiedFieldList(const QString& fieldList, const QString& prefix, const QString& alias,
                           const QString& delimiter);

} // namespace kelo
