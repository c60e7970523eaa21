#pragma once

#include <QString>

namespace kelo {

/// The words that the expressions of a report use, each followed by ";"; a table-qualified field gives
/// the table and the field. A name without an extension gets the report files' one, and then a copy of that
/// name in the sub-folder PRIVATE of the report's folder goes first. A missing report gives "", after a
/// wait message that names it.
QString getreportfilds(const QString& reportFile);

} // namespace kelo
