#include "kelo_class/agrid/cell_choice.h"
#include "tests/support/session_test.h"

namespace kelo::agrid {
namespace {

TEST(CellChoice, TheTypeOfTheColumnChoosesItsCell) {
    const struct {
        SourceKind kind;
        bool ofRecordSource;
        bool checkBox;
        const char* className;
        bool inEveryRow;
        bool gridRightClickFirst;
    } cases[] = {
        {SourceKind::Character, true, false, "ingrid", false, true},
        {SourceKind::Character, false, false, "atextbox", false, false},
        {SourceKind::Character, true, true, "ingrid", false, true},
        {SourceKind::Number, true, true, "acheckbox", true, false},
        {SourceKind::Date, false, true, "acheckbox", true, false},
        {SourceKind::Number, true, false, "atextbox", false, true},
        {SourceKind::Date, false, false, "atextbox", false, true},
        {SourceKind::Logical, true, false, "acheckbox", true, false},
        {SourceKind::Memo, true, true, "amemo", true, true},
        {SourceKind::Other, true, true, "", false, false},
    };
    for (const auto& row : cases) {
        const CellChoice choice = cellFor(row.kind, row.ofRecordSource, row.checkBox);
        EXPECT_EQ(choice.className, row.className) << int(row.kind) << row.ofRecordSource << row.checkBox;
        EXPECT_EQ(choice.inEveryRow, row.inEveryRow) << row.className;
        EXPECT_EQ(choice.gridRightClickFirst, row.gridRightClickFirst) << row.className;
    }
}

TEST(CellChoice, OnlyAFieldOfTheRecordSourceIsSearchedInPlace) {
    EXPECT_TRUE(namesRecordSource("   cskripta.opis", " CSkripta "));
    EXPECT_TRUE(namesRecordSource("UPPER(c1.naziv)", "c1"));
    EXPECT_TRUE(namesRecordSource("xc1.a + c1.naziv", "c1"));
    EXPECT_FALSE(namesRecordSource("xc1.naziv", "c1"));
    EXPECT_FALSE(namesRecordSource("opis", "cskripta"));
    EXPECT_FALSE(namesRecordSource("partner.naziv", "cskripta"));
    EXPECT_FALSE(namesRecordSource(".naziv", ""));
}

} // namespace
} // namespace kelo::agrid
