#pragma once

#include "platform/remote/connection.h"

// How the key of a row that was just inserted comes back from each kind of server. On SQL Server the insert's
// own batch stores the identity value under the insert's GUID in the shared work table `##tmprecordid`; on
// PostgreSQL the key is the value that the inserting connection itself took from the table's sequence
// `sq_<table>_<key>`. Both hold when many workstations insert into one table at once.

namespace kelo::remote {

/// The lines that follow the insert command on SQL Server, each ended by a line break.
QString sqlServerKeyLines(const QString& guid);

/// The key that the insert with this GUID produced on SQL Server, read and removed from `##tmprecordid`;
/// 0 when it cannot be read.
Value sqlServerNewKey(Server& server, const QString& guid);

/// The current value of `sq_<table>_<key>` for this connection; 0 when it cannot be read.
Value postgresNewKey(Server& server, const QString& table, const QString& keyField);

} // namespace kelo::remote
