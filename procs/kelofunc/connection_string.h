#pragma once

#include <QString>

namespace kelo {

/// The value of one item of a connection string, "" when it has none. Item names are compared in lower
/// case by the framework's prefix rule, so an item whose name is a leading part of `name` matches too; of
/// several matching items the last one counts. A value cannot hold "=".
QString GetConnStringParam(const QString& connectionString, const QString& name);

} // namespace kelo
