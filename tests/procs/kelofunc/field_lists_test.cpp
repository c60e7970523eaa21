/*
 * Turns a list of field names into names qualified by a prefix and an alias, first directly and
 * then through the script function ValueTOstr, which falls back to the selected work area.
 */
#include "procs/kelofunc/field_lists.h"

#include "platform/cursors/work_areas.h"
#include "platform/script/script.h"
#include "tests/support/session_test.h"

namespace kelo {
namespace {

TEST(FieldLists, EachFieldIsQualifiedByTheAliasInCapitals) {
    EXPECT_EQ(qualifiedFieldList("sifra,naziv,,cijena", "m.", "robprom", ","),
              "m.ROBPROM.sifra,m.ROBPROM.naziv,m.ROBPROM.cijena");
    // The separator both splits and joins, and empty items are dropped. An empty separator counts
    // as a comma.
    EXPECT_EQ(qualifiedFieldList(";a;b;", "", "c1", ";"), "C1.a;C1.b");
    EXPECT_EQ(qualifiedFieldList("a,b", "", "c1", ""), "C1.a,C1.b");
    EXPECT_EQ(qualifiedFieldList("", "", "c1", ","), "");
}

using FieldListsOfWorkAreas = test::SessionTest;

TEST_F(FieldListsOfWorkAreas, NameTheAliasOrTheSelectedOne) {
    cursors::WorkAreas& areas = cursors::WorkAreas::current();
    // The area opened last is the selected one, so ZAGLAVLJE is used when the alias is .F. or left
    // out.
    for (const char* alias : {"robprom", "Zaglavlje"})
        areas.open(tables::Table::inMemory({{.name = "sifra", .width = 1}}), Name(alias));
    EXPECT_EQ(execScript("RETURN ValueTOstr('sifra,naziv', 'm.', 'robprom', ',')"),
              Value("m.ROBPROM.sifra,m.ROBPROM.naziv"));
    EXPECT_EQ(execScript("RETURN ALIAS()"), Value("ZAGLAVLJE"));
    EXPECT_EQ(execScript("RETURN ValueTOstr('a;b', .F., .F., ';')"), Value("ZAGLAVLJE.a;ZAGLAVLJE.b"));
    EXPECT_EQ(execScript("RETURN ValueTOstr('a,b')"), Value("ZAGLAVLJE.a,ZAGLAVLJE.b"));
    EXPECT_EQ(test::errorOf([] { execScript("ValueTOstr('a', '', 'nema')"); }).number, errors::unknownAlias);
    // Neither naming another alias nor the failed call may change the selection.
    EXPECT_EQ(execScript("RETURN ALIAS()"), Value("ZAGLAVLJE"));
}

} // namespace
} // namespace kelo
