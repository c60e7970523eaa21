/*
 * Checks a handful of small shared procedures: row colours, rewriting of queries for the shop,
 * handling of a numeric overflow, closing of cursors and leaving a program. Most are called by
 * name through the evaluator or a short script, and TIPKASETR and zatvori directly from C++. The
 * tests work on session state, namely public variables, the current suite and the open work areas,
 * so each sets up what its procedure reads.
 */
#include "platform/cursors/work_areas.h"
#include "platform/expr/expression.h"
#include "platform/script/script.h"
#include "platform/tables/table.h"
#include "procs/q5PublicFunc/close_and_exit.h"
#include "procs/q5PublicFunc/shop_tables.h"
#include "tests/procs/support/rule_tables.h"
#include "tests/support/screen_driver.h"

namespace kelo {
namespace {

using tables::FieldType;

class SmallUtilities : public test::ScreenTest {
protected:
    // Opens a one-row cursor in memory under the given alias. Its balance and average cost are not
    // zero, so that a test can see them being cleared.
    static void openCursor(const QString& alias) {
        const tables::TablePtr rows = tables::Table::inMemory(
            {{.name = "barkod", .width = 13},
             {.name = "saldon", .type = FieldType::Numeric, .width = 12, .decimals = 2},
             {.name = "prosnab_", .type = FieldType::Numeric, .width = 12, .decimals = 4}});
        rows->append({{0, "385001"}, {1, 12.5_d}, {2, 2.5_d}});
        cursors::WorkAreas::current().open(rows, Name(alias));
    }
};

// Codes 0 to 9 have a colour. A code outside that range, a fraction or a text gives false and
// raises no error.
TEST_F(SmallUtilities, RowColoursByCode) {
    const std::pair<const char*, Value> cases[] = {
        {"boje_grupa(0)", 16'777'215}, {"boje_grupa(1)", 12'632'256}, {"boje_grupa(2)", 8'421'631},
        {"boje_grupa(3)", 8'454'143},  {"boje_grupa(4)", 8'454'016},  {"boje_grupa(5)", 16'777'088},
        {"boje_grupa(6)", 12'615'808}, {"boje_grupa(7)", 4'227'200},  {"boje_grupa(8)", 33'023},
        {"boje_grupa(9)", 16'711'680}, {"boje_grupa(10)", false},     {"boje_grupa(-1)", false},
        {"boje_grupa(2.5)", false},    {"boje_grupa('2')", false},
    };
    for (const auto& [call, colour] : cases)
        EXPECT_EQ(evaluate(call), colour) << call;
}

// The query is rewritten just for KAFIRO with tipposx at TRGOVINA: it is put in capitals and the
// table names lose their RE_ prefix. Changing either condition returns the text untouched, small
// letters included.
TEST_F(SmallUtilities, TheShopReadsTheProductTables) {
    variables().declarePublic("tipposx") = "TRGOVINA";
    const QString query = "select * from re_proizvod join Re_Grupa on x";
    test::runAs("KAFIRO");
    EXPECT_EQ(TIPKASETR(query), "SELECT * FROM PROIZVOD JOIN GRUPA ON X");
    variables().assign("tipposx", "UGOSTITELJSTVO");
    EXPECT_EQ(TIPKASETR(query), query);
    variables().assign("tipposx", "TRGOVINA");
    test::runAs("MERKA");
    EXPECT_EQ(TIPKASETR(query), query);
}

// The article code goes in by reference and remembers what was last reported: the first call fills
// lcBarkod, so the second finds the same article and stays quiet. Error 12 is ignored. The code
// comes back padded to the 13 places of its field, and both amounts as 0.
TEST_F(SmallUtilities, AnOverflowZeroesTheCostAndIsReportedOncePerArticle) {
    openCursor("kartica");
    const test::Shown& report = user.answer(" Ok ");
    EXPECT_EQ(
        execScript("lcBarkod = ''\n"
                   "greska(39, @lcBarkod)\n"
                   "greska(39, @lcBarkod)\n"
                   "greska(12, @lcBarkod)\n"
                   "RETURN lcBarkod + '/' + STR(kartica.saldon, 5, 2) + '/' + STR(kartica.prosnab_, 6, 4)"),
        Value("385001       / 0,00/0,0000"));
    EXPECT_EQ(report.title, " Poruka ");
    EXPECT_TRUE(report.text.startsWith(" Neispravna kartica barkod 385001 ")) << report.text.toStdString();

    // greska1 names the table and the record instead of an article. It too reacts to error 39 and
    // passes over 12, so the text holds one message.
    const test::Shown& second = user.answer(" Ok ");
    evaluate("greska1(39, 'robprom', 17)");
    evaluate("greska1(12, 'robprom', 17)");
    EXPECT_EQ(second.text,
              "Greška broj         39Numeric owerflou u tablici robprom u zapisu broj         17");
}

// The first three aliases survive and the last two are closed. Afterwards sektor must be the
// selected area, although cc_kupac was opened last.
TEST_F(SmallUtilities, ClosingLeavesTheSuitesOwnCursors) {
    for (const char* alias : {"sektor", "korisnik1", "copy_paste", "robprom", "cc_kupac"})
        openCursor(alias);
    zatvori();
    cursors::WorkAreas& areas = cursors::WorkAreas::current();
    EXPECT_TRUE(areas.find(Name("sektor")) && areas.find(Name("korisnik1")) &&
                areas.find(Name("copy_paste")));
    EXPECT_FALSE(areas.find(Name("robprom")) || areas.find(Name("cc_kupac")));
    EXPECT_EQ(areas.selected(), areas.areaOf(Name("sektor")));
}

// The cancellation unwinds the whole script, so the PUBLIC line after izlaz() is never reached and
// the variable does not exist.
TEST_F(SmallUtilities, LeavingCancelsTheRunningProgram) {
    EXPECT_THROW(execScript("izlaz()\nPUBLIC pnDalje\npnDalje = 1"), Cancel);
    EXPECT_FALSE(variables().exists("pnDalje"));
}

} // namespace
} // namespace kelo
