/*
 * Writes small report definitions as real tables and checks which words are collected from their
 * expressions. It also covers which file a report name leads to and what the user is told when
 * there is none.
 */
#include "procs/kelofunc/report_words.h"

#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "platform/expr/expression.h"
#include "platform/tables/table.h"
#include "tests/support/screen_driver.h"

namespace kelo {
namespace {

using namespace tables;

class ReportWordsTest : public test::ScreenTest {
protected:
    /// A report definition with a record of that object kind and expression for each pair.
    static void makeReport(const QString& path, const std::vector<std::pair<int, QString>>& objects) {
        makeFolder(folderOf(path));
        const TablePtr report =
            Table::create(path, {{.name = "objtype", .type = FieldType::Numeric, .width = 2},
                                 {.name = "expr", .type = FieldType::Memo}});
        for (const auto& [kind, expression] : objects)
            report->append({{0, kind}, {1, expression}});
    }
};

TEST_F(ReportWordsTest, GivesTheWordsOfTheReportsExpressions) {
    // Only the records of kind 8 contribute. Their expressions are cut at points, brackets,
    // operators and commas, so function names and the number 2 count as words too.
    makeReport("c:\\rep\\izvj.frx", {{1, "x.naslov"},
                                     {5, "\"Naslov\""},
                                     {8, "robprom.sifra"},
                                     {8, "ALLTRIM(proizvod.naziv)+kol*2"},
                                     {25, "dataenv"},
                                     {7, ""},
                                     {8, "a-b/c=d,e"}});
    // The memo field puts a second file beside the .frx.
    EXPECT_TRUE(QFile::exists(nativePath("c:\\rep\\izvj.frt")));
    EXPECT_EQ(evaluate("getreportfilds('c:\\rep\\izvj')"),
              Value("robprom;sifra;ALLTRIM;proizvod;naziv;kol;2;a;b;c;d;e;"));

    // A name without extension prefers the copy in the PRIVATE folder; with .frx the named file
    // itself is read.
    makeReport("c:\\rep\\PRIVATE\\izvj.frx", {{8, "privatno.polje"}});
    EXPECT_EQ(getreportfilds("c:\\rep\\izvj"), "privatno;polje;");
    EXPECT_EQ(getreportfilds("c:\\rep\\izvj.frx"), "robprom;sifra;ALLTRIM;proizvod;naziv;kol;2;a;b;c;d;e;");
}

TEST_F(ReportWordsTest, AMissingReportIsNamedAndGivesNothing) {
    // The message waits for a key, so the key press is arranged before the call.
    user.pressAnyKey();
    EXPECT_EQ(getreportfilds("c:\\rep\\nema"), "");
    user.pressAnyKey();
    EXPECT_EQ(getreportfilds("c:\\rep\\nema.frx"), "");
    EXPECT_EQ(user.waitTexts(), QStringList({"datoteka c:\\rep\\nema .frx ne postoji !",
                                             "datoteka c:\\rep\\nema.frx  ne postoji !"}));
}

} // namespace
} // namespace kelo
