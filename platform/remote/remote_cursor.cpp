#include "platform/remote/remote_cursor.h"

#include "platform/core/scoped.h"
#include "platform/core/text.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/error_handling.h"
#include "platform/expr/registration.h"
#include "platform/expr/session.h"
#include "platform/remote/change_statements.h"
#include "platform/remote/column_types.h"
#include "platform/remote/connections.h"
#include "platform/sql/local_sql.h"
#include "platform/tables/transaction.h"

#include <algorithm>

namespace kelo::remote {

using cursors::RowChange;

namespace {

/// GETFLDSTATE(-1): the deletion mark, then every field.
QString fieldStatesOf(const RowChange& row) {
    const bool appended = row.kind == RowChange::Kind::Appended;
    QString states = appended ? "3" : row.deleted ? "2" : "1";
    for (const bool changed : row.changed)
        states += appended ? (changed ? u'4' : u'3') : (changed ? u'2' : u'1');
    return states;
}

/// Appends the rows of `from` to `to`, field by field in order, each value fitted to its new field.
void copyRows(tables::Table& from, tables::Table& to) {
    const tables::RecordLayout& layout = to.layout();
    for (tables::RecordNumber number = 1; number <= from.recordCount(); ++number) {
        const QByteArray source = from.record(number);
        QByteArray record = layout.blankRecord();
        for (int field = 0; field < layout.fieldCount(); ++field)
            layout.write(record.data(), field, from.value(source.constData(), field), &to);
        to.appendRecord(record.constData());
    }
}

/// An empty local result with the fields that the schema text names, when it names them.
tables::TablePtr conformed(const tables::TablePtr& rows, const std::optional<tables::Fields>& schema) {
    if (!schema)
        return rows;
    const tables::Fields& fields = *schema;
    if (rows->layout().fieldCount() != int(fields.size()))
        throw Error(errors::odbc, QString("Shema ima %1 stupaca, a rezultat %2.")
                                      .arg(fields.size())
                                      .arg(rows->layout().fieldCount()));
    return tables::Table::inMemory(fields);
}

/// Puts the record pointer back where it stood, at the end of the scope.
class PointerKept {
public:
    explicit PointerKept(cursors::Cursor& cursor)
        : cursor_(cursor), pastLast_(cursor.isPastLast()), record_(pastLast_ ? 0 : cursor.recordNumber()) {}
    ~PointerKept() {
        try {
            if (pastLast_) {
                cursor_.goBottom();
                cursor_.skip();
            } else {
                cursor_.go(record_);
            }
        } catch (const Error&) {
            cursor_.goTop(); // the row that it stood on is gone
        }
    }
    PointerKept(const PointerKept&) = delete;
    PointerKept& operator=(const PointerKept&) = delete;

private:
    cursors::Cursor& cursor_;
    bool pastLast_;
    tables::RecordNumber record_;
};

} // namespace

const char* const rowEvents[] = {"BeforeInsert", "AfterInsert",  "BeforeUpdate",
                                 "AfterUpdate",  "BeforeDelete", "AfterDelete"};

/// Sends the buffered rows of the result to the base table.
class RemoteCursor::Writer final : public cursors::ChangeWriter {
public:
    explicit Writer(RemoteCursor& owner) : owner_(owner) {}

    void write(cursors::Cursor& cursor, std::vector<RowChange>& rows, bool force) override {
        // The tables of a change are held only for the length of one write.
        const Scoped kept(prepared_, {});
        const Scoped texts(updateTexts_, {});
        const UpdateMap map = updateMapOf(cursor.layout(), owner_.tables, owner_.keyFieldList,
                                          owner_.updateNameList, owner_.updatableFieldList);
        owner_.call("BeforeCursorUpdate", int(rows.size()), force);
        // Events that nobody overrides do nothing, and calling them by name would cost more than a row.
        const Scoped quiet(quiet_, std::ranges::all_of(rowEvents, [&](const char* event) {
                               return owner_.runsOnlyCompiled(event, RemoteCursor::staticMetaObject);
                           }));
        const PointerKept pointer(cursor);
        // All rows or none: on a server in a transaction of the connection unless one is open already (it is
        // then the caller's to end), locally in one of the table engine.
        std::optional<Transaction> transaction;
        std::optional<tables::Transaction> localTransaction;
        if (owner_.isNative())
            localTransaction.emplace();
        else if (!owner_.server().inTransaction())
            transaction.emplace(owner_.server());
        for (RowChange& row : rows) {
            cursor.go(row.record);
            switch (row.kind) {
            case RowChange::Kind::Appended: insert(map, row, force); break;
            case RowChange::Kind::Changed: update(map, row, force); break;
            case RowChange::Kind::Deleted: remove(map, row, force); break;
            }
            // What the events wrote into the row (a new key) stays in it.
            for (int field = 0; field < cursor.fieldCount(); ++field)
                row.values[field] = cursor.value(field);
        }
        if (transaction)
            transaction->commit();
        if (localTransaction)
            localTransaction->commit();
    }

private:
    /// Runs a command; its count of changed rows, -1 when the back end gives none. Locally an update or
    /// delete is translated once for each text in a write, as each row of a run of like rows gives the same.
    qint64 run(const QString& text, const Arguments& bound, bool repeats) {
        if (!owner_.isNative())
            return owner_.server().execute(text, bound).changed;
        if (!repeats)
            return sql::execute(text, bound);
        std::unique_ptr<sql::PreparedChange>& change = prepared_[text];
        if (!change)
            change = std::make_unique<sql::PreparedChange>(text);
        return change->run(bound);
    }

    /// Runs the command between its events; a failure is raised after the After event has seen it.
    void send(const Command& command, const RowChange& row, bool force, const char* before,
              const std::function<void(const QString& states, const QString& text, bool ok)>& after,
              bool mustChangeOne, bool repeats = true) {
        const QString states = quiet_ ? QString() : fieldStatesOf(row);
        Arguments arguments{states, force, command.text};
        if (!quiet_)
            owner_.callWith(before, arguments);
        const QString text = arguments[2].isText() ? arguments[2].text() : command.text;
        qint64 changed = -1;
        const std::optional<Error> failure = attempt([&] { changed = run(text, command.bound, repeats); });
        const bool conflict = !failure && mustChangeOne && changed == 0;
        if (!quiet_)
            after(states, text, !failure && !conflict);
        if (failure)
            throw *failure;
        if (conflict)
            throw Error(errors::updateConflict,
                        "Redak je u međuvremenu promijenio netko drugi; izmjena nije snimljena.");
    }

    void insert(const UpdateMap& map, const RowChange& row, bool force) {
        send(
            insertCommand(map, row), row, force, "BeforeInsert",
            [&](const QString& states, const QString& text, bool ok) {
                owner_.call("AfterInsert", states, force, text, ok);
            },
            false, false);
    }

    void update(const UpdateMap& map, const RowChange& row, bool force) {
        const std::optional<Command> command = updateCommand(map, row, force, updateTexts_);
        if (!command)
            return;
        send(
            *command, row, force, "BeforeUpdate",
            [&](const QString& states, const QString& text, bool ok) {
                owner_.call("AfterUpdate", states, force, 1, text, QString(), ok);
            },
            !force);
    }

    void remove(const UpdateMap& map, const RowChange& row, bool force) {
        send(
            deleteCommand(map, row), row, force, "BeforeDelete",
            [&](const QString& states, const QString& text, bool ok) {
                owner_.call("AfterDelete", states, force, text, ok);
            },
            false);
    }

    RemoteCursor& owner_;
    std::map<QString, std::unique_ptr<sql::PreparedChange>> prepared_;
    UpdateTexts updateTexts_; ///< of the map of the running write
    bool quiet_ = false;      ///< no row event of the running write is overridden
};

RemoteCursor::RemoteCursor() = default;
RemoteCursor::~RemoteCursor() = default;

bool RemoteCursor::isNative() const {
    return sameName(trimmed(dataSourceType), u"NATIVE");
}

Server& RemoteCursor::server() const {
    return Connections::current().get(dataSource);
}

tables::TablePtr RemoteCursor::fetch(bool useSchema, bool withoutRows,
                                     const std::optional<tables::Fields>& fields) {
    std::optional<tables::Fields> schema = fields;
    if (!schema && useSchema && !trimmed(cursorSchema).isEmpty())
        schema = parseSchema(cursorSchema);
    if (isNative()) {
        if (withoutRows)
            return conformed(tables::Table::inMemory(sql::describe(selectCommand)), schema);
        return schema ? sql::select(selectCommand, *schema) : sql::select(selectCommand);
    }
    return server().execute(selectCommand, {}, {.noData = withoutRows, .schema = schema}).rows;
}

bool RemoteCursor::CursorFill(bool useSchema, bool withoutRows) {
    const std::optional<Error> failure = attempt([&] {
        tables::TablePtr rows = fetch(useSchema, withoutRows || noData, std::nullopt);
        if (!rows)
            throw Error(errors::odbc, "Naredba nije dala redove: " + selectCommand);
        const Name name(trimmed(alias));
        cursors::CursorPtr cursor = cursors::WorkAreas::current().open(std::move(rows), name);
        cursor->setBuffering(cursors::Buffering::Table);
        if (!writer_)
            writer_ = std::make_shared<Writer>(*this);
        if (sendUpdates)
            cursor->setChangeWriter(writer_);
        // A result left under another alias no longer sends its changes here.
        if (const cursors::CursorPtr earlier = result(); earlier && earlier != cursor)
            earlier->setChangeWriter(nullptr);
        result_ = cursor;
    });
    if (failure)
        session().errors.last = failure;
    return !failure;
}

bool RemoteCursor::CursorRefresh() {
    const std::optional<Error> failure = attempt([&] {
        const cursors::CursorPtr cursor = result();
        if (!cursor)
            throw Error(errors::unknownAlias, "Kursor " + alias + " nije otvoren.");
        if (cursor->hasChanges())
            throw Error(errors::uncommittedChanges, "Kursor " + alias + " ima nesnimljene izmjene.");
        const tables::TablePtr rows = fetch(false, false, cursor->layout().fields());
        cursor->table()->zap();
        copyRows(*rows, *cursor->table());
        cursor->goTop();
    });
    if (failure)
        session().errors.last = failure;
    return !failure;
}

bool RemoteCursor::CursorDetach() {
    const cursors::CursorPtr cursor = result();
    if (!cursor)
        return false;
    cursor->setChangeWriter(nullptr);
    result_.reset();
    return true;
}

void RemoteCursor::dispose() {
    // An attached result goes with its cursor object; a detached one belongs to its alias.
    if (const cursors::CursorPtr cursor = result()) {
        cursor->setChangeWriter(nullptr);
        if (Session::exists() && cursors::WorkAreas::current().find(cursor->alias()) == cursor)
            cursors::WorkAreas::current().close(cursor->alias());
    }
    result_.reset();
    Object::dispose();
}

/// An updatable result of a query, local or on a server, that sends its buffered changes to a base table.
KELO_CLASS_AS("remotecursor", RemoteCursor);

} // namespace kelo::remote
