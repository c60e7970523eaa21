#include "platform/core/text.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/expression.h"
#include "platform/expr/variables.h"
#include "platform/script/script.h"
#include "procs/kelofunc/data_access.h"
#include "procs/q5PublicFunc/vat_return.h"
#include "procs/q5PublicFunc/vat_return_form.h"
#include "tests/procs/support/framework_test.h"
#include "tests/procs/support/vat_books.h"
#include "tests/support/screen_driver.h"

namespace kelo {
namespace {

using cursors::cursorOf;

/// One row of a return as the test expects it: its number, base and tax.
struct Expected {
    int row;
    Decimal base;
    Decimal tax;
};

/// The books of a firm for March and April 2024, on the local engine and on PostgreSQL, and a new return
/// opened as the VAT-return screen opens it: the header under `vpdv_zag`, its rows in a buffered data cursor
/// under `vpdv_sta`.
class VatReturn : public test::ScreenTest, public testing::WithParamInterface<test::BackEnd> {
protected:
    VatReturn() {
        test::startApplication("TULO30");
        books.add("korvel", {{"akonto", "100"}, {"nazivro1", "Dobavljač d.o.o."}, {"oib", "12345678901"}});
        books.add("korvel", {{"akonto", "200"}, {"nazivro1", "Kupac d.d."}});
        books.add("korvel", {{"akonto", "A100"}, {"nazivro1", "Slovni račun"}});
        books.add("jutrfil", {{"sifjt", "01"}, {"imejt", "Centrala"}});

        // Outgoing invoices.
        sale({{"broj_rn", "1"},
              {"datum", QDate(2024, 3, 5)},
              {"akonto", "200"},
              {"vrsta", "R-1"},
              {"osn1", 100},
              {"porez1", 10},
              {"cl15_osn", 200},
              {"cl15_porez", 44},
              {"osn2", 1000},
              {"porez2", 230},
              {"utuzem", 50},
              {"ostalo", 30},
              {"osn_0", 20},
              {"izvoz", 999}});
        sale({{"broj_rn", "2"},
              {"datum", QDate(2024, 3, 10)},
              {"akonto", "200"},
              {"vrsta", " Izvoz EU"},
              {"izvoz", 500},
              {"osn_0", 40},
              {"utuzem", 70},
              {"ostalo", 60},
              {"osn1", 300},
              {"porez1", 30}});
        sale({{"broj_rn", "3"},
              {"datum", QDate(2024, 2, 29)},
              {"akonto", "200"},
              {"vrsta", "R-1"},
              {"osn2", 5000},
              {"porez2", 1150}}); // an earlier period
        sale({{"broj_rn", "4"},
              {"datum", QDate(2024, 3, 11)},
              {"akonto", "A100"},
              {"vrsta", "R-1"},
              {"osn2", 7000},
              {"porez2", 1610}}); // an account past "9999999"
        sale({{"broj_rn", "5"},
              {"datum", QDate(2024, 3, 12)},
              {"akonto", "200"},
              {"vrsta", "R-2"},
              {"osn2", 400},
              {"porez2", 92},
              {"osn_0", 8}}); // outgoing cash basis counts nowhere
        sale({{"broj_rn", "6"},
              {"datum", QDate(2024, 3, 31)},
              {"akonto", "300"},
              {"ostalo", 5}}); // no kind, no partner

        // Incoming invoices.
        purchase({{"broj_rn", "U-1"},
                  {"datum", QDate(2024, 3, 6)},
                  {"akonto", "100"},
                  {"vrsta", "R-1"},
                  {"sifjt", "01"},
                  {"osn1", 100},
                  {"odbitida1", 10},
                  {"iznosb_pdv", 300},
                  {"odbitida", 66},
                  {"iznosb_pdv2", 800},
                  {"odbitida2", 184}});
        purchase({{"broj_rn", "U-2"},
                  {"datum", QDate(2024, 3, 7)},
                  {"akonto", "100"},
                  {"vrsta", "Uvoz"},
                  {"osn1", 1},
                  {"odbitida1", 1},
                  {"iznosb_pdv", 1000},
                  {"odbitida", 220},
                  {"iznosb_pdv2", 5},
                  {"odbitida2", 1}});
        purchase({{"broj_rn", "R2-17"},
                  {"datum", QDate(2024, 2, 10)},
                  {"akonto", "100"},
                  {"vrsta", "R-2"},
                  {"iznosb_pdv2", 200},
                  {"odbitida2", 46}}); // paid in March and in April
        purchase({{"broj_rn", "R2-18"},
                  {"datum", QDate(2024, 3, 12)},
                  {"akonto", "100"},
                  {"vrsta", "R-2"},
                  {"iznosb_pdv2", 1000},
                  {"odbitida2", 230}}); // not paid yet
        purchase({{"broj_rn", "U-3"},
                  {"datum", QDate(2024, 3, 13)},
                  {"akonto", "A100"},
                  {"vrsta", "R-1"},
                  {"iznosb_pdv2", 3000},
                  {"odbitida2", 690}});

        // Payments of R2-17: two postings through account 2200 and one through 2210 in March, one in April.
        payment("2200", "100", "R2-17", QDate(2024, 3, 5), 100);
        payment("2200", "100", "R2-17", QDate(2024, 3, 20), 146);
        payment("2210", "100", "R2-17", QDate(2024, 3, 15), 50);
        payment("2200", "100", "R2-17", QDate(2024, 4, 2), 999);
        payment("2200", "200", "R2-17", QDate(2024, 3, 5), 500); // another partner's document
        payment("2200", "100", "R2-1", QDate(2024, 3, 5), 77);   // another document
        payment("2220", "100", "R2-18", QDate(2024, 3, 25), 10); // a payment taken back: no debit left
        payment("2220", "100", "R2-18", QDate(2024, 3, 26), -10);
    }

    void sale(test::SuiteTables::Row row) { books.add("ira", row); }
    void purchase(test::SuiteTables::Row row) { books.add("ura", row); }
    void payment(const char* account, const char* partner, const char* document, QDate date, int debit) {
        books.add("prometna", {{"broj_konta", account},
                               {"akonto", partner},
                               {"brojdok", document},
                               {"datknj", date},
                               {"duguje", debit}});
    }

    /// Opens the header of a new return of the period and its empty rows, as the screen does.
    void openReturn(const QString& guid, QDate from, QDate to) {
        books.add("pdv_zag", {{"pdv_zagguid", guid}, {"datumod", from}, {"datumdo", to}});
        const Private key("_guid", guid);
        crecursor("SELECT * FROM pdv_zag WHERE pdv_zagguid = ?_guid", "vpdv_zag", false);
        rowsCursor = crecursorRW("SELECT * FROM pdv_sta WHERE pdv_zagguid = ?_guid", "pdv_staID", "pdv_sta",
                                 "vpdv_sta");
        cursorOf("vpdv_sta")->setBuffering(cursors::Buffering::Table);
    }

    /// The amounts of the rows of `vpdv_sta`, by row number.
    static std::map<int, std::pair<Decimal, Decimal>> amounts() {
        const cursors::CursorPtr rows = cursorOf("vpdv_sta");
        std::map<int, std::pair<Decimal, Decimal>> result;
        for (rows->goTop(); !rows->isPastLast(); rows->skip())
            result[trimmed(rows->value(rows->field("id")).text()).toInt()] = {
                rows->value(rows->field("iznos1")).number(), rows->value(rows->field("iznos2")).number()};
        return result;
    }

    /// Every row not listed is zero.
    static void expectAmounts(const std::vector<Expected>& expected) {
        const auto actual = amounts();
        ASSERT_EQ(actual.size(), 26u);
        for (int row = 1; row <= 26; ++row) {
            Decimal base, tax;
            for (const Expected& line : expected)
                if (line.row == row)
                    std::tie(base, tax) = std::pair{line.base, line.tax};
            EXPECT_EQ(actual.at(row).first, base) << "row " << row;
            EXPECT_EQ(actual.at(row).second, tax) << "row " << row;
        }
    }

    /// The saved rows of the return as "id:marker:base:tax:stamped", in the order of their keys.
    static QStringList savedRows() {
        crecursor("SELECT id, oznaka, iznos1, iznos2, korisnik, tip_upd FROM pdv_sta ORDER BY pdv_staid",
                  "_saved", false);
        const cursors::CursorPtr rows = cursorOf("_saved");
        QStringList lines;
        for (rows->goTop(); !rows->isPastLast(); rows->skip())
            lines << QString("%1:%2:%3:%4:%5")
                         .arg(trimmed(rows->value(0).text()))
                         .arg(rows->value(1).number().toInt())
                         .arg(rows->value(2).number().normalized().toString(),
                              rows->value(3).number().normalized().toString(),
                              trimmed(rows->value(5).text()));
        cursors::WorkAreas::current().close("_saved");
        return lines;
    }

    test::VatBooks books{GetParam()};
    ObjectPtr rowsCursor;
};

// March 2024, by hand:
//   row 5  export invoice 2: 500;  row 6 utuzem of invoice 1: 50;  row 7 ostalo of invoices 1 and 6: 35
//   row 8  osn_0 of invoices 1 and 2: 20 + 40 = 60 (invoice 5 is cash basis, 4 is past the accounts)
//   rows 10-12 invoice 1 alone: 100/10, 200/44, 1000/230
//   rows 16, 17 incoming U-1: 100/10, 300/66 (U-2 is an import)
//   row 18 U-1 800/184, plus R2-17 in full once per account that paid it in March (2200: 246, 2210: 50):
//          800 + 2 x 200 = 1200, 184 + 2 x 46 = 276; R2-18 has no debit left
//   row 4  = 500 + 50 + 35 = 585;  row 2 = 0 + 585 + 60 = 645
//   row 9  = 100 + 200 + 1000 = 1300 / 10 + 44 + 230 = 284;  row 1 = 645 + 1300 = 1945
//   row 15 = 100 + 300 + 1200 = 1600 / 10 + 66 + 276 = 352
//   rows 24 and 26 = 284 - 352 = -68
TEST_P(VatReturn, AFullReturnFromTheBooks) {
    openReturn("A1B2C3", QDate(2024, 3, 1), QDate(2024, 3, 31));
    PDV_OBRAZAC();

    EXPECT_EQ(cursors::WorkAreas::current().get(), cursorOf("vpdv_sta"));
    EXPECT_EQ(trimmed(evaluate("vpdv_sta.id").text()), "1");
    expectAmounts({{1, 1945, 0},
                   {2, 645, 0},
                   {4, 585, 0},
                   {5, 500, 0},
                   {6, 50, 0},
                   {7, 35, 0},
                   {8, 60, 0},
                   {9, 1300, 284},
                   {10, 100, 10},
                   {11, 200, 44},
                   {12, 1000, 230},
                   {15, 1600, 352},
                   {16, 100, 10},
                   {17, 300, 66},
                   {18, 1200, 276},
                   {24, 0, -68},
                   {26, 0, -68}});

    // The books stay open with the partner and the unit; they leave out the accounts past "9999999".
    EXPECT_EQ(cursorOf("cira")->recordCount(), 4);
    EXPECT_EQ(cursorOf("cura")->recordCount(), 3);
    EXPECT_EQ(trimmed(evaluate("cura.nazivro_1").text()), "Dobavljač d.o.o.");
    EXPECT_EQ(trimmed(evaluate("cura.imejt").text()), "Centrala");
    EXPECT_EQ(cursorOf("csuplate")->recordCount(), 2);

    // The rows were saved one by one as they were made, with zero amounts and their first markers; the
    // amounts and the total markers wait in the buffer for the screen.
    QStringList made;
    for (const vat::FormRow& row : vat::formRows())
        made << QString("%1:%2:0:0:U").arg(row.number).arg(row.marker);
    EXPECT_EQ(savedRows(), made);
    cursorOf("vpdv_sta")->update(true, true);
    const QStringList saved = savedRows();
    ASSERT_EQ(saved.size(), 26);
    EXPECT_EQ(saved[0], "1:9:1945:0:U");
    EXPECT_EQ(saved[2], "3:2:0:0:U");
    EXPECT_EQ(saved[17], "18:0:1200:276:U");
    EXPECT_EQ(saved[25], "26:9:0:-68:U");
}

TEST_P(VatReturn, ACashBasisInvoiceCountsInEveryPeriodThatPaysIt) {
    // April: R2-17 once more, in full, through account 2200 (999); nothing else is dated in April.
    openReturn("APRIL", QDate(2024, 4, 1), QDate(2024, 4, 30));
    PDV_OBRAZAC();
    expectAmounts({{15, 200, 46}, {18, 200, 46}, {24, 0, -46}, {26, 0, -46}});
}

TEST_P(VatReturn, OtherApplicationsGetTheRowsWithoutAmounts) {
    test::startApplication("MERKA");
    openReturn("A1B2C3", QDate(2024, 3, 1), QDate(2024, 3, 31));
    PDV_OBRAZAC();
    expectAmounts({});
    EXPECT_EQ(evaluate("pdv_racunaj('cura', 'osn1', '')"), Value(0));
}

TEST_P(VatReturn, TheTotalsTakeRow23InTheTaxAndLeaveRow25Out) {
    openReturn("A1B2C3", QDate(2024, 3, 1), QDate(2024, 3, 31));
    // Row 15: base 1600 (row 23's 7 left out), tax 352 + 5 = 357; rows 24 and 26: 284 - 357 = -73.
    const Value current = execScript("PDV_OBRAZAC()\n"
                                     "GOTOid(23)\n"
                                     "REPLACE iznos1 WITH 7, iznos2 WITH 5\n"
                                     "GOTOid(25)\n"
                                     "REPLACE iznos2 WITH 1000\n"
                                     "GOTOid(12)\n"
                                     "PDV_zbroji_sve()\n"
                                     "RETURN ALLTRIM(id)");
    EXPECT_EQ(current, Value("12"));
    const auto rows = amounts();
    EXPECT_EQ(rows.at(15), std::pair(Decimal(1600), Decimal(357)));
    EXPECT_EQ(rows.at(24).second, Decimal(-73));
    EXPECT_EQ(rows.at(26).second, Decimal(-73));

    // pdv_sum keeps the current row; GOTOid of a missing number goes to the first row.
    GOTOid(12);
    EXPECT_EQ(evaluate("pdv_sum('iznos2', 'VAL(id) >= 16 AND VAL(id) <= 18')"), Value(352));
    EXPECT_EQ(trimmed(evaluate("id").text()), "12");
    EXPECT_EQ(execScript("GOTOid(99)\nRETURN ALLTRIM(id)"), Value("1"));
}

TEST(VatReturnForm, CaptionsAndMarkers) {
    const auto rows = vat::formRows();
    ASSERT_EQ(rows.size(), 26u);
    EXPECT_EQ(rows[1].caption,
              "I. ISPORUKE KOJE NE PODLIJEŽU OPOREZIVANJU, KOJE SU OSLOBOĐENE\r\n\tI PO STOPI OD "
              "0% - UKUPNO (1.+2.+3.) (+/-)");
    EXPECT_EQ(rows[24].caption,
              "V. PO PRETHODNOM OBRAČUNU: NEUPLAĆENI POREZ DO DANA\r\n PODNOŠENJA OVE PRIJAVE – "
              "VIŠE UPLAĆENO – POREZNI KREDIT");
    EXPECT_EQ(rows[25].caption, "VI. UKPNO RAZLIKA: ZA UPLATU / ZA POVRAT");
    for (const vat::FormRow& row : rows)
        EXPECT_EQ(row.marker, row.number <= 8 ? 2 : row.number >= 23 ? 1 : 0) << row.number;
}

INSTANTIATE_TEST_SUITE_P(BothBackEnds, VatReturn,
                         testing::Values(test::BackEnd::Local, test::BackEnd::Postgres), test::backEndName);

} // namespace
} // namespace kelo
