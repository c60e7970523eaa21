/*
 * Checks the lookup helpers, the GUID generator and the audit stamp through their results. The
 * fixture's constructor runs again for each test and fills two small code tables, which the
 * getmaxval and SQLSEEK tests query by table and column name. MYASCAN2 gets arrays built in its
 * test, while azurkorisnik takes no arguments and works through the current work area and the
 * session object, so what was opened or set last decides its outcome.
 */
#include "procs/kelofunc/key_lookups.h"

#include "platform/core/array.h"
#include "platform/core/workstation.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/registry.h"
#include "platform/tables/table.h"
#include "procs/kelofunc/guid.h"
#include "procs/kelofunc/session_object.h"
#include "procs/q5PublicFunc/audit_stamp.h"
#include "tests/support/screen_driver.h"

#include <QRegularExpression>

namespace kelo {
namespace {

using tables::FieldType;

/// Free tables of codes in the current folder, read by the local engine.
class KeyLookupsTest : public test::ScreenTest {
protected:
    KeyLookupsTest() {
        appset();
        sessionObject()->set("nconectiontype", 1);
        const tables::TablePtr codes =
            tables::Table::create("sifre", {{.name = "kod", .width = 5},
                                            {.name = "broj", .type = FieldType::Numeric, .width = 6},
                                            {.name = "naziv", .width = 20}});
        // The highest kod (00012) and the highest broj (9) sit in different rows, so a filter on
        // broj changes which kod is the maximum.
        for (const auto& [code, number, name] :
             {std::tuple{"00012", 4, "Brašno"}, {"00007", 9, "O'Brien"}, {"00003", 1, "Šećer"}})
            codes->append({{0, code}, {1, number}, {2, name}});
        const tables::TablePtr full = tables::Table::create("puni", {{.name = "kod", .width = 5}});
        full->append({{0, "99999"}});
    }
};

TEST_F(KeyLookupsTest, NextValueOfATextOrNumberColumn) {
    // The text maximum 00012 is read as 12, raised by 1 and right-aligned with blanks to the
    // column's width of 5; the leading zeros are not kept.
    EXPECT_EQ(getmaxval("kod", "sifre", false, 1, false), Value("   13"));
    EXPECT_EQ(getmaxval("kod", "sifre", false, 1, "broj > 5"), Value("    8"));
    // 99999 + 1 is 100000, six digits for a width of 5, so the result is filled with asterisks.
    EXPECT_EQ(getmaxval("kod", "puni", false, 1, false), Value("*****"));
    // With no matching row a text column still yields a padded zero, whereas the numeric column
    // below yields null.
    EXPECT_EQ(getmaxval("kod", "sifre", false, false, "broj > 100"), Value("    0"));
    EXPECT_EQ(getmaxval("broj", "sifre", false, 10, false), Value(19));
    EXPECT_EQ(getmaxval("broj", "sifre", false, 10, "broj > 100"), Value::null());
    EXPECT_EQ(cursors::WorkAreas::current().cursors().size(), 0u); // the work result is gone
}

TEST_F(KeyLookupsTest, SeeksAValueBoundAsAParameter) {
    Arguments found{"O'Brien", "naziv", "sifre"};
    EXPECT_EQ(SQLSEEK(found), Value(true));
    // Spliced into the condition text, this value would close the quote and 1=1 would match every
    // row; false shows that it is compared as plain data.
    Arguments missing{"x' or 1=1 --", "naziv", "sifre"};
    EXPECT_EQ(SQLSEEK(missing), Value(false));

    // A fourth argument changes the result from true to the found row: one array line per field,
    // with the upper-case name in column 1 and the value in column 2. The same array is also
    // written back into that argument.
    Arguments withRow{"Šećer", "naziv", "sifre", false};
    const Value row = SQLSEEK(withRow);
    ASSERT_TRUE(row.isArray());
    EXPECT_EQ(row.array()->at(1, 1), Value("KOD"));
    EXPECT_EQ(row.array()->at(1, 2), Value("00003"));
    EXPECT_EQ(row.array()->at(2, 2), Value(1));
    EXPECT_EQ(withRow[3], row);

    // The answer is set up before the call that shows the box; the text is read through the
    // reference afterwards.
    const test::Shown& box = user.answerByKeys("{Enter}");
    Arguments tooFew{"x", "naziv"};
    EXPECT_EQ(SQLSEEK(tooFew), Value(false));
    EXPECT_EQ(box.text, "Pogrešan poziv funkcije !");
}

TEST_F(KeyLookupsTest, LooksUpAnExactNameBeforeALeadingPart) {
    struct Case {
        std::vector<const char*> names;
        const char* key;
        // Column 2 of the array holds the row number, so the expected value tells which row
        // matched, or false for none. The lower-case key shows that case is ignored.
        Value expected;
    } cases[] = {
        {{"NAZIV", "NAZIV_NAL"}, "naziv_nal", 2},
        {{"NAZIV_NAL", "NAZIV"}, "NAZIV_NAL", 1}, // the exact name wins over the later leading part
        {{"NAZIV_NAL", "NAZIV"}, "NAZIV", 2},
        {{"SIFRA", "SIF"}, "SIFRA_X", 2}, // no exact name: the last leading part
        {{"KOD", ""}, "BROJ", 2},         // an empty text is a leading part of every key
        {{"KOD"}, "BROJ", false},
    };
    for (const Case& test : cases) {
        ArrayPtr rows = Array::make(int(test.names.size()), 2);
        // Array rows count from 1, the vector of names from 0.
        for (int row = 1; row <= rows->rows(); ++row) {
            rows->at(row, 1) = test.names[row - 1];
            rows->at(row, 2) = row;
        }
        EXPECT_EQ(MYASCAN2(rows, test.key, false, false), test.expected) << test.key;
    }
}

TEST_F(KeyLookupsTest, GuidsAreThirtyTwoUpperCaseDigitsAndDiffer) {
    const QString first = GetGUID();
    EXPECT_TRUE(QRegularExpression("^[0-9A-F]{32}$").match(first).hasMatch()) << first.toStdString();
    EXPECT_NE(first, GetGUID());
    // Calling by name must reach the same procedure and return text of the same length.
    EXPECT_EQ(callProcedure("GetGUID").text().size(), 32);
}

TEST_F(KeyLookupsTest, StampsWhoSavedARowAndWhetherItWasTheFirstSave) {
    const tables::TablePtr rows =
        tables::Table::inMemory({{.name = "sifra", .width = 5},
                                 {.name = "korisnik", .width = 8, .nullable = true},
                                 {.name = "tip_upd", .width = 1, .nullable = true},
                                 {.name = "datum_upd", .type = FieldType::DateTime, .nullable = true}});
    // Only sifra is filled, leaving the nullable stamp columns empty for the first save.
    rows->append({{0, "A"}});
    const cursors::CursorPtr stamped = cursors::WorkAreas::current().open(rows, "c1");
    stamped->goTop();
    azurkorisnik();
    // Until ckorisnik is set, the workstation identity is the user name, cut or padded to the
    // column's 8 characters.
    EXPECT_EQ(stamped->value(1), Value(workstationIdentity().left(8).leftJustified(8)));
    EXPECT_EQ(stamped->value(2), Value("U"));
    EXPECT_FALSE(stamped->value(3).isNull());
    sessionObject()->set("ckorisnik", "MARKO");
    azurkorisnik();
    EXPECT_EQ(stamped->value(1), Value("MARKO   "));
    // The row already carries a stamp, so the second save changes the mark from U to I.
    EXPECT_EQ(stamped->value(2), Value("I"));

    // Without korisnik nothing is stamped.
    const tables::TablePtr plain = tables::Table::inMemory({{.name = "tip_upd", .width = 1}});
    plain->append({{0, "X"}});
    cursors::WorkAreas::current().open(plain, "c2")->goTop();
    azurkorisnik();
    EXPECT_EQ(cursors::WorkAreas::current().get("c2")->value(0), Value("X"));
}

} // namespace
} // namespace kelo
