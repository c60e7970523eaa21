// No SQL Server can be had here: a scripted server takes its place, keeps `##tmprecordid` and hands out
// identity values as the real one does, and records every statement that reaches it.

#include "platform/cursors/work_areas.h"
#include "platform/remote/connections.h"
#include "platform/remote/new_keys.h"
#include "platform/remote/remote_cursor.h"
#include "tests/support/session_test.h"

#include <QRegularExpression>
#include <QUuid>

namespace kelo::remote {
namespace {

using tables::Field;
using tables::FieldType;

class ScriptedSqlServer final : public Server {
public:
    Dialect dialect() const override { return Dialect::SqlServer; }
    const QString& connectionString() const override { return connectionString_; }

    Outcome execute(const QString& statement, const Arguments& bound, const FetchOptions&) override {
        sent << statement;
        boundValues.push_back(bound);
        static const QRegularExpression stored("values \\('([0-9A-F]{32})',@inewid\\)");
        if (statement.startsWith("INSERT INTO robprom")) {
            if (const QRegularExpressionMatch match = stored.match(statement); match.hasMatch())
                workTable[match.captured(1)] = ++identity;
            return {.changed = 1};
        }
        if (statement.startsWith("Select * from ##tmprecordid where SESGUID='")) {
            const QString guid = statement.section('\'', 1, 1);
            auto rows = tables::Table::inMemory(
                {{.name = "SESGUID", .width = 32}, {.name = "NewIDValue", .type = FieldType::Integer}});
            if (workTable.contains(guid))
                rows->append({{0, guid}, {1, workTable[guid]}});
            return {.rows = rows};
        }
        if (statement.startsWith("delete from ##tmprecordid where SESGUID='")) {
            workTable.remove(statement.section('\'', 1, 1));
            return {.changed = 1};
        }
        if (statement.startsWith("select robpromID, sifra from robprom"))
            return {.rows = tables::Table::inMemory({{.name = "robpromID", .type = FieldType::Integer},
                                                     {.name = "sifra", .width = 10, .nullable = true}})};
        return {.changed = 1};
    }
    tables::Fields columnsOf(const QString&) override { return {}; }
    void begin() override { sent << "<begin>"; }
    void commit() override { sent << "<commit>"; }
    void rollback() override { sent << "<rollback>"; }
    bool inTransaction() const override { return false; }

    QStringList sent;
    std::vector<Arguments> boundValues;
    QHash<QString, int> workTable;
    int identity = 40;

private:
    QString connectionString_ = "Driver=SQL Server;Server=scripted;";
};

TEST(SqlServerKeysTest, EveryInsertStoresAndFetchesItsOwnIdentityByItsGuid) {
    const kelo::test::Sandbox sandbox;
    const Session session;
    auto server = std::make_shared<ScriptedSqlServer>();
    const int handle = Connections::current().add(server);
    auto cursor = create<RemoteCursor>();
    cursor->dataSourceType = "ODBC";
    cursor->dataSource = handle;
    cursor->alias = "c1";
    cursor->tables = "robprom";
    cursor->keyFieldList = "robpromID";
    cursor->updateNameList = "robpromID robprom.robpromID,sifra robprom.sifra";
    cursor->updatableFieldList = "robpromID,sifra";
    cursor->selectCommand = "select robpromID, sifra from robprom";
    QStringList guids;
    // The suite's insert event: a GUID per insert and the lines that keep the identity under it.
    cursor->overrideMethod("BeforeInsert", [&](Object&, Arguments& arguments) {
        guids << QUuid::createUuid().toString(QUuid::Id128).toUpper();
        arguments[2] = arguments[2].text() + "\r\n" + sqlServerKeyLines(guids.back());
        return Value(true);
    });
    cursor->overrideMethod("AfterInsert", [&](Object&, Arguments& arguments) {
        if (arguments[3].isTrue())
            cursors::WorkAreas::current().get("c1")->setValue(0, sqlServerNewKey(*server, guids.back()));
        return Value(true);
    });
    ASSERT_TRUE(cursor->CursorFill());
    const cursors::CursorPtr result = cursors::WorkAreas::current().get("c1");
    for (const char* code : {"Š1", "Ž2"}) {
        result->appendBlank();
        result->setValue(1, code);
    }
    result->update(true, true);

    ASSERT_EQ(guids.size(), 2);
    EXPECT_NE(guids[0], guids[1]);
    auto batch = [](const QString& guid) {
        return "INSERT INTO robprom (sifra) VALUES (?)\r\n"
               "declare @inewid int\r\n"
               "select @inewid=SCOPE_IDENTITY()\r\n"
               "IF object_id('tempdb..##tmprecordid')  IS NULL\r\n"
               "CREATE TABLE ##tmprecordid(SESGUID char(32),NewIDValue int);\r\n"
               "insert into ##tmprecordid(SESGUID,NewIDValue) values ('" +
               guid + "',@inewid)\r\n";
    };
    EXPECT_THAT(
        server->sent,
        testing::ElementsAre("select robpromID, sifra from robprom", "<begin>", batch(guids[0]),
                             "Select * from ##tmprecordid where SESGUID='" + guids[0] + "'",
                             "delete from ##tmprecordid where SESGUID='" + guids[0] + "'", batch(guids[1]),
                             "Select * from ##tmprecordid where SESGUID='" + guids[1] + "'",
                             "delete from ##tmprecordid where SESGUID='" + guids[1] + "'", "<commit>"));
    EXPECT_EQ(server->boundValues[1], Arguments{"Š1"}); // the select has none, and begin is no statement
    EXPECT_TRUE(server->workTable.isEmpty());
    result->goTop();
    EXPECT_EQ(result->value(0), Value(41));
    result->skip();
    EXPECT_EQ(result->value(0), Value(42));
    // A GUID that the work table does not hold gives no key.
    EXPECT_EQ(sqlServerNewKey(*server, QString(32, 'F')), Value(0));
}

} // namespace
} // namespace kelo::remote
