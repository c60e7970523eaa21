/*
 * Runs whole scripts of table commands and compares one string, which each program builds from
 * record numbers, aliases and field values as it goes, with the expected text. Work areas outlive
 * a script, so a later one in the same test can go on with tables that an earlier one opened. Many
 * tests then look at the files directly, through stored or through a Python DBF reader, to tell
 * what was written from what the cursor shows. The last test runs short programs that must each
 * fail with a certain error.
 */
#include "platform/cursors/cursor_errors.h"
#include "platform/script/script.h"
#include "platform/tables/container.h"
#include "tests/platform/cursors/cursor_support.h"

namespace kelo::cursors {
namespace {

using Commands = CursorTest;

TEST_F(Commands, MoveSearchAndEditTablesOfWorkAreas) {
    // With deleted rows hidden and the tag in use, the scan meets ab, b and c as records 4, 3 and
    // 1. Without the order the bottom is record 4, since 5 is deleted, and SKIP -1 gives 3.
    // RECCOUNT ignores the hiding and says 6, and SELECT("druga") is 0 because USE closed that
    // area.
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
    // Record 2 went from 1 to 10, and the appended row has a zero amount. The rows marked as
    // deleted, 1 and 5, are still in the file.
    EXPECT_THAT(stored("roba", "kolicina"), ElementsAre("3", "10", "2", "4", "5", "0"));
    EXPECT_EQ(test::runPython(R"(
import dbfread
table = dbfread.DBF('roba.dbf')
print([row['SIFRA'] for row in table], [row['SIFRA'] for row in table.deleted])
)"),
              "['a', 'b', 'ab', 'd'] ['c', 'aa']\n");
}

TEST_F(Commands, ScansNestAndLeaveWithLoopAndExit) {
    // LOOP skips record 2 of the outer scan, EXIT ends each inner scan at record 3, and the next
    // inner scan starts from the top again. The inner area is still selected when the outer
    // ENDSCAN is reached, so that has to select vani again before it steps; the final ALIAS()
    // shows it.
    EXPECT_EQ(execScript(R"(
        USE roba IN 0 ALIAS vani
        USE roba IN 0 AGAIN ALIAS unutra
        SELECT vani
        s = ""
        SCAN FOR RECNO() < 4
            IF RECNO() = 2
                LOOP
            ENDIF
            SELECT unutra
            SCAN
                IF RECNO() > 2
                    EXIT
                ENDIF
                s = s + STR(RECNO("vani"), 1) + STR(RECNO(), 1) + " "
            ENDSCAN
        ENDSCAN
        RETURN s + ALIAS())"),
              Value("11 12 31 32 VANI"));
}

TEST_F(Commands, NameTheirAreaInEveryPlace) {
    // Area 2 is selected throughout, while every command works on area 1 by alias, number or
    // string. In descending order the first amount below 3 is record 3 and CONTINUE finds record
    // 2. The blank row fails the filter, yet the pointer stays on it as record 6.
    EXPECT_EQ(execScript(R"(
        USE roba IN 0 ALIAS r
        SELECT 0
        GO 3 IN r
        SKIP -1 IN r
        s = STR(RECNO("r"), 1)
        GO BOTTOM IN (1)
        SEEK "b" ORDER TAG sifra IN r
        s = s + STR(RECNO(1), 1) + ORDER("r")
        SET ORDER TO 1 IN r DESCENDING
        GO TOP IN "r"
        LOCATE FOR kolicina < 3 IN r
        s = s + STR(RECNO(1), 1)
        CONTINUE IN r
        SET FILTER TO kolicina > 4 IN r
        APPEND BLANK IN r
        RETURN s + STR(RECNO(1), 1) + FILTER("r") + STR(SELECT(), 2))"),
              Value("23SIFRA36kolicina > 4 2"));
}

TEST_F(Commands, WithInMeanThatAreaAsIfItWereSelected) {
    // RECNO() in both the value and the condition must mean druga. In roba it would be 1 and no
    // row would match; here records 4 and 5 become 40 and 50. The pointer of roba does not move,
    // while that of druga ends past the last row at 6.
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
    // The field name is longer than the ten characters a DBF header has room for, so the full name
    // must come from the database. The text is cut to the width of 6, "mlijek".
    database->createTable("artikli_sa_dugim_imenom", {{.name = "naziv_artikla", .width = 6}})
        ->append({{0, "mlijeko"}});
    WorkAreas::current()
        .open(tables::Table::inMemory({{.name = "iznos", .type = tables::FieldType::Integer}}), "c1")
        ->append({{0, 5}});
    // Closing all databases also closes the in-memory result c1, which belongs to none.
    EXPECT_EQ(execScript(R"(
        SELECT 0
        USE skladiste!artikli_sa_dugim_imenom ALIAS art
        x = art.naziv_artikla + STR(c1.iznos, 2) + IIF(DBUSED("skladiste"), "+", "-")
        CLOSE DATABASES ALL
        RETURN x + IIF(USED("art"), "open", "closed") + IIF(USED("c1"), "kept", "gone")
    )"),
              Value("mlijek 5+closedgone"));
    // Once the database is open, its table is found by the long name alone, without the database
    // prefix.
    EXPECT_EQ(execScript(R"(
        OPEN DATABASE skladiste
        USE artikli_sa_dugim_imenom IN 0
        SELECT artikli_sa_dugim_imenom
        RETURN DBC() + "|" + FIELD(1) + STR(FCOUNT(), 2))"),
              Value(database->path().toUpper() + "|NAZIV_ARTIKLA 1"));
}

TEST_F(Commands, CreateDatabasesTablesAndCursors) {
    // The new database becomes the current one, so the table is created in it. The index is in use
    // from then on: the row with "001" was added second and has id 2 but is scanned first. The
    // cursor takes its default, printed as " 1.5".
    const Value result = execScript(R"(
        CREATE DATABASE merka
        CREATE TABLE robprom (robpromID I AUTOINC, sifrasklad C(3), datdok D, ulaz N(12,3), opis M NULL)
        INDEX ON sifrasklad + DTOS(datdok) TAG kartica
        APPEND BLANK
        REPLACE sifrasklad WITH "002", ulaz WITH 1
        APPEND BLANK
        REPLACE sifrasklad WITH "001", datdok WITH {^2024-03-07}, ulaz WITH 2.5
        SELECT 0
        CREATE CURSOR c1 (naziv C(10), kolicina N(8,2) DEFAULT 1.5, kljuc I UNIQUE)
        APPEND BLANK
        s = ALIAS() + STR(c1.kolicina, 4, 1)
        SELECT robprom
        SCAN
            s = s + "," + sifrasklad + STR(robpromID, 2)
        ENDSCAN
        RETURN s + "," + ORDER() + "," + DBC())");
    EXPECT_EQ(result,
              Value("C1 1.5,001 2,002 1,KARTICA," + tables::Container::open("merka")->path().toUpper()));
    EXPECT_THAT(tables::Container::open("merka")->tableNames(), ElementsAre("robprom"));
    // The files are closed before another process reads them.
    execScript("CLOSE ALL");
    // The rows come in record order, not in that of the index. The extra column _NullFlags exists
    // because opis accepts NULL, and the slice to five values leaves it out of the rows.
    EXPECT_EQ(test::runPython(R"(
import dbfread
table = dbfread.DBF('robprom.dbf')
print(*[f'{f.name}:{f.type}{f.length}' for f in table.fields])
for row in table:
    print(*list(row.values())[:5], sep='|')
)"),
              "ROBPROMID:I4 SIFRASKLAD:C3 DATDOK:D8 ULAZ:N12 OPIS:M4 _NullFlags:01\n"
              "1|002|None|1.0|None\n"
              "2|001|2024-03-07|2.5|None\n");
    // Both blank rows get the key 0, so the second one breaks the unique key.
    EXPECT_EQ(
        errorOf([] { execScript("CREATE CURSOR c2 (kljuc I UNIQUE)\nAPPEND BLANK\nAPPEND BLANK"); }).number,
        errors::duplicateKey);
    EXPECT_EQ(errorOf([] { execScript("CREATE CURSOR c3 (a Q)"); }).number, errors::syntax);
}

TEST_F(Commands, AlterTablesThatCursorsHaveOpen) {
    // The cursor stays open and on its row through every change. It starts on "a", first in key
    // order, and still shows that row's 1.0 and name at the end. Dropping sifra takes its tag
    // along, so ORDER() is empty.
    EXPECT_EQ(execScript(R"(
        USE roba ORDER sifra
        ALTER TABLE roba ADD COLUMN cijena N(10,2)
        ALTER TABLE roba ALTER COLUMN naziv C(30)
        ALTER TABLE roba RENAME COLUMN kolicina TO kol
        ALTER TABLE roba DROP COLUMN sifra
        RETURN STR(FCOUNT(), 1) + FIELD(1) + FIELD(2) + FIELD(3) + FIELD(4) + ORDER() + "|" + STR(kol, 4, 1) + ;
            TRIM(naziv) + STR(LEN(naziv), 3))"),
              Value("4NAZIVKOLOPISCIJENA| 1.0roba a 30"));
    EXPECT_EQ(test::runPython(R"(
import dbfread
print(*[f'{f.name}:{f.type}{f.length}' for f in dbfread.DBF('roba.dbf').fields])
)"),
              "NAZIV:C30 KOL:N10 OPIS:M4 CIJENA:N10 _NullFlags:01\n");
    EXPECT_EQ(errorOf([] { execScript("ALTER TABLE roba DROP COLUMN nema"); }).number,
              errors::unknownVariable);
    // This script opens nothing: roba is still open from the first one. Its buffered edit has to
    // be settled before the structure may change.
    EXPECT_EQ(errorOf([] {
                  execScript(
                      "CURSORSETPROP('Buffering', 5)\nREPLACE kol WITH 2\nALTER TABLE roba DROP COLUMN kol");
              }).number,
              errors::uncommittedChanges);
}

TEST_F(Commands, PackZapAndAppendFromAnotherTable) {
    // PACK removes the deleted row, so four remain. Fields are matched by name and drugo has no
    // source. Three amounts exceed 1, and appending novo to itself doubles them to 6 without
    // running on into the rows just added.
    EXPECT_EQ(execScript(R"(
        USE roba ORDER sifra
        PACK
        s = STR(RECCOUNT(), 1) + TRIM(sifra)
        SELECT 0
        CREATE TABLE novo (sifra C(10), kolicina N(10,2), drugo L)
        APPEND FROM roba FOR kolicina > 1
        APPEND FROM novo
        s = s + STR(RECCOUNT(), 2)
        SELECT roba
        ZAP
        RETURN s + STR(RECCOUNT(), 2) + IIF(EOF(), "eof", ""))"),
              Value("4a 6 0eof"));
    // The rows were copied in record order, although roba had its tag in use.
    EXPECT_THAT(stored("novo", "sifra"), ElementsAre("c", "b", "ab", "c", "b", "ab"));
}

TEST_F(Commands, ReportClearErrorsForWhatIsNotOpen) {
    struct Case {
        const char* program;
        int error;
    };
    // The overflow case needs twelve characters with its two decimals, and the field is ten wide.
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
        // A program that failed leaves its tables open, and the next USE roba would then report an
        // open file instead of the expected error.
        WorkAreas::current().closeAll();
    }
    // Neither failed REPLACE has written anything.
    EXPECT_THAT(stored("roba", "kolicina"), ElementsAre("3", "1", "2", "4", "5"));
}

} // namespace
} // namespace kelo::cursors
