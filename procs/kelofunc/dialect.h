#pragma once

#include "procs/kelofunc/session_object.h"

#include <QDate>

// Callers write their SQL once, in the local engine's dialect: tables with the suite's database prefixes,
// "||" joining texts, NVL( and SUBSTR(, ";" at line ends. These turn it into a statement for the back end
// that `oappset` describes. Quoted literals pass every rewrite unchanged.

namespace kelo {

enum class SqlDialect { Local, PostgreSql, SqlServer, OtherOdbc };

/// Local also while `oappset` is missing, its connection kind is not a number or its connection string
/// is empty.
SqlDialect sqlDialect(const std::optional<ConnectionSettings>& connection);

/// The driver name as the dialect reads it: from the 8th character, so that a connection string must begin
/// with its driver item, up to the first ";" within the 100 characters there; in upper case.
QString dialectDriverName(QStringView connectionString);

/// Line ends, tabs and ";" become blanks, and the functions and the joining operator become the back end's.
QString rewrittenForBackEnd(QStringView statement, SqlDialect dialect);

/// Each of the suite's database prefixes, in any case, becomes one blank.
QString withoutDatabasePrefixes(QStringView statement);

/// The date literal of the back end: a text, or false for an unknown connection kind. A kind that is not a
/// number is error 107.
Value sqlDateLiteral(QDate date, const std::optional<ConnectionSettings>& connection);

// The same, for the connection that `oappset` describes.
QString RemoveChr13(const QString& statement);
/// Also appends the statement to the SQL log while `nsqllog` is 1.
QString removelyndatabase(const QString& statement);
Value adtoc(QDate date);

} // namespace kelo
