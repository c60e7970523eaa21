#pragma once

#include "platform/tables/table.h"

#include <sqlite3.h>

#include <exception>

// The session's SQLite connection: an empty database in memory whose virtual tables show our tables.

namespace kelo::sql {

struct Prepared;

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
    /// The table behind a virtual table's number, for the module.
    tables::TablePtr tableOf(int number) const;

    /// A statement prepared once for each translation.
    sqlite3_stmt* prepare(const QString& sql);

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
        quint64 structureVersion = 0;
    };
    void execute(const QString& sql);
    void forgetStatements(const QString& virtualTable);

    sqlite3* database_ = nullptr;
    std::map<int, Shown> shown_; // by number
    std::map<const tables::Table*, int> numbers_;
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
