#include "procs/q5PublicFunc/suite_statements.h"

#include "platform/core/error.h"
#include "platform/core/text.h"
#include "platform/cursors/work_areas.h"
#include "platform/remote/connections.h"
#include "platform/sql/local_sql.h"
#include "platform/sql/translation.h"
#include "platform/tables/table.h"
#include "platform/tables/transaction.h"
#include "procs/kelofunc/dialect.h"
#include "procs/kelofunc/session_object.h"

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
    const QString text = removelyndatabase(statement);
    if (!onServer())
        return rowsOf(sql::select(text, bound));
    return rowsOf(server().execute(text, bound).rows);
}

qint64 changeRows(const QString& statement, const Arguments& bound) {
    const QString text = removelyndatabase(statement);
    if (!onServer())
        return sql::execute(text, bound);
    return server().execute(text, bound).changed;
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
    changeRows("UPDATE " + name + " SET " + key + " = " + key + " WHERE " + condition, bound);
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
