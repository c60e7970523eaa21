// The data cursor's path to SQL Server, against the scripted server.

#include "kelo_class/acursoradapter/datacursor.h"
#include "platform/cursors/work_areas.h"
#include "platform/remote/connections.h"
#include "procs/kelofunc/data_access.h"
#include "procs/kelofunc/session_object.h"
#include "tests/support/scripted_sql_server.h"
#include "tests/support/session_test.h"

#include <gmock/gmock.h>

namespace kelo {
namespace {

using test::ScriptedSqlServer;
const auto keyBatch = test::sqlServerInsertBatch;

TEST(SqlServerDataCursorTest, EachInsertTakesItsOwnIdentityAndIsLoggedAsSent) {
    const test::Sandbox sandbox;
    const Session session;
    auto server = std::make_shared<ScriptedSqlServer>();
    appset();
    sessionObject()->set("nconectiontype", 2);
    sessionObject()->set("cdatasource", remote::Connections::current().add(server));
    sessionObject()->set("cconnectionstring", server->connectionString());
    variables().declarePublic("nsqllog") = 1;

    const auto cursor = std::dynamic_pointer_cast<datacursor>(
        crecursorRW("select * from robprom", "robpromID", "robprom", "c1"));
    ASSERT_TRUE(cursor);
    EXPECT_EQ(cursor->cdriver, "MSSQL");
    const cursors::CursorPtr rows = cursors::WorkAreas::current().get("c1");
    QStringList guids;
    cursor->overrideMethod("BeforeInsert", [&](Object& self, Arguments& arguments) {
        const Value result = Object::callInherited(arguments);
        guids << self.get("SesGuid").text();
        return result;
    });
    for (const char* code : {"Š1", "Ž2"}) {
        rows->appendBlank();
        rows->setValue(1, code);
    }
    rows->update(true, true);

    ASSERT_EQ(guids.size(), 2);
    EXPECT_NE(guids[0], guids[1]);
    EXPECT_THAT(server->sent,
                testing::ElementsAre(
                    "SELECT *  FROM robprom ", "SELECT *  FROM robprom ", "<begin>", keyBatch(guids[0]),
                    "Select * from ##tmprecordid where SESGUID='" + guids[0] + "'",
                    "delete from ##tmprecordid where SESGUID='" + guids[0] + "'", keyBatch(guids[1]),
                    "Select * from ##tmprecordid where SESGUID='" + guids[1] + "'",
                    "delete from ##tmprecordid where SESGUID='" + guids[1] + "'", "<commit>"));
    EXPECT_EQ(server->boundValues[2], Arguments{"Š1"});
    EXPECT_EQ(server->boundValues[5], Arguments{"Ž2"});
    EXPECT_TRUE(server->workTable.isEmpty());
    EXPECT_TRUE(cursor->get("SesGuid").isNull());
    rows->goBottom();
    EXPECT_EQ(rows->value(0), Value(42));
    rows->skip(-1);
    EXPECT_EQ(rows->value(0), Value(41));

    // A row that brings its own key is sent as it is, and no identity is asked for.
    server->sent.clear();
    rows->appendBlank();
    rows->setValue(0, 7);
    rows->setValue(1, "Đ3");
    rows->update(true, true);
    EXPECT_THAT(
        server->sent,
        testing::ElementsAre("<begin>", "INSERT INTO robprom (robpromID, sifra) VALUES (?, ?)", "<commit>"));
    EXPECT_EQ(rows->value(0), Value(7));

    // The log holds the prepared statements and the inserts as sent, with no value in them.
    const QByteArray expected = "select * from robprom\r;SELECT *  FROM robprom \r;" +
                                keyBatch(guids[0]).toLatin1() + "\r;" + keyBatch(guids[1]).toLatin1() +
                                "\r;" + "INSERT INTO robprom (robpromID, sifra) VALUES (?, ?)\r;";
    EXPECT_EQ(test::bytesReadByPython("c:\\SqlLog.txt"), expected);
}

} // namespace
} // namespace kelo
