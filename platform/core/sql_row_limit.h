#pragma once

#include <QString>

namespace kelo {

/// The statement with each "TOP n" of a SELECT, in the statement and in its sub-selects, written as the
/// "LIMIT n" that PostgreSQL understands at the end of that SELECT. A SELECT that is one arm of a UNION,
/// INTERSECT or EXCEPT is put in parentheses, so that its limit stays its own. Literals are not looked
/// into; a TOP that is not followed by a whole number ("TOP 10 PERCENT", "TOP ?n") stays as it is.
QString topAsLimit(QStringView statement);

} // namespace kelo
