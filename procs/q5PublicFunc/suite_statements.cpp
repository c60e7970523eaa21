#include "procs/q5PublicFunc/suite_statements.h"

#include "platform/core/error.h"
#include "platform/core/text.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/variables.h"
#include "platform/remote/connections.h"
#include "platform/sql/local_sql.h"
#include "platform/sql/translation.h"
#include "platform/tables/table.h"
#include "platform/tables/transaction.h"
#include "procs/kelofunc/data_access.h"
#include "procs/kelofunc/dialect.h"
#include "procs/kelofunc/session_object.h"

#include <list>
#include <optional>

namespace kelo::suite {
namespace {

Object& settingsObject() {
    Object* settings = sessionObject();
    if (!settings || !settings->get("nconectiontype").isNumber())
        throw Error(errors::operandMismatch, "Veza s podacima nije postavljena (oappset.nconectiontype).");
    return *settings;
}

remote::Server& server() {
    return remote::Connections::current().get(settingsObject().get("cdatasource"));
}

/// The values of a statement's bare `?` markers, as the private variables that its text names instead, for
/// the length of the scope.
class NamedParameters {
public:
    NamedParameters(const QString& statement, const Arguments& bound) {
        bool quoted = false;
        size_t next = 0;
        for (qsizetype at = 0; at < statement.size(); ++at) {
            const QChar c = statement[at];
            if (c == u'\'')
                quoted = !quoted;
            const bool bare = c == u'?' && !quoted &&
                              (at + 1 == statement.size() ||
                               !(statement[at + 1].isLetterOrNumber() || statement[at + 1] == u'_'));
            if (!bare) {
                text_ += c;
                continue;
            }
            // Named by position, so that the same statement has the same text each time and is translated
            // once; a statement that runs later may hide these names, but this one has read them by then.
            const QString name = QString("_suite_p%1").arg(next + 1);
            values_.emplace_back(Name(name), next < bound.size() ? bound[next] : Value::null());
            ++next;
            text_ += u'?' + name;
        }
    }
    const QString& text() const { return text_; }

private:
    QString text_;
    std::list<Private> values_;
};

/// A result alias of its own for each statement that runs at once.
class ResultAlias {
public:
    ResultAlias() : name_(QString("_suite_rows%1").arg(++open_)) {}
    ~ResultAlias() {
        if (cursors::WorkAreas::current().find(Name(name_)))
            cursors::WorkAreas::current().close(Name(name_));
        --open_;
    }
    ResultAlias(const ResultAlias&) = delete;
    ResultAlias& operator=(const ResultAlias&) = delete;
    const QString& name() const { return name_; }

private:
    static inline int open_ = 0;
    QString name_;
};

Rows rowsOf(const tables::TablePtr& table) {
    tables::Fields columns = table->layout().fields();
    std::vector<Arguments> rows;
    const int count = table->recordCount();
    rows.reserve(static_cast<size_t>(count));
    for (tables::RecordNumber number = 1; number <= count; ++number) {
        const QByteArray record = table->record(number);
        Arguments values;
        for (int field = 0; field < table->layout().fieldCount(); ++field)
            values.push_back(table->value(record.constData(), field));
        rows.push_back(std::move(values));
    }
    return Rows(std::move(columns), std::move(rows));
}

} // namespace

Rows::Rows(tables::Fields columns, std::vector<Arguments> rows)
    : columns_(std::move(columns)), rows_(std::move(rows)) {}

const Value& Rows::at(size_t row, const QString& column) const {
    const QString name = lower(column);
    for (size_t position = 0; position < columns_.size(); ++position)
        if (lower(columns_[position].name) == name)
            return rows_.at(row).at(position);
    throw Error(errors::badArgument, "Upit nema stupac " + column + ".");
}

bool onServer() {
    return settingsObject().get("nconectiontype") != Value(1);
}

Rows selectRows(const QString& statement, const Arguments& bound) {
    const cursors::SelectedArea kept(cursors::WorkAreas::current().selected());
    const NamedParameters parameters(statement, bound);
    const ResultAlias alias;
    crecursor(parameters.text(), alias.name(), false);
    return rowsOf(cursors::cursorOf(Name(alias.name()))->table());
}

qint64 changeRows(const QString& statement, const Arguments& bound) {
    const QString text = removelyndatabase(statement);
    if (!onServer())
        return sql::execute(text, bound);
    return server().execute(text, bound).changed;
}

void updateRows(const QString& statement, const Arguments& bound, const QString& table,
                const std::function<void(cursors::Cursor& rows)>& edit) {
    const cursors::SelectedArea kept(cursors::WorkAreas::current().selected());
    const NamedParameters parameters(statement, bound);
    const ResultAlias alias;
    // The statement's database prefixes go, as every statement's do; so does the table's.
    const ObjectPtr cursor =
        crecursorRW(parameters.text(), keyFieldOf(table), table.mid(table.indexOf(u'!') + 1), alias.name());
    const cursors::CursorPtr rows = cursors::cursorOf(Name(alias.name()));
    rows->goTop();
    edit(*rows);
    rows->update(true, true);
}

void asOneTransaction(const std::function<void()>& work) {
    if (!onServer()) {
        tables::Transaction transaction;
        work();
        transaction.commit();
        return;
    }
    remote::Transaction transaction(server());
    work();
    transaction.commit();
}

void lockRows(const QString& table, const QString& condition, const Arguments& bound) {
    const QString name = checkedTable(table, "tablice");
    if (!onServer()) {
        const qsizetype mark = name.indexOf(u'!');
        sql::findTable(mark < 0 ? QString() : name.left(mark), name.mid(mark + 1))->lockForWriting();
        return;
    }
    // An update that changes nothing still takes the rows' locks, in every server's dialect.
    const QString key = keyFieldOf(name);
    server().execute(
        removelyndatabase("UPDATE " + name + " SET " + key + " = " + key + " WHERE " + condition), bound);
}

QString checkedName(const QString& name, const QString& what) {
    const QString plain = trimmed(name);
    if (!isIdentifier(plain))
        throw Error(errors::badArgument, "Neispravan naziv " + what + ": \"" + name + "\".");
    return plain;
}

QString checkedTable(const QString& name, const QString& what) {
    const QString plain = trimmed(name);
    const QStringList parts = plain.split(u'!');
    if (parts.size() > 2 ||
        !std::all_of(parts.begin(), parts.end(), [](const QString& part) { return isIdentifier(part); }))
        throw Error(errors::badArgument, "Neispravan naziv " + what + ": \"" + name + "\".");
    return plain;
}

QString keyFieldOf(const QString& table) {
    return table.mid(table.indexOf(u'!') + 1) + "ID";
}

} // namespace kelo::suite
