/*
 * Builds the SQL Server lines that record an insert's identity value, and reads a new key back on
 * either family of server. Both readers take one column of the last row through the same helper,
 * and a read that fails ends as 0, not as an error.
 */
#include "platform/remote/new_keys.h"

#include "platform/expr/error_handling.h"

namespace kelo::remote {
namespace {

/// The last row's value of the column, or 0.
Value lastValue(const Outcome& outcome, const Name& column) {
    if (!outcome.rows || outcome.rows->recordCount() == 0)
        return 0;
    const int field = outcome.rows->layout().find(column);
    if (field < 0)
        return 0;
    const QByteArray record = outcome.rows->record(outcome.rows->recordCount());
    const Value key = outcome.rows->value(record.constData(), field);
    // SCOPE_IDENTITY() is null when its scope made no identity value; the stored null comes back
    // as 0.
    return key.isNull() ? Value(0) : key;
}

} // namespace

QString sqlServerKeyLines(const QString& guid) {
    return "declare @inewid int\r\n"
           "select @inewid=SCOPE_IDENTITY()\r\n"
           "IF object_id('tempdb..##tmprecordid')  IS NULL\r\n"
           "CREATE TABLE ##tmprecordid(SESGUID char(32),NewIDValue int);\r\n"
           "insert into ##tmprecordid(SESGUID,NewIDValue) values ('" +
           guid + "',@inewid)\r\n";
}

Value sqlServerNewKey(Server& server, const QString& guid) {
    // The GUID is ours, 32 hexadecimal digits, so it may stand in the text as the work table expects.
    Value key = 0;
    if (const auto failed = attempt([&] {
            key = lastValue(server.execute("Select * from ##tmprecordid where SESGUID='" + guid + "'"),
                            "NewIDValue");
        }))
        return 0;
    // The outcome is dropped, so a delete that fails does not cost the caller the key already
    // read.
    attempt([&] { server.execute("delete from ##tmprecordid where SESGUID='" + guid + "'"); });
    return key;
}

Value postgresNewKey(Server& server, const QString& table, const QString& keyField) {
    Value key = 0;
    attempt([&] {
        // currval fails while this session has drawn nothing from the sequence, and the key then
        // stays 0.
        key = lastValue(server.execute("select currval(cast(? as regclass)) as newid",
                                       Arguments{"sq_" + table + "_" + keyField}),
                        "newid");
    });
    return key;
}

} // namespace kelo::remote
