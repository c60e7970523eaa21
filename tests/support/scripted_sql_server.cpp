/*
 * Answers the statements of a remote connection by matching their text, without parsing SQL. An
 * insert batch stores a new identity in `workTable` under its GUID, a later select reads it back
 * as a row, and a delete drops it. Tests can then check `sent` and `boundValues`.
 */
#include "tests/support/scripted_sql_server.h"

#include <QRegularExpression>

namespace kelo::test {

using tables::FieldType;

ScriptedSqlServer::ScriptedSqlServer()
    : columns{{.name = "robpromID", .type = FieldType::Integer},
              {.name = "sifra", .width = 10, .nullable = true}} {}

remote::Outcome ScriptedSqlServer::execute(const QString& statement, const Arguments& bound,
                                           const remote::FetchOptions& options) {
    sent << statement;
    // Transaction marks go into `sent` alone, so after a begin() the two lists no longer share
    // their indexes.
    boundValues.push_back(bound);
    static const QRegularExpression stored("values \\('([0-9A-F]{32})',@inewid\\)");
    if (statement.startsWith("INSERT INTO ")) {
        // Only a batch with a GUID of 32 upper-case hex digits draws an identity. The first is 41,
        // since the count starts at 40 and is raised before it is stored.
        if (const QRegularExpressionMatch match = stored.match(statement); match.hasMatch())
            workTable[match.captured(1)] = ++identity;
        return {.changed = 1};
    }
    if (statement.startsWith("Select * from ##tmprecordid where SESGUID='")) {
        auto rows = tables::Table::inMemory(
            {{.name = "SESGUID", .width = 32}, {.name = "NewIDValue", .type = FieldType::Integer}});
        if (const QString guid = statement.section('\'', 1, 1); workTable.contains(guid))
            rows->append({{0, guid}, {1, workTable[guid]}});
        return {.rows = rows};
    }
    if (statement.startsWith("delete from ##tmprecordid where SESGUID='")) {
        workTable.remove(statement.section('\'', 1, 1));
        return {.changed = 1};
    }
    // This must follow the work table's branch, whose "Select" would match here too and bring no
    // row.
    if (statement.startsWith("SELECT", Qt::CaseInsensitive))
        return {.rows = tables::Table::inMemory(options.schema ? *options.schema : columns)};
    return {.changed = 1};
}

QString sqlServerInsertBatch(const QString& guid) {
    return "INSERT INTO robprom (sifra) VALUES (?)\r\n"
           "declare @inewid int\r\n"
           "select @inewid=SCOPE_IDENTITY()\r\n"
           "IF object_id('tempdb..##tmprecordid')  IS NULL\r\n"
           "CREATE TABLE ##tmprecordid(SESGUID char(32),NewIDValue int);\r\n"
           "insert into ##tmprecordid(SESGUID,NewIDValue) values ('" +
           guid + "',@inewid)\r\n";
}

} // namespace kelo::test
