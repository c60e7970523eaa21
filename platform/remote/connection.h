#pragma once

#include "platform/remote/odbc.h"
#include "platform/remote/prepared_statements.h"
#include "platform/remote/statement_text.h"
#include "platform/tables/table.h"

// A connection to a server through ODBC.
//
// Statements are written with `?name` or `?object.property` parameters, which are read from the running
// routine's variables when the statement runs and are always bound, never put into the text. A bare `?`
// takes the next of the values given with the call. Failures are error 1526 with the driver's own message,
// from which every parameter value and the password are blotted out.

namespace kelo::remote {

/// The server's family, as far as the statements that are sent to it differ.
enum class Dialect { PostgreSql, SqlServer, Other };

/// The family that the driver item of a connection string names: "{PostgreSQL ANSI}" alone is PostgreSQL;
/// a name whose first 10 characters are "SQL SERVER" is SQL Server, in any case; any other is another.
Dialect dialectOfDriver(QStringView driver);

/// The value of the item `name` of a connection string; "" when it has none.
QString connectionItem(QStringView connectionString, QStringView name);

struct FetchOptions {
    /// Learn the columns without reading a row.
    bool noData = false;
    /// The fields of the result, one for each column in order, in place of the driver's description.
    std::optional<tables::Fields> schema;
};

/// What a statement gave: the rows of its first result that has columns, and how many rows it changed.
struct Outcome {
    tables::TablePtr rows;
    qint64 changed = -1;
};

/// What the cursors of this layer need of a server. `Connection` is the real one.
class Server {
public:
    virtual ~Server() = default;

    virtual Dialect dialect() const = 0;
    /// The connection string as it was given, with the password.
    virtual const QString& connectionString() const = 0;

    /// Runs a statement, with its parameters read and bound; on PostgreSQL a row limit written `TOP n`
    /// becomes `LIMIT n` first.
    Outcome execute(const QString& statement, const FetchOptions& options = {}) {
        return execute(statement, {}, options);
    }
    /// The same, with values for the statement's bare `?` markers.
    virtual Outcome execute(const QString& statement, const Arguments& bound,
                            const FetchOptions& options) = 0;
    Outcome execute(const QString& statement, const Arguments& bound) {
        return execute(statement, bound, {});
    }

    /// The columns of a table of the server, in table order, as fields.
    virtual tables::Fields columnsOf(const QString& table) = 0;

    /// Between `begin` and `commit` or `rollback` statements are not committed one by one.
    virtual void begin() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    virtual bool inTransaction() const = 0;
};

class Connection final : public Server {
public:
    /// Opens the connection; error 1526 when the driver refuses.
    explicit Connection(const QString& connectionString);
    ~Connection() override;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    Dialect dialect() const override { return dialect_; }
    const QString& connectionString() const override { return connectionString_; }
    using Server::execute;
    Outcome execute(const QString& statement, const Arguments& bound, const FetchOptions& options) override;
    tables::Fields columnsOf(const QString& table) override;
    void begin() override;
    void commit() override;
    void rollback() override;
    bool inTransaction() const override { return inTransaction_; }

private:
    Handle newStatement();
    void endTransaction(SQLSMALLINT completion);
    /// The statement as the driver gets it, with its parameters' names; worked out once for each text.
    MarkedStatement marked(const QString& statement);

    QString connectionString_;
    Dialect dialect_ = Dialect::Other;
    Handle environment_;
    Handle connection_;
    bool longValuesInBlocks_ = false;
    bool inTransaction_ = false;
    /// Whether statements stay prepared when a transaction ends; when not, none is kept.
    bool keepsPrepared_ = false;
    PreparedStatements prepared_; // after connection_: its handles go first
    QHash<QString, MarkedStatement> marked_;
};

/// A transaction that is rolled back unless it is committed.
class [[nodiscard]] Transaction {
public:
    explicit Transaction(Server& server) : server_(server) { server_.begin(); }
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Server& server_;
    bool done_ = false;
};

} // namespace kelo::remote
