/*
 * Makes small tables for a test on either back end, fills and changes them, and reads a column
 * back as one joined text. The constructor makes the database and `connect` points the session's
 * settings at it; `create` depends on that, as it finds the local database among the open ones and
 * the server through those settings. `create` also notes the fields that a test fills, and `add`,
 * `change` and `column` rely on its notes, so a table must be made here before they are used on
 * it.
 */
#include "tests/procs/support/rule_tables.h"

#include "platform/core/array.h"
#include "platform/core/text.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/session.h"
#include "platform/remote/connections.h"
#include "platform/tables/container.h"
#include "procs/kelofunc/session_object.h"
#include "tests/procs/support/suite_tables.h"
#include "tests/support/postgres.h"

#include <gtest/gtest.h>

namespace kelo::test {
namespace {

using tables::FieldType;

const QString localDatabase = "merka";

// A Numeric field of width 14 with 2 decimals becomes `numeric(14,2)`. A type without a case of
// its own becomes `char`, so its field needs a width of at least 1.
QString serverType(const tables::Field& field) {
    switch (field.type) {
    case FieldType::Numeric: return QString("numeric(%1,%2)").arg(field.width).arg(field.decimals);
    case FieldType::Integer: return "integer";
    case FieldType::Logical: return "boolean";
    case FieldType::Date: return "date";
    case FieldType::DateTime: return "timestamp";
    case FieldType::Memo: return "text";
    default: return QString("char(%1)").arg(field.width);
    }
}

// Reads the handle from the settings at each call, so statements go through the connection of the
// session that runs now. It suits the server back end alone: locally `cdatasource` holds the
// database name.
remote::Server& serverOfSession() {
    return remote::Connections::current().get(sessionObject()->get("cdatasource"));
}

} // namespace

RuleTables::RuleTables(BackEnd backEnd) : backEnd_(backEnd) {
    if (backEnd == BackEnd::Local)
        tables::Container::create(localDatabase);
    else
        connectionString_ = freshPostgresDatabase();
    connect();
}

// Changes the session's settings and not this object, hence const. On PostgreSQL each call adds
// another connection to the same database.
void RuleTables::connect() const {
    appset();
    Object& settings = *sessionObject();
    if (backEnd_ == BackEnd::Local) {
        cursors::WorkAreas::current().openDatabase(localDatabase);
        settings.set("nconectiontype", 1);
        settings.set("cdatasource", localDatabase);
        return;
    }
    const int connection =
        remote::Connections::current().add(std::make_shared<remote::Connection>(connectionString_));
    settings.set("nconectiontype", 2);
    settings.set("cdatasource", connection);
    settings.set("cconnectionstring", connectionString_);
}

void RuleTables::create(const QString& table, tables::Fields fields) {
    // Noted before the automatic key is put in front, so that position 0 in `add` is the first
    // field the test gave.
    fields_[table] = fields;
    const QString key = lower(table + "ID");
    const bool keyGiven = std::any_of(fields.begin(), fields.end(),
                                      [&](const tables::Field& field) { return lower(field.name) == key; });
    keyGiven_[table] = keyGiven;
    if (backEnd_ == BackEnd::Local) {
        if (!keyGiven)
            fields.insert(fields.begin(),
                          {.name = table + "ID", .type = FieldType::Integer, .autoIncrement = true});
        const tables::ContainerPtr database = cursors::WorkAreas::current().findDatabase(Name(localDatabase));
        database->createTable(table, fields); // open exclusively only while it is being made
        localTables_[table] = database->openTable(table);
        return;
    }
    QStringList columns;
    if (!keyGiven)
        columns.push_back(table + "ID serial primary key");
    for (const tables::Field& field : fields)
        columns.push_back(field.name + " " + serverType(field));
    serverOfSession().execute(QString("create table %1 (%2)").arg(table, columns.join(", ")));
}

void RuleTables::create(const QString& table, const QStringList& filled) {
    const TableDefinition& definition = suiteTable(table);
    const tables::Fields all = localFields(definition);
    tables::Fields& fields = fields_[table];
    for (const QString& name : filled) {
        const auto field = std::find_if(all.begin(), all.end(), [&](const tables::Field& each) {
            return lower(each.name) == lower(name);
        });
        // The failure does not end the test, but the name gets no place among the noted fields, so
        // its value in `add` would fall to the next noted column.
        if (field == all.end())
            ADD_FAILURE() << "The table " << table.toStdString() << " has no column " << name.toStdString();
        else
            fields.push_back(*field);
    }
    // The key comes with the catalogue's definition and is normally not among the filled names;
    // `change` and `column` then call it by the table's name + "ID".
    keyGiven_[table] = false;
    if (backEnd_ == BackEnd::Local) {
        const tables::ContainerPtr database = cursors::WorkAreas::current().findDatabase(Name(localDatabase));
        createLocalTable(*database, definition);
        localTables_[table] = database->openTable(table);
        return;
    }
    serverOfSession().execute(serverStatements(definition).join("; "));
}

// Pairs values with the noted fields by position. Two values fill the first two fields and leave
// the rest to the engine; one value more than there are fields throws from `at`.
void RuleTables::add(const QString& table, const Arguments& values) {
    const tables::Fields& fields = fields_.at(table);
    if (backEnd_ == BackEnd::Local) {
        const tables::TablePtr& rows = localTables_.at(table);
        tables::FieldValues record;
        for (size_t field = 0; field < values.size(); ++field)
            record.push_back({rows->layout().find(Name(fields.at(field).name)), values[field]});
        rows->append(record);
        return;
    }
    QStringList names;
    for (size_t field = 0; field < values.size(); ++field)
        names.push_back(fields.at(field).name);
    const QStringList markers(static_cast<qsizetype>(values.size()), "?");
    serverOfSession().execute(
        QString("insert into %1 (%2) values (%3)").arg(table, names.join(", "), markers.join(", ")), values);
}

void RuleTables::change(const QString& table, const Value& key, const QString& field, const Value& value) {
    // A key that the test gave itself is taken to be the first field, so such a table must list it
    // first.
    const QString keyField = keyGiven_.at(table) ? fields_.at(table).front().name : table + "ID";
    if (backEnd_ == BackEnd::Postgres) {
        serverOfSession().execute(QString("update %1 set %2 = ? where %3 = ?").arg(table, field, keyField),
                                  {value, key});
        return;
    }
    const tables::TablePtr& rows = localTables_.at(table);
    const int keyPosition = rows->layout().find(Name(keyField));
    for (tables::RecordNumber number = 1; number <= rows->recordCount(); ++number)
        if (rows->value(rows->record(number).constData(), keyPosition) == key)
            rows->update(number, {{rows->layout().find(Name(field)), value}});
}

// The server's answer has one value a line, and the line breaks become bars, so `A` and `B` read
// as `A|B`. The local branch does not sort: it walks the records by number, from 1.
QString RuleTables::column(const QString& table, const QString& field) {
    if (backEnd_ == BackEnd::Postgres)
        return psql(connectionString_,
                    QString("select trim(cast(%1 as text)) from %2 order by %3")
                        .arg(field, table,
                             keyGiven_.at(table) ? fields_.at(table).front().name : table + "ID"))
            .trimmed()
            .split('\n')
            .join('|');
    const tables::TablePtr& rows = localTables_.at(table);
    const int position = rows->layout().find(Name(field));
    QStringList values;
    for (tables::RecordNumber number = 1; number <= rows->recordCount(); ++number) {
        const QByteArray record = rows->record(number);
        const Value value = rows->value(record.constData(), position);
        // A value that is neither text nor number, such as a date, becomes `?` here, while the
        // server casts it to text; tests that compare both back ends have to keep to text and
        // numbers.
        values.push_back(value.isText()     ? trimmed(value.text())
                         : value.isNumber() ? value.number().toString()
                                            : "?");
    }
    return values.join('|');
}

// The array counts from 1, so the name goes into its fifth and last element.
void runAs(const QString& application) {
    const ArrayPtr texts = Array::make(5);
    texts->at(5) = application;
    variables().declarePublic("aaplikacija") = texts;
}

} // namespace kelo::test
