#include "platform/sql/connection.h"

#include "platform/expr/session.h"

namespace kelo::sql {

Connection::Connection() {
    if (sqlite3_open_v2(":memory:", &database_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK)
        throw Error(errors::internal, "SQL se ne može pokrenuti.");
    registerModule(database_);
    registerFunctions(database_);
}

Connection::~Connection() {
    for (auto& [text, statement] : statements_)
        sqlite3_finalize(statement);
    sqlite3_close(database_);
}

Connection& connection() {
    return session().service<Connection>();
}

void Connection::execute(const QString& sql) {
    check(sqlite3_exec(database_, sql.toUtf8().constData(), nullptr, nullptr, nullptr));
}

QString Connection::virtualTable(const tables::TablePtr& table) {
    // Tables that have gone take their virtual tables with them.
    for (auto it = shown_.begin(); it != shown_.end();) {
        if (it->second.table.expired()) {
            forgetStatements(it->second.name);
            execute(QString("DROP TABLE temp.%1").arg(it->second.name));
            std::erase_if(numbers_, [&](const auto& entry) { return entry.second == it->first; });
            it = shown_.erase(it);
        } else
            ++it;
    }
    if (const auto found = numbers_.find(table.get()); found != numbers_.end()) {
        Shown& shown = shown_.at(found->second);
        if (shown.structureVersion == table->structureVersion())
            return shown.name;
        forgetStatements(shown.name);
        execute(QString("DROP TABLE temp.%1").arg(shown.name));
        shown_.erase(found->second);
        numbers_.erase(found);
    }
    const int number = nextNumber_++;
    const QString name = QString("t%1").arg(number);
    shown_[number] = {table, name, table->structureVersion()};
    numbers_[table.get()] = number;
    execute(QString("CREATE VIRTUAL TABLE temp.%1 USING kelo(%2)").arg(name).arg(number));
    return name;
}

tables::TablePtr Connection::tableOf(int number) const {
    const auto found = shown_.find(number);
    return found == shown_.end() ? nullptr : found->second.table.lock();
}

sqlite3_stmt* Connection::prepare(const QString& sql) {
    if (const auto found = statements_.find(sql); found != statements_.end()) {
        sqlite3_reset(found->second);
        sqlite3_clear_bindings(found->second);
        return found->second;
    }
    sqlite3_stmt* statement = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    check(sqlite3_prepare_v3(database_, utf8.constData(), static_cast<int>(utf8.size()),
                             SQLITE_PREPARE_PERSISTENT, &statement, nullptr));
    statements_[sql] = statement;
    return statement;
}

void Connection::forgetStatements(const QString& virtualTable) {
    const QString quoted = '"' + virtualTable + '"';
    for (auto it = statements_.begin(); it != statements_.end();) {
        if (it->first.contains(quoted)) {
            sqlite3_finalize(it->second);
            it = statements_.erase(it);
        } else
            ++it;
    }
}

void Connection::fail() {
    if (pending_)
        std::rethrow_exception(std::exchange(pending_, nullptr));
    throw Error(errors::internal, QString("SQL: %1").arg(QString::fromUtf8(sqlite3_errmsg(database_))));
}

} // namespace kelo::sql
