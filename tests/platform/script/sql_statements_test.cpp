/*
 * Runs whole programs through execScript and checks the single value each one returns, a text
 * joined from what the program saw on its way. SQL statements share the program's variables,
 * cursors, work areas and arrays, so a step that goes wrong shows as a different part of that
 * text.
 */
#include "platform/script/script.h"
#include "tests/support/session_test.h"

namespace kelo {
namespace {

class SqlStatements : public test::SessionTest {};

TEST_F(SqlStatements, RunInProgramTextWithItsVariablesAndCursors) {
    // The update doubles 2.5 to 5 and the delete only marks the row with 4. So c1 gets one row,
    // while the last sum, which does not ask for DELETED(), takes both: 5 + 4 = 9 over 2 rows.
    // ALIAS() is C2 because INTO CURSOR leaves its result as the current area.
    const Value result = execScript(R"(
PRIVATE pcSklad
pcSklad = "001"
CREATE DATABASE merka
CREATE TABLE robprom (robpromID I AUTOINC, sifrasklad C(3), datdok D, ulaz N(12,3), opis M NULL)
INDEX ON sifrasklad + DTOS(datdok) TAG kartica
INSERT INTO robprom (sifrasklad, datdok, ulaz) VALUES (pcSklad, {^2024-03-07}, 2.5)
INSERT INTO merka!robprom (sifrasklad, datdok, ulaz) ;
    VALUES ("002", {^2024-03-08}, 4)
UPDATE robprom SET ulaz = ulaz * 2 WHERE sifrasklad = m.pcSklad
DELETE FROM robprom WHERE ulaz = 4 AND sifrasklad == "002"
SELECT * FROM robprom WHERE NOT DELETED() INTO CURSOR c1
SELECT robprom
SELECT SUM(ulaz) AS ukupno, COUNT(*) AS broj FROM robprom WHERE robpromID >= c1.robpromID INTO CURSOR c2
RETURN STR(c2.ukupno, 6, 2) + "/" + TRANSFORM(c2.broj) + "/" + ALIAS() + "/" + TRANSFORM(RECCOUNT("c1"))
)");
    EXPECT_EQ(result, Value("  9.00/2/C2/1"));
}

TEST_F(SqlStatements, SelectIntoArrayFillsARowOfTheArrayForEachRowOfTheResult) {
    // laUkupno starts as a text, which the first SELECT replaces with a 2 by 4 array. Group 001
    // gives 10.25 + 0.5 = 10.75 over 2 rows.
    const Value result = execScript(R"(
CREATE TABLE stavke (sifrasklad C(3), datdok D, iznos N(12,2))
INSERT INTO stavke VALUES ("001", {^2024-03-07}, 10.25)
INSERT INTO stavke VALUES ("002", {^2024-03-08}, 4)
INSERT INTO stavke VALUES ("001", {^2024-03-09}, 0.5)
laUkupno = "bit će niz"
SELECT sifrasklad, MAX(datdok) AS zadnji, SUM(iznos) AS ukupno, COUNT(*) AS broj FROM stavke ;
    GROUP BY 1 ORDER BY 1 INTO ARRAY laUkupno
lcOblik = TRANSFORM(ALEN(laUkupno, 1)) + "x" + TRANSFORM(ALEN(laUkupno, 2))
lcVrste = VARTYPE(laUkupno[1, 1]) + VARTYPE(laUkupno[1, 2]) + VARTYPE(laUkupno[1, 3]) + VARTYPE(laUkupno[1, 4])
lcPrvi = laUkupno[1, 1] + DTOS(laUkupno[1, 2]) + STR(laUkupno[1, 3], 8, 2) + STR(laUkupno[1, 4], 2)
lcDrugi = laUkupno[2, 1] + DTOS(laUkupno[2, 2]) + STR(laUkupno[2, 3], 8, 2) + STR(laUkupno[2, 4], 2)
* Without rows the array keeps what it held, and none is made.
SELECT sifrasklad FROM stavke WHERE iznos > 100 INTO ARRAY laUkupno
SELECT sifrasklad FROM stavke WHERE iznos > 100 INTO ARRAY laNema
SELECT iznos FROM stavke WHERE iznos < 1 INTO ARRAY laJedan
RETURN lcOblik + "|" + lcVrste + "|" + lcPrvi + "|" + lcDrugi + "|" + TRANSFORM(ALEN(laUkupno, 1)) + ;
    "|" + TYPE("laNema") + "|" + TRANSFORM(ALEN(laJedan, 1)) + "x" + TRANSFORM(ALEN(laJedan, 2)) + ;
    STR(laJedan[1], 5, 2)
)");
    EXPECT_EQ(result, Value("2x4|CDNN|00120240309   10.75 2|00220240308    4.00 1|2|U|1x1 0.50"));
}

} // namespace
} // namespace kelo
