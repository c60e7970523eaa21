#pragma once

#include <QString>
#include <QStringList>

// What this layer reads in a statement's text before it goes to a server. The text is read in the words of
// platform/core/sql_tokens.h, so nothing inside a quoted literal is ever taken for a parameter or a keyword.

namespace kelo::remote {

/// A statement whose `?name` and `?object.property` parameters have become bare `?` markers.
struct MarkedStatement {
    QString text;
    /// One per marker, in order; empty for a marker that was bare `?` already.
    QStringList parameters;
};

MarkedStatement markParameters(QStringView statement);

/// The PostgreSQL form of the row limits: every `SELECT [DISTINCT|ALL] TOP n` loses its TOP, and its
/// query, at its own level of parentheses, ends with `LIMIT n`. So sub-selects keep their own limits.
QString topToLimit(QStringView statement);

} // namespace kelo::remote
