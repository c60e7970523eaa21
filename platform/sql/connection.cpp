/*
 * Keeps an in-memory SQLite database in which tables appear as virtual tables, and a store of
 * prepared statements for it. virtualTable() gives a table a number and a name and records its
 * fields; the module comes back with that number for the table and its schema. Kept statements are
 * tied to virtual tables by the quoted names in their texts, so a new table object, a new
 * structure version or a drop also finalizes the statements that name the table.
 */
#include "platform/sql/connection.h"

#include "platform/expr/session.h"

namespace kelo::sql {

Connection::Connection() {
    // NOMUTEX turns off SQLite's own locking of the connection, so two threads must not use it at
    // the same time.
    if (sqlite3_open_v2(":memory:", &database_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK)
        throw Error(errors::internal, "SQL se ne može pokrenuti.");
    registerModule(database_);
    registerFunctions(database_);
}

Connection::~Connection() {
    // sqlite3_close refuses to close while statements are not finalized, so they go first.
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

namespace {

/// The schema of the virtual table over a table: its fields, and the hidden deletion mark. Texts keep the
/// binary collation, which groups as fast as SQLite can; where order counts, statements name ours.
QByteArray declaration(const tables::RecordLayout& layout) {
    QStringList columns;
    for (const tables::Field& field : layout.fields()) {
        // Fields other than text get no declared type, so SQLite converts nothing on their
        // account. NAME as text and AGE as a number give CREATE TABLE x("NAME"
        // TEXT,"AGE",kelo_deleted HIDDEN).
        const bool text = field.type == tables::FieldType::Character ||
                          field.type == tables::FieldType::Varying || field.isMemo();
        columns << QString("\"%1\"%2").arg(field.name, text ? " TEXT" : "");
    }
    columns << QString("%1 HIDDEN").arg(deletedColumn);
    return QString("CREATE TABLE x(%1)").arg(columns.join(',')).toUtf8();
}

QString keyOf(const tables::Table& table) {
    return table.path().isEmpty() ? QString("memory:%1").arg(reinterpret_cast<quintptr>(&table))
                                  : table.path();
}

} // namespace

QString Connection::virtualTable(const tables::TablePtr& table) {
    const QString key = keyOf(*table);
    // A table in memory that has gone takes its virtual table with it; a file's waits for its next opening.
    std::vector<int> gone;
    for (const auto& [shownKey, number] : numbers_)
        if (shownKey != key && shownKey.startsWith("memory:") && shown_.at(number).table.expired())
            gone.push_back(number);
    // Dropping erases from numbers_, so it waits until the loop over numbers_ has ended.
    for (const int number : gone)
        drop(number);
    if (const auto found = numbers_.find(key); found != numbers_.end()) {
        Shown& shown = shown_.at(found->second);
        // A file opened again as a new object with the same fields keeps its virtual table and
        // loses just the statements planned for the old object.
        if (shown.table.lock() == table || shown.fields == table->layout().fields()) {
            // Plans choose indexes by their places, which another object or version may not share.
            if (shown.object != table.get() || shown.structureVersion != table->structureVersion())
                forgetStatements(shown.name);
            shown.table = table;
            shown.object = table.get();
            shown.structureVersion = table->structureVersion();
            return shown.name;
        }
        drop(found->second);
    }
    const int number = nextNumber_++;
    const QString name = QString("t%1").arg(number);
    // The entry must stand before CREATE VIRTUAL TABLE runs, since the module is given the number
    // and looks up the table and its schema by it.
    shown_[number] = {table,
                      name,
                      table->layout().fields(),
                      declaration(table->layout()),
                      table.get(),
                      table->structureVersion()};
    numbers_[key] = number;
    execute(QString("CREATE VIRTUAL TABLE temp.%1 USING kelo(%2)").arg(name).arg(number));
    return name;
}

void Connection::drop(int number) {
    const QString name = shown_.at(number).name;
    forgetStatements(name);
    execute(QString("DROP TABLE temp.%1").arg(name));
    shown_.erase(number);
    std::erase_if(numbers_, [&](const auto& entry) { return entry.second == number; });
}

tables::TablePtr Connection::tableOf(int number) const {
    const auto found = shown_.find(number);
    return found == shown_.end() ? nullptr : found->second.table.lock();
}

const QByteArray& Connection::declarationOf(int number) const {
    // A reference is returned, so the empty answer needs an object that outlives the call.
    static const QByteArray none;
    const auto found = shown_.find(number);
    return found == shown_.end() ? none : found->second.declaration;
}

Connection::Prepared Connection::prepare(const QString& sql) {
    const auto found = statements_.find(sql);
    if (found != statements_.end() && !sqlite3_stmt_busy(found->second)) {
        sqlite3_clear_bindings(found->second);
        return {found->second, true};
    }
    // Statements whose texts hold their values are many: the memory for them is bounded.
    constexpr size_t kept = 256;
    if (statements_.size() >= kept) {
        // At 256 texts every statement that is not running goes, not just the oldest.
        std::erase_if(statements_, [](const auto& entry) {
            if (sqlite3_stmt_busy(entry.second))
                return false;
            sqlite3_finalize(entry.second);
            return true;
        });
    }
    sqlite3_stmt* statement = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    check(sqlite3_prepare_v3(database_, utf8.constData(), static_cast<int>(utf8.size()),
                             SQLITE_PREPARE_PERSISTENT, &statement, nullptr));
    // A text found here belongs to a busy statement, which the clearing above keeps, so the
    // iterator is still valid. The new statement is not stored and ends with its user.
    if (found != statements_.end())
        return {statement, false};
    statements_[sql] = statement;
    return {statement, true};
}

void Connection::forgetStatements(const QString& virtualTable) {
    // The quotes keep t1 from matching t12, so a statement must name its virtual tables in quotes
    // to be found.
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
    // The kept error is cleared as it is thrown, so a later failure cannot report it again.
    if (pending_)
        std::rethrow_exception(std::exchange(pending_, nullptr));
    throw Error(errors::internal, QString("SQL: %1").arg(QString::fromUtf8(sqlite3_errmsg(database_))));
}

} // namespace kelo::sql
