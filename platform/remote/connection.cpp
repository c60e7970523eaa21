#include "platform/remote/connection.h"

#include "platform/core/text.h"
#include "platform/remote/parameters.h"
#include "platform/remote/result_reader.h"
#include "platform/remote/statement_text.h"

namespace kelo::remote {
namespace {

constexpr int blockRows = 1000;
constexpr int loginSeconds = 30;

QStringList passwordsIn(QStringView connectionString) {
    QStringList passwords;
    for (const char* name : {"pwd", "password"}) {
        const QString value = connectionItem(connectionString, QString::fromLatin1(name));
        if (!value.isEmpty())
            passwords << value;
    }
    return passwords;
}

/// The PostgreSQL driver's own defaults that would change what the suite reads, or put statements and their
/// values into a log file, are switched off unless the connection string sets them itself.
QString withDriverDefaults(const QString& connectionString, Dialect dialect) {
    if (dialect != Dialect::PostgreSql)
        return connectionString;
    QString adjusted = connectionString;
    for (const char* item : {"BoolsAsChar=0", "CommLog=0", "Debug=0"}) {
        const QString name = QString::fromLatin1(item).section('=', 0, 0);
        if (connectionItem(connectionString, name).isEmpty()) {
            if (!adjusted.endsWith(';'))
                adjusted += ';';
            adjusted += QString::fromLatin1(item) + ';';
        }
    }
    return adjusted;
}

} // namespace

Dialect dialectOfDriver(QStringView driver) {
    const QString name = upper(trimmed(driver));
    if (name == u"{POSTGRESQL ANSI}")
        return Dialect::PostgreSql;
    if (name.left(10) == u"SQL SERVER")
        return Dialect::SqlServer;
    return Dialect::Other;
}

QString connectionItem(QStringView connectionString, QStringView name) {
    QString value;
    for (const QStringView item : connectionString.split(u';', Qt::SkipEmptyParts)) {
        const qsizetype equals = item.indexOf(u'=');
        if (equals > 0 && sameName(trimmed(item.left(equals)), trimmed(name)))
            value = trimmed(item.mid(equals + 1));
    }
    return value;
}

Connection::Connection(const QString& connectionString)
    : connectionString_(connectionString),
      dialect_(dialectOfDriver(connectionItem(connectionString, u"driver"))),
      environment_(SQL_HANDLE_ENV, SQL_NULL_HANDLE) {
    check(SQLSetEnvAttr(environment_.get(), SQL_ATTR_ODBC_VERSION, SQLPOINTER(SQL_OV_ODBC3), 0), environment_,
          "ODBC");
    connection_ = Handle(SQL_HANDLE_DBC, environment_.get());
    // A server that does not answer ends the attempt instead of holding the program.
    SQLSetConnectAttr(connection_.get(), SQL_ATTR_LOGIN_TIMEOUT, SQLPOINTER(SQLULEN(loginSeconds)), 0);
    QByteArray wire = toWire(withDriverDefaults(connectionString, dialect_));
    SQLCHAR completed[1024];
    SQLSMALLINT completedLength = 0;
    const SQLRETURN returned =
        SQLDriverConnect(connection_.get(), nullptr, reinterpret_cast<SQLCHAR*>(wire.data()),
                         static_cast<SQLSMALLINT>(wire.size()), completed, sizeof completed, &completedLength,
                         SQL_DRIVER_NOPROMPT);
    wire.fill('\0');
    if (!SQL_SUCCEEDED(returned)) {
        const QStringList secrets = passwordsIn(connectionString);
        Handle failed = std::move(connection_);
        fail(failed, "Spajanje na " + connectionItem(connectionString, u"driver"), secrets);
    }
    SQLUINTEGER extensions = 0;
    if (SQL_SUCCEEDED(
            SQLGetInfo(connection_.get(), SQL_GETDATA_EXTENSIONS, &extensions, sizeof extensions, nullptr)))
        longValuesInBlocks_ = (extensions & SQL_GD_BLOCK) != 0;
    SQLUSMALLINT onCommit = 0;
    SQLUSMALLINT onRollback = 0;
    keepsPrepared_ = SQL_SUCCEEDED(SQLGetInfo(connection_.get(), SQL_CURSOR_COMMIT_BEHAVIOR, &onCommit,
                                              sizeof onCommit, nullptr)) &&
                     SQL_SUCCEEDED(SQLGetInfo(connection_.get(), SQL_CURSOR_ROLLBACK_BEHAVIOR, &onRollback,
                                              sizeof onRollback, nullptr)) &&
                     onCommit == SQL_CB_PRESERVE && onRollback == SQL_CB_PRESERVE;
    // The suite's texts are in code page 1250, on the wire as well.
    if (dialect_ == Dialect::PostgreSql)
        execute("SET client_encoding TO 'WIN1250'");
}

Connection::~Connection() {
    if (inTransaction_)
        SQLEndTran(SQL_HANDLE_DBC, connection_.get(), SQL_ROLLBACK);
}

Handle Connection::newStatement() {
    return Handle(SQL_HANDLE_STMT, connection_.get());
}

MarkedStatement Connection::marked(const QString& statement) {
    if (const auto found = marked_.constFind(statement); found != marked_.constEnd())
        return *found;
    MarkedStatement marked = markParameters(statement);
    if (dialect_ == Dialect::PostgreSql)
        marked.text = topToLimit(marked.text);
    // Statements whose texts hold their values are many, so it forgets them all now and then.
    if (marked_.size() >= 1024)
        marked_.clear();
    marked_.insert(statement, marked);
    return marked;
}

Outcome Connection::execute(const QString& statement, const Arguments& bound, const FetchOptions& options) {
    const MarkedStatement marked = this->marked(statement);
    const Arguments values = parameterValues(marked.parameters, bound);

    QByteArray wire = toWire(marked.text);
    // Only a command with parameters is worth keeping: one without has its values in its text.
    const bool mayRepeat = keepsPrepared_ && !options.noData && !values.empty();
    PreparedStatements::Found found = mayRepeat ? prepared_.take(wire) : PreparedStatements::Found{};
    const bool reused = found.handle.get() != SQL_NULL_HANDLE;
    Handle handle = reused ? std::move(found.handle) : newStatement();
    ParameterBuffers parameters;
    for (size_t index = 0; index < values.size(); ++index)
        parameters.bind(handle, static_cast<int>(index + 1), values[index]);

    Outcome outcome;
    auto resultTable = [&](const std::vector<ColumnDescription>& columns) {
        tables::Fields fields;
        if (options.schema) {
            fields = *options.schema;
            if (fields.size() != columns.size())
                throw Error(
                    errors::odbc,
                    QString("Shema ima %1 stupaca, a rezultat %2.").arg(fields.size()).arg(columns.size()));
        } else {
            for (const ColumnDescription& column : columns)
                fields.push_back(fieldFor(column));
        }
        return tables::Table::inMemory(std::move(fields));
    };

    auto* text = reinterpret_cast<SQLCHAR*>(wire.data());
    const auto length = static_cast<SQLINTEGER>(wire.size());
    SQLRETURN executed = SQL_SUCCESS;
    if (options.noData) {
        // The driver describes a prepared statement without running it.
        check(SQLPrepare(handle.get(), text, length), handle, "Priprema naredbe");
        const std::vector<ColumnDescription> columns = describeColumns(handle);
        if (!columns.empty()) {
            outcome.rows = resultTable(columns);
            return outcome;
        }
        executed = SQLExecute(handle.get());
    } else if (found.seen) {
        // The server took the values' types from the first run of a prepared statement.
        if (!reused || found.types != parameters.types())
            check(SQLPrepare(handle.get(), text, length), handle, "Priprema naredbe", parameters.secrets());
        executed = SQLExecute(handle.get());
    } else {
        // Run at once: a statement that is prepared first costs the server a further exchange.
        executed = SQLExecDirect(handle.get(), text, length);
    }
    if (executed != SQL_NO_DATA)
        check(executed, handle, "Izvođenje naredbe", parameters.secrets());
    for (;;) {
        const std::vector<ColumnDescription> columns = describeColumns(handle);
        if (!columns.empty() && !outcome.rows) {
            outcome.rows = resultTable(columns);
            if (!options.noData)
                readRows(handle, *outcome.rows,
                         {.blockRows = blockRows, .longValuesInBlocks = longValuesInBlocks_});
        } else if (columns.empty() && outcome.changed < 0) {
            SQLLEN changed = -1;
            if (SQL_SUCCEEDED(SQLRowCount(handle.get(), &changed)) && changed >= 0)
                outcome.changed = changed;
        }
        const SQLRETURN more = SQLMoreResults(handle.get());
        if (more == SQL_NO_DATA)
            break;
        check(more, handle, "Izvođenje naredbe", parameters.secrets());
    }
    if (mayRepeat && !outcome.rows) {
        // The buffers go with this call; the handle must not point at them.
        SQLFreeStmt(handle.get(), SQL_RESET_PARAMS);
        prepared_.keep(wire, found.seen ? std::move(handle) : Handle(), parameters.types());
    }
    return outcome;
}

tables::Fields Connection::columnsOf(const QString& table) {
    Handle handle = newStatement();
    QByteArray name = toWire(table);
    check(SQLColumns(handle.get(), nullptr, 0, nullptr, 0, reinterpret_cast<SQLCHAR*>(name.data()),
                     static_cast<SQLSMALLINT>(name.size()), nullptr, 0),
          handle, "Stupci tablice " + table);
    // COLUMN_NAME, DATA_TYPE, COLUMN_SIZE and DECIMAL_DIGITS, in the order of the columns.
    std::vector<std::pair<ColumnDescription, int>> columns;
    for (;;) {
        const SQLRETURN returned = SQLFetch(handle.get());
        if (returned == SQL_NO_DATA)
            break;
        check(returned, handle, "Stupci tablice " + table);
        SQLCHAR columnName[256] = {};
        SQLLEN indicator = 0;
        SQLSMALLINT type = 0;
        SQLINTEGER size = 0;
        SQLSMALLINT decimals = 0;
        SQLINTEGER position = 0;
        SQLGetData(handle.get(), 4, SQL_C_CHAR, columnName, sizeof columnName, &indicator);
        SQLGetData(handle.get(), 5, SQL_C_SSHORT, &type, 0, &indicator);
        SQLGetData(handle.get(), 7, SQL_C_SLONG, &size, 0, &indicator);
        if (indicator == SQL_NULL_DATA)
            size = 0;
        SQLGetData(handle.get(), 9, SQL_C_SSHORT, &decimals, 0, &indicator);
        if (indicator == SQL_NULL_DATA)
            decimals = 0;
        SQLGetData(handle.get(), 17, SQL_C_SLONG, &position, 0, &indicator);
        columns.push_back({{fromWire(reinterpret_cast<const char*>(columnName)), type,
                            static_cast<SQLULEN>(std::max<SQLINTEGER>(size, 0)), decimals},
                           position});
    }
    std::stable_sort(columns.begin(), columns.end(),
                     [](const auto& a, const auto& b) { return a.second < b.second; });
    if (columns.empty())
        throw Error(errors::odbc, "Tablica " + table + " ne postoji ili nema stupaca.");
    tables::Fields fields;
    for (const auto& column : columns)
        fields.push_back(fieldFor(column.first));
    return fields;
}

void Connection::begin() {
    if (inTransaction_)
        throw Error(errors::odbc, "Transakcija je već započeta.");
    check(SQLSetConnectAttr(connection_.get(), SQL_ATTR_AUTOCOMMIT, SQLPOINTER(SQL_AUTOCOMMIT_OFF), 0),
          connection_, "Početak transakcije");
    inTransaction_ = true;
}

void Connection::commit() {
    endTransaction(SQL_COMMIT);
}

void Connection::rollback() {
    endTransaction(SQL_ROLLBACK);
}

void Connection::endTransaction(SQLSMALLINT completion) {
    if (!inTransaction_)
        throw Error(errors::odbc, "Nema započete transakcije.");
    inTransaction_ = false;
    const SQLRETURN ended = SQLEndTran(SQL_HANDLE_DBC, connection_.get(), completion);
    SQLSetConnectAttr(connection_.get(), SQL_ATTR_AUTOCOMMIT, SQLPOINTER(SQL_AUTOCOMMIT_ON), 0);
    check(ended, connection_, completion == SQL_COMMIT ? "Potvrda transakcije" : "Poništenje transakcije");
}

Transaction::~Transaction() {
    if (!done_) {
        try {
            server_.rollback();
        } catch (const Error&) {
            // The connection may be gone; the server rolls the work back itself then.
        }
    }
}

void Transaction::commit() {
    done_ = true;
    server_.commit();
}

} // namespace kelo::remote
