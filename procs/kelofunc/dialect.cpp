#include "procs/kelofunc/dialect.h"

#include "platform/core/sql_tokens.h"
#include "platform/core/text.h"
#include "platform/expr/registration.h"
#include "platform/remote/connection.h"
#include "procs/kelofunc/sql_log.h"

namespace kelo {
namespace {

QString flattened(QStringView run) {
    QString text = run.toString();
    for (QChar& c : text)
        if (c == u';' || c == u'\n' || c == u'\r' || c == u'\t')
            c = u' ';
    return text;
}

void rewriteForDialect(QString& text, SqlDialect dialect) {
    if (dialect == SqlDialect::PostgreSql)
        return;
    text.replace("||", "+");
    if (dialect == SqlDialect::SqlServer) {
        // The statement parser of the data cursor writes a blank on each side of a parenthesis.
        for (const char* nvl : {"NVL (", "NVL("})
            text.replace(nvl, "ISNULL(", Qt::CaseInsensitive);
        for (const char* substr : {"SUBSTR (", "SUBSTR("})
            text.replace(substr, "SUBSTRING(", Qt::CaseInsensitive);
    } else if (dialect == SqlDialect::OtherOdbc) {
        text.replace("SUBSTRING(", "SUBSTR(", Qt::CaseSensitive);
    }
}

/// " vrelo!" and " fundo!" go only where a blank stands before them.
constexpr const char* databasePrefixes[] = {"korvel!", "vrelodata!", "tamuna!", "mebo!",  " vrelo!",
                                            " fundo!", "merka!",     "tulo!",   "bolka!", "dovra!"};

} // namespace

SqlDialect sqlDialect(const std::optional<ConnectionSettings>& connection) {
    if (!connection || !connection->kind.isNumber() || connection->connectionString.isEmpty() ||
        connection->kind.number() != Decimal(2))
        return SqlDialect::Local;
    switch (remote::dialectOfDriver(dialectDriverName(connection->connectionString))) {
    case remote::Dialect::PostgreSql: return SqlDialect::PostgreSql;
    case remote::Dialect::SqlServer: return SqlDialect::SqlServer;
    default: return SqlDialect::OtherOdbc;
    }
}

QString dialectDriverName(QStringView connectionString) {
    const QStringView item = connectionString.mid(7, 100);
    const qsizetype end = item.indexOf(u';');
    // Without a ";" there the whole window is taken, so that a string of the driver item alone still
    // names its driver.
    return upper(item.left(end < 0 ? item.size() : end).toString());
}

QString rewrittenForBackEnd(QStringView statement, SqlDialect dialect) {
    return rewriteOutsideLiterals(statement, [dialect](QStringView run) {
        QString text = flattened(run);
        rewriteForDialect(text, dialect);
        return text;
    });
}

QString withoutDatabasePrefixes(QStringView statement) {
    return rewriteOutsideLiterals(statement, [](QStringView run) {
        QString text = run.toString();
        if (!text.contains(u'!')) // which every prefix ends in
            return text;
        for (const char* prefix : databasePrefixes)
            text.replace(prefix, " ", Qt::CaseInsensitive);
        return text;
    });
}

Value sqlDateLiteral(QDate date, const std::optional<ConnectionSettings>& connection) {
    const auto written = [](QDate day) {
        return day.isValid() ? QString("%1-%2-%3").arg(day.year()).arg(day.month()).arg(day.day()) : "0-0-0";
    };
    if (!connection || compare(connection->kind, 1) == 0)
        return "{^" + written(date) + "}";
    if (compare(connection->kind, 2) == 0)
        return "'" + written(date.isValid() ? date : QDate(1753, 1, 1)) + "'";
    return false;
}

QString RemoveChr13(const QString& statement) {
    return rewrittenForBackEnd(statement, sqlDialect(connectionSettings()));
}

QString removelyndatabase(const QString& statement) {
    QString prepared = withoutDatabasePrefixes(statement);
    logSqlStatement(prepared);
    return prepared;
}

Value adtoc(QDate date) {
    return sqlDateLiteral(date, connectionSettings());
}

/// A statement in the local dialect turned into one for the back end that `oappset` describes.
KELO_PROCEDURE(RemoveChr13);
/// A statement without the suite's database prefixes, noted in the SQL log while it is on.
KELO_PROCEDURE(removelyndatabase);
/// The date literal of the back end that `oappset` describes.
KELO_PROCEDURE(adtoc);

} // namespace kelo
