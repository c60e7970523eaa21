#pragma once

#include "platform/tables/table.h"

// How a native remote cursor reaches the local database engine's SQL.

namespace kelo::remote::native {

tables::TablePtr select(const QString& statement);
tables::Fields describe(const QString& statement);
qint64 execute(const QString& statement, const Arguments& bound);

} // namespace kelo::remote::native
