#pragma once

#include "platform/core/value.h"

namespace kelo {

/// Each field of the list as prefix + alias + "." + field, joined again by the delimiter. The alias is
/// written in upper case, as a work area reports it. Runs of delimiters count as one.
QString qualifiedFieldList(const QString& fieldList, const QString& prefix, const QString& alias,
                           const QString& delimiter);

/// The same for the fields of a work area: the alias defaults to the selected one, the prefix to "", the
/// delimiter to ",". The selected work area stays what it was.
QString ValueTOstr(const QString& fieldList, const Value& prefix, const Value& alias, const Value& delimiter);

} // namespace kelo
