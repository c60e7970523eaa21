#include "platform/cursors/work_areas.h"
#include "platform/script/script.h"
#include "tests/support/session_test.h"

namespace kelo {
namespace {

class SqlStatements : public test::SessionTest {};

TEST_F(SqlStatements, RunInProgramTextWithItsVariablesAndCursors) {
    using tables::FieldType;
    tables::Container::create("merka")
        ->createTable("robprom", {{.name = "robpromID", .type = FieldType::Integer, .autoIncrement = true},
                                  {.name = "sifrasklad", .width = 3},
                                  {.name = "datdok", .type = FieldType::Date},
                                  {.name = "ulaz", .type = FieldType::Numeric, .width = 12, .decimals = 3}})
        ->createTag({.name = "kartica", .key = "sifrasklad + DTOS(datdok)"});
    cursors::WorkAreas::current().openDatabase("merka");
    const Value result = execScript(R"(
PRIVATE pcSklad
pcSklad = "001"
INSERT INTO robprom (sifrasklad, datdok, ulaz) VALUES (pcSklad, {^2024-03-07}, 2.5)
INSERT INTO merka!robprom (sifrasklad, datdok, ulaz) ;
    VALUES ("002", {^2024-03-08}, 4)
UPDATE robprom SET ulaz = ulaz * 2 WHERE sifrasklad = m.pcSklad
DELETE FROM robprom WHERE ulaz = 4 AND sifrasklad == "002"
SELECT * FROM robprom WHERE NOT DELETED() INTO CURSOR c1
SELECT SUM(ulaz) AS ukupno, COUNT(*) AS broj FROM robprom WHERE robpromID >= c1.robpromID INTO CURSOR c2
RETURN STR(c2.ukupno, 6, 2) + "/" + TRANSFORM(c2.broj) + "/" + ALIAS()
)");
    EXPECT_EQ(result, Value("  9.00/2/C2"));
}

} // namespace
} // namespace kelo
