/*
 * Looks up, opens and closes the databases of a company through script procedures, against real
 * folders on a mapped drive. The fixture leaves the cursor `sektor` open and a public variable
 * set, because the procedures build their paths from these two. The tests then follow two pieces
 * of shared state, the list of open databases and the current one, and check which calls may
 * change them.
 */
#include "procs/kelofunc/suite_databases.h"

#include "platform/core/files.h"
#include "platform/cursors/work_areas.h"
#include "platform/script/script.h"
#include "tests/support/session_test.h"

namespace kelo::test {
namespace {

using namespace tables;
using cursors::WorkAreas;

/// A company folder on drive F: with the year's database `merka` in its own folder, another in the folder
/// `roba2024`, and the directory database in a folder of its own.
class SuiteDatabases : public SessionTest {
protected:
    SuiteDatabases() {
        for (const QString folder : {"F:\\firma\\merka", "F:\\firma\\roba2024", "F:\\dijeljeno"})
            makeFolder(folder);
        Container::create("F:\\firma\\merka\\merka")->createTable("robprom", {{.name = "opis", .width = 5}});
        Container::create("F:\\firma\\roba2024\\roba");
        Container::create("F:\\dijeljeno\\korvel");
        // The blanks around the drive and the folder are deliberate test data: the paths must come
        // out right without them.
        Table::create("sektor", {{.name = "drive", .width = 10}, {.name = "sektor", .width = 20}})
            ->append({{0, "F: "}, {1, " firma "}});
        // The cursor stays open under its alias, which the procedures read; the last test closes
        // it to show the error.
        WorkAreas::current().use("sektor");
        // Only `korvel` is looked up through this variable, which already ends with the separator.
        execScript(R"(PUBLIC korvel_xpath
korvel_xpath = "F:\dijeljeno\")");
    }

    static QString current() {
        // No database need be current, and then the pointer is empty.
        const ContainerPtr& database = WorkAreas::current().currentDatabase();
        return database ? database->name() : "(none)";
    }

    static QStringList open() {
        QStringList names;
        for (const ContainerPtr& database : WorkAreas::current().databases())
            names << database->name();
        return names;
    }
};

TEST_F(SuiteDatabases, AreFoundInTheirFolderOfTheCompany) {
    struct Case {
        const char* call;
        bool exists;
    };
    // Folder and file name are separate: `roba` is found only when roba2024 is given as its
    // folder. VreloData counts as existing although the fixture makes no such database.
    const Case cases[] = {{"CHKQ5DATABASE('merka')", true},
                          {"CHKQ5DATABASE('merka', .F.)", true},
                          {"CHKQ5DATABASE('roba')", false}, // a name alone looks in the folder of that name
                          {"CHKQ5DATABASE('roba', 'roba2024')", true},
                          {"CHKQ5DATABASE('KORVEL')", true},
                          {"CHKQ5DATABASE('korvel', 'merka')", true}, // its folder is korvel_xpath alone
                          {"CHKQ5DATABASE('VreloData')", true},
                          {"CHKQ5DATABASE('tulo')", false}};
    for (const Case& each : cases)
        EXPECT_EQ(execScript(QString("RETURN ") + each.call), Value(each.exists)) << each.call;
    EXPECT_EQ(execScript("RETURN korvel_xpath()"), Value("F:\\dijeljeno\\"));
}

TEST_F(SuiteDatabases, OpenKeepsTheCurrentDatabase) {
    EXPECT_EQ(execScript("RETURN OPENQ5DATABASE('roba', 'roba2024')"), Value(true));
    EXPECT_EQ(open(), QStringList({"roba"}));
    EXPECT_EQ(current(), "(none)");
    WorkAreas::current().setDatabase(Name("roba"));
    EXPECT_EQ(execScript("RETURN OPENQ5DATABASE('korvel')"), Value(true));
    // Opening it again in another case succeeds and adds no second entry, as the list below shows.
    EXPECT_EQ(execScript("RETURN OPENQ5DATABASE('Korvel')"), Value(true));
    EXPECT_EQ(execScript("RETURN OPENQ5DATABASE('merka')"), Value(true));
    EXPECT_EQ(open(), QStringList({"roba", "korvel", "merka"}));
    EXPECT_EQ(current(), "roba");
    // Tables of the opened database are reached by its name.
    execScript("USE merka!robprom");
    EXPECT_EQ(current(), "roba");
    // The table must belong to merka although roba is current.
    EXPECT_EQ(WorkAreas::current().get()->table()->container()->name(), "merka");
}

TEST_F(SuiteDatabases, MissingOnesAreNotOpened) {
    EXPECT_EQ(execScript("RETURN OPENQ5DATABASE('tulo')"), Value(false));
    // The answer is true as in the existence check, but nothing is opened.
    EXPECT_EQ(execScript("RETURN OPENQ5DATABASE('vrelodata')"), Value(true));
    EXPECT_TRUE(open().isEmpty());
}

TEST_F(SuiteDatabases, CloseTakesTheTablesAlong) {
    execScript("OPENQ5DATABASE('merka')");
    execScript("OPENQ5DATABASE('korvel')");
    WorkAreas::current().setDatabase(Name("korvel"));
    // One that is not open changes nothing.
    EXPECT_EQ(execScript("RETURN CLOSEQ5DATABASE('roba')"), Value(true));
    EXPECT_EQ(current(), "korvel");
    // A cursor on a table of merka in a free work area, to be closed along with its database.
    execScript("USE merka!robprom IN 0");
    EXPECT_EQ(execScript("RETURN CLOSEQ5DATABASE('MERKA')"), Value(true));
    EXPECT_EQ(open(), QStringList({"korvel"}));
    // Closing an open database leaves none current, even though korvel was current and remains
    // open. Code that goes on working with korvel has to select it again.
    EXPECT_EQ(current(), "(none)");
    EXPECT_FALSE(WorkAreas::current().find(Name("robprom")));
    // `sektor` is a free table, so closing a database does not touch it.
    EXPECT_TRUE(WorkAreas::current().find(Name("sektor")));
}

TEST_F(SuiteDatabases, NeedTheCompanyRowAndTheDirectoryFolder) {
    WorkAreas::current().close(Name("sektor"));
    EXPECT_EQ(errorOf([] { execScript("CHKQ5DATABASE('merka')"); }).number, errors::unknownAlias);
    execScript("RELEASE korvel_xpath");
    // The error names the variable although `sektor` is closed too, so korvel does not fail for
    // want of the company row.
    EXPECT_EQ(errorOf([] { execScript("OPENQ5DATABASE('korvel')"); }).number, errors::unknownVariable);
}

} // namespace
} // namespace kelo::test
