#include "platform/cursors/work_areas.h"
#include "platform/remote/connections.h"
#include "platform/remote/new_keys.h"
#include "platform/remote/remote_cursor.h"
#include "tests/support/scripted_sql_server.h"
#include "tests/support/session_test.h"

#include <QUuid>

namespace kelo::remote {
namespace {

using test::ScriptedSqlServer;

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
        // Replacing the argument changes the command that is sent, so the insert and the storing
        // of its identity travel as one batch.
        arguments[2] = arguments[2].text() + "\r\n" + sqlServerKeyLines(guids.back());
        return Value(true);
    });
    cursor->overrideMethod("AfterInsert", [&](Object&, Arguments& arguments) {
        // guids.back() is the right GUID because an insert's events finish before the next insert
        // begins; sending both inserts first would give both rows the second key.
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
    const auto batch = test::sqlServerInsertBatch;
    // The order matters: a key is read and its work row deleted before the next batch goes out,
    // and the whole write sits between begin and commit.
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
    // The scripted server hands out 41 and then 42; swapped or repeated values would mean that a
    // row took another insert's key.
    EXPECT_EQ(result->value(0), Value(41));
    result->skip();
    EXPECT_EQ(result->value(0), Value(42));
    // A GUID that the work table does not hold gives no key.
    EXPECT_EQ(sqlServerNewKey(*server, QString(32, 'F')), Value(0));
}

} // namespace
} // namespace kelo::remote
