#pragma once

#include "platform/tables/table.h"

#include <sqlite3.h>

#include <exception>

// The session's SQLite connection: an empty database in memory whose virtual tables show our tables.

namespace kelo::sql {

/// The hidden column of each virtual table that tells whether a row is deleted.
constexpr const char* deletedColumn = "kelo_deleted";

class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* handle() const { return database_; }

    /// The name of the virtual table over the table, made on first use and again after a change of its
    /// structure.
    QString virtualTable(const tables::TablePtr& table);
    /// The table behind a virtual table's number, for the module; null when it has gone.
    tables::TablePtr tableOf(int number) const;
    /// The schema that the module declares, which outlives the table.
    const QByteArray& declarationOf(int number) const;

    /// A prepared statement, ready to bind and step. It is put back for the next run when it goes.
    class Prepared {
    public:
        Prepared(sqlite3_stmt* statement, bool kept) : statement_(statement), kept_(kept) {}
        ~Prepared() { kept_ ? sqlite3_reset(statement_) : sqlite3_finalize(statement_); }
        Prepared(const Prepared&) = delete;
        Prepared& operator=(const Prepared&) = delete;
        sqlite3_stmt* get() const { return statement_; }

    private:
        sqlite3_stmt* statement_;
        bool kept_;
    };

    /// A statement prepared once for each text; one of its own while the kept one runs (a function that a
    /// statement calls may run the same statement).
    Prepared prepare(const QString& sql);

    /// Keeps an error that a function raised inside SQLite, to be thrown when the step returns.
    void keepError(std::exception_ptr error) { pending_ = std::move(error); }
    /// Throws the kept error, else error 1999 with SQLite's message.
    [[noreturn]] void fail();
    /// Checks the result of an SQLite call.
    void check(int result) {
        if (result != SQLITE_OK && result != SQLITE_ROW && result != SQLITE_DONE)
            fail();
    }

private:
    struct Shown {
        std::weak_ptr<tables::Table> table;
        QString name;
        tables::Fields fields;
        QByteArray declaration;
        const tables::Table* object = nullptr; // the plans of statements hold for this object
        quint64 structureVersion = 0;          // at this version
    };
    void execute(const QString& sql);
    void drop(int number);
    void forgetStatements(const QString& virtualTable);

    sqlite3* database_ = nullptr;
    std::map<int, Shown> shown_;     // by number
    std::map<QString, int> numbers_; // by the table's file, or by its place in memory
    int nextNumber_ = 1;
    std::map<QString, sqlite3_stmt*> statements_;
    std::exception_ptr pending_;
};

/// The current session's connection.
Connection& connection();

/// Registers the module and the functions on a new connection.
void registerModule(sqlite3* database);
void registerFunctions(sqlite3* database);

} // namespace kelo::sql
