#pragma once

#include <QString>

namespace kelo {

/// Copies the rows of a table in one folder into the table of the same name in another; both folders end
/// with a backslash. Mode 0 adds the rows whose match key the target lacks, mode 1 also overwrites those
/// that it has, mode 2 empties the target and adds them all. The match key is the first candidate index
/// that is not the surrogate key; modes 0 and 1 need one. The surrogate key and `rowguid` are never
/// copied. All or nothing: a failure leaves the target as it was.
void CopyTable(const QString& table, const QString& oldFolder, const QString& newFolder, int mode);

} // namespace kelo
