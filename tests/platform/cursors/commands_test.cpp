#include "platform/cursors/cursor_errors.h"
#include "platform/script/script.h"
#include "platform/tables/container.h"
#include "tests/platform/cursors/cursor_support.h"

namespace kelo::cursors {
namespace {

using Commands = CursorTest;

TEST_F(Commands, MoveSearchAndEditTablesOfWorkAreas) {
    EXPECT_EQ(execScript(R"(
        SET DELETED ON
        USE roba ORDER sifra
        s = ""
        SCAN FOR kolicina > 1
            s = s + TRIM(sifra) + STR(RECNO(), 1) + ","
        ENDSCAN
        SEEK "b"
        s = s + IIF(FOUND(), "found" + STR(RECNO(), 1), "missing")
        SET ORDER TO
        GO BOTTOM
        SKIP -1
        s = s + STR(RECNO(), 2) + ORDER() + "|"
        SET FILTER TO sifra = "a"
        LOCATE FOR kolicina > 3
        DO WHILE FOUND()
            s = s + STR(RECNO(), 1)
            CONTINUE
        ENDDO
        SET FILTER TO
        GO 2
        REPLACE naziv WITH "prvi", kolicina WITH kolicina * 10
        APPEND BLANK
        REPLACE sifra WITH "d", naziv WITH "novi" + roba.naziv
        DELETE FOR sifra = "c"
        SELECT 0
        USE roba AGAIN ALIAS druga
        COUNT = RECCOUNT()
        USE
        SELECT roba
        RETURN s + "|" + ALIAS() + STR(COUNT, 2) + STR(SELECT("druga"), 2)
    )"),
              Value("ab4,b3,c1,found3 3|4|ROBA 6 0"));
    EXPECT_THAT(stored("roba", "naziv"),
                ElementsAre("roba c", "prvi", "roba b", "roba ab", "roba aa", "novi"));
    EXPECT_THAT(stored("roba", "kolicina"), ElementsAre("3", "10", "2", "4", "5", "0"));
    EXPECT_EQ(test::runPython(R"(
import dbfread
table = dbfread.DBF('roba.dbf')
print([row['SIFRA'] for row in table], [row['SIFRA'] for row in table.deleted])
)"),
              "['a', 'b', 'ab', 'd'] ['c', 'aa']\n");
}

TEST_F(Commands, WithInMeanThatAreaAsIfItWereSelected) {
    EXPECT_EQ(execScript(R"(
        USE roba
        SELECT 0
        USE roba AGAIN ALIAS druga
        SELECT roba
        REPLACE kolicina WITH RECNO() * 10 FOR RECNO() > 3 IN druga
        RETURN ALIAS() + STR(RECNO(), 2) + STR(RECNO("druga"), 2))"),
              Value("ROBA 1 6"));
    EXPECT_THAT(stored("roba", "kolicina"), ElementsAre("3", "1", "2", "40", "50"));
}

TEST_F(Commands, OpenTablesOfDatabasesAndResultsByName) {
    const tables::ContainerPtr database = tables::Container::create("skladiste");
    database->createTable("artikli_sa_dugim_imenom", {{.name = "naziv_artikla", .width = 6}})
        ->append({{0, "mlijeko"}});
    WorkAreas::current()
        .open(tables::Table::inMemory({{.name = "iznos", .type = tables::FieldType::Integer}}), "c1")
        ->append({{0, 5}});
    EXPECT_EQ(execScript(R"(
        SELECT 0
        USE skladiste!artikli_sa_dugim_imenom ALIAS art
        x = art.naziv_artikla + STR(c1.iznos, 2) + IIF(DBUSED("skladiste"), "+", "-")
        CLOSE DATABASES ALL
        RETURN x + IIF(USED("art"), "open", "closed") + IIF(USED("c1"), "kept", "gone")
    )"),
              Value("mlijek 5+closedgone"));
    EXPECT_EQ(execScript(R"(
        OPEN DATABASE skladiste
        USE artikli_sa_dugim_imenom IN 0
        SELECT artikli_sa_dugim_imenom
        RETURN DBC() + "|" + FIELD(1) + STR(FCOUNT(), 2))"),
              Value(database->path().toUpper() + "|NAZIV_ARTIKLA 1"));
}

TEST_F(Commands, ReportClearErrorsForWhatIsNotOpen) {
    struct Case {
        const char* program;
        int error;
    };
    const Case cases[] = {
        {"USE nema", errors::notFound},
        {"SELECT nema", errors::unknownAlias},
        {"SKIP", errors::noTableInArea},
        {"USE roba\nUSE roba IN 0", errors::fileOpen},
        {"USE roba\nSELECT 0\nUSE roba AGAIN ALIAS roba", errors::aliasInUse},
        {"USE roba\nSEEK 'a'", errors::noOrder},
        {"USE roba\nSET ORDER TO nema", errors::unknownTag},
        {"USE roba\nGO 99", errors::recordOutOfRange},
        {"USE roba\nREPLACE nema WITH 1", errors::unknownVariable},
        {"USE roba\nREPLACE kolicina WITH 'x'", errors::typeMismatch},
        {"USE roba\nREPLACE kolicina WITH 123456789", errors::numericOverflow},
        {"END TRANSACTION", errors::noTransaction},
        {"USE roba\nCURSORSETPROP('Nema', 1)", errors::unknownProperty},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(errorOf([&] { execScript(each.program); }).number, each.error) << each.program;
        WorkAreas::current().closeAll();
    }
    EXPECT_THAT(stored("roba", "kolicina"), ElementsAre("3", "1", "2", "4", "5"));
}

} // namespace
} // namespace kelo::cursors
