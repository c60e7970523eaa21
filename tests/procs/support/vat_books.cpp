#include "tests/procs/support/vat_books.h"

#include "platform/cursors/work_areas.h"
#include "platform/remote/connections.h"
#include "platform/tables/container.h"
#include "procs/kelofunc/session_object.h"
#include "tests/support/postgres.h"

namespace kelo::test {
namespace {

using tables::FieldType;

enum class Kind { Key, Text, Memo, Amount, Count, Date, Stamp };

struct Column {
    const char* name;
    Kind kind;
    int width = 0;
};

struct TableDefinition {
    const char* name;
    std::vector<Column> columns;
};

const std::vector<Column> auditColumns{
    {"korisnik", Kind::Text, 40}, {"tip_upd", Kind::Text, 1}, {"datum_upd", Kind::Stamp}};

std::vector<Column> withAudit(std::vector<Column> columns) {
    columns.insert(columns.end(), auditColumns.begin(), auditColumns.end());
    return columns;
}

/// The tables once, for both back ends.
const std::vector<TableDefinition>& definitions() {
    static const std::vector<TableDefinition> tables{
        {"ura",
         withAudit({{"uraid", Kind::Key},         {"oz_nal", Kind::Text, 2},    {"br_nal", Kind::Text, 8},
                    {"rbr", Kind::Count},         {"broj_rn", Kind::Text, 20},  {"datum", Kind::Date},
                    {"akonto", Kind::Text, 10},   {"nazivro1", Kind::Text, 40}, {"matbr", Kind::Text, 13},
                    {"iznosb_pdv", Kind::Amount}, {"iznoss_pdv", Kind::Amount}, {"ukupno", Kind::Amount},
                    {"odbitida", Kind::Amount},   {"odbitine", Kind::Amount},   {"datupl", Kind::Date},
                    {"iznosupl", Kind::Amount},   {"veza_", Kind::Text, 20},    {"vrsta", Kind::Text, 20},
                    {"sifjt", Kind::Text, 4},     {"osn_0", Kind::Amount},      {"osn1", Kind::Amount},
                    {"odbitida1", Kind::Amount},  {"odbitine1", Kind::Amount},  {"odbitida2", Kind::Amount},
                    {"odbitine2", Kind::Amount},  {"iznosb_pdv2", Kind::Amount}})},
        {"ira",
         withAudit({{"iraid", Kind::Key},         {"oz_nal", Kind::Text, 2},    {"br_nal", Kind::Text, 8},
                    {"rbr", Kind::Count},         {"broj_rn", Kind::Text, 20},  {"datum", Kind::Date},
                    {"akonto", Kind::Text, 10},   {"nazivro1", Kind::Text, 40}, {"matbr", Kind::Text, 13},
                    {"iznoss_pdv", Kind::Amount}, {"nepodlj", Kind::Amount},    {"izvoz", Kind::Amount},
                    {"ostalo", Kind::Amount},     {"cl15_osn", Kind::Amount},   {"cl15_porez", Kind::Amount},
                    {"kpot_osn", Kind::Amount},   {"kpot_porez", Kind::Amount}, {"datupl", Kind::Date},
                    {"iznosupl", Kind::Amount},   {"veza_", Kind::Text, 20},    {"vrsta", Kind::Text, 20},
                    {"k_14", Kind::Amount},       {"k_15", Kind::Amount},       {"sifjt", Kind::Text, 4},
                    {"osn_0", Kind::Amount},      {"utuzem", Kind::Amount},     {"osn1", Kind::Amount},
                    {"porez1", Kind::Amount},     {"osn2", Kind::Amount},       {"porez2", Kind::Amount}})},
        {"korvel",
         {{"akonto", Kind::Text, 10},
          {"nazivro1", Kind::Text, 40},
          {"sifraro", Kind::Text, 10},
          {"oib", Kind::Text, 11}}},
        {"jutrfil", {{"sifjt", Kind::Text, 4}, {"imejt", Kind::Text, 40}}},
        {"prometna",
         {{"broj_konta", Kind::Text, 10},
          {"akonto", Kind::Text, 10},
          {"brojdok", Kind::Text, 20},
          {"datknj", Kind::Date},
          {"duguje", Kind::Amount}}},
        {"pdv_zag",
         {{"pdv_zagid", Kind::Key},
          {"pdv_zagguid", Kind::Text, 32},
          {"datumod", Kind::Date},
          {"datumdo", Kind::Date}}},
        {"pdv_sta", withAudit({{"pdv_staid", Kind::Key},
                               {"id", Kind::Text, 2},
                               {"opis", Kind::Memo},
                               {"pdv_zagguid", Kind::Text, 32},
                               {"oznaka", Kind::Count},
                               {"iznos1", Kind::Amount},
                               {"iznos2", Kind::Amount}})},
    };
    return tables;
}

tables::Field localField(const Column& column) {
    switch (column.kind) {
    case Kind::Key: return {.name = column.name, .type = FieldType::Integer, .autoIncrement = true};
    case Kind::Text: return {.name = column.name, .width = column.width};
    case Kind::Memo: return {.name = column.name, .type = FieldType::Memo};
    case Kind::Amount: return {.name = column.name, .type = FieldType::Numeric, .width = 14, .decimals = 2};
    case Kind::Count: return {.name = column.name, .type = FieldType::Numeric, .width = 5};
    case Kind::Date: return {.name = column.name, .type = FieldType::Date, .nullable = true};
    case Kind::Stamp: return {.name = column.name, .type = FieldType::DateTime, .nullable = true};
    }
    return {};
}

QString serverColumn(const QString& table, const Column& column) {
    switch (column.kind) {
    case Kind::Key:
        return QString("%1 integer primary key default nextval('sq_%2_%1')").arg(column.name, table);
    case Kind::Text: return QString("%1 char(%2)").arg(column.name).arg(column.width);
    case Kind::Memo: return QString(column.name) + " text";
    case Kind::Amount: return QString(column.name) + " numeric(14,2)";
    case Kind::Count: return QString(column.name) + " numeric(5,0)";
    case Kind::Date: return QString(column.name) + " date";
    case Kind::Stamp: return QString(column.name) + " timestamp";
    }
    return {};
}

QString serverTables() {
    QStringList statements;
    for (const TableDefinition& table : definitions()) {
        QStringList columns;
        for (const Column& column : table.columns) {
            if (column.kind == Kind::Key)
                statements << QString("create sequence sq_%1_%2").arg(table.name, column.name);
            columns << serverColumn(table.name, column);
        }
        statements << QString("create table %1 (%2)").arg(table.name, columns.join(", "));
    }
    return statements.join("; ");
}

} // namespace

VatBooks::VatBooks(BackEnd backEnd) : backEnd_(backEnd) {
    appset();
    Object& settings = *sessionObject();
    if (backEnd == BackEnd::Local) {
        const tables::ContainerPtr database = tables::Container::create("pdv");
        for (const TableDefinition& table : definitions()) {
            tables::Fields fields;
            for (const Column& column : table.columns)
                fields.push_back(localField(column));
            localTables_[table.name] = database->createTable(table.name, fields);
        }
        cursors::WorkAreas::current().openDatabase("pdv");
        settings.set("nconectiontype", 1);
        settings.set("cdatasource", "pdv");
        return;
    }
    connectionString_ = freshPostgresDatabase();
    connection_ = remote::Connections::current().add(std::make_shared<remote::Connection>(connectionString_));
    remote::Connections::current().get(connection_).execute(serverTables());
    settings.set("nconectiontype", 2);
    settings.set("cdatasource", connection_);
    settings.set("cconnectionstring", connectionString_);
}

void VatBooks::add(const QString& table, const Row& row) {
    if (backEnd_ == BackEnd::Postgres) {
        QStringList names;
        Arguments values;
        for (const auto& [name, value] : row) {
            names << name;
            values.push_back(value);
        }
        QStringList markers(names.size(), "?");
        remote::Connections::current()
            .get(connection_)
            .execute(
                QString("insert into %1 (%2) values (%3)").arg(table, names.join(", "), markers.join(", ")),
                values);
        return;
    }
    const tables::TablePtr& rows = localTables_.at(table);
    tables::FieldValues fields;
    for (const auto& [name, value] : row)
        fields.push_back({rows->layout().find(name), value});
    rows->append(fields);
}

} // namespace kelo::test
