#include "platform/script/script.h"
#include "tests/support/session_test.h"

namespace kelo {
namespace {

class SqlStatements : public test::SessionTest {};

TEST_F(SqlStatements, RunInProgramTextWithItsVariablesAndCursors) {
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

} // namespace
} // namespace kelo
