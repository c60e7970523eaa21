#include "procs/q5PublicFunc/vat_return_form.h"

#include "platform/core/text.h"

namespace kelo::vat {
namespace {

const QString lineBreak = "\r\n";
const QString lineBreakAndTab = "\r\n\t";

Decimal baseSum(const ReturnAmounts& amounts, int first, int last) {
    Decimal sum;
    for (int row = first; row <= last; ++row)
        sum += amounts[row].base;
    return sum;
}

Decimal taxSum(const ReturnAmounts& amounts, int first, int last) {
    Decimal sum;
    for (int row = first; row <= last; ++row)
        sum += amounts[row].tax;
    return sum;
}

} // namespace

std::span<const FormRow> formRows() {
    static const std::array<FormRow, rowCount> rows{{
        {1,
         "OBRAČUN POREZA U OBAVLJENIM ISPORUKAMA DOBARA I USLUGA U OBRAČUNSKOM RAZDOBLJU" + lineBreak +
             "ISPORUKE – UKUPNO (I. + II.) (+/-)",
         2},
        {2,
         "I. ISPORUKE KOJE NE PODLIJEŽU OPOREZIVANJU, KOJE SU OSLOBOĐENE" + lineBreakAndTab +
             "I PO STOPI OD 0% - UKUPNO (1.+2.+3.) (+/-)",
         2},
        {3,
         "1. KOJE NE PODLIJEŽU OPOREZIVANJU" + lineBreakAndTab +
             "(čl. 2. u svezi s čl. 5. i čl. 8. st. 8. Zakona) (+/-)",
         2},
        {4, "2. OSLOBOĐENE POREZA – UKUPNO (2.1.+2.2.+2.3.) (+/-)", 2},
        {5, "2.1. IZVOZNE – s pravom na odbitak pretporeza (čl. 13. st. 1. toč. 1. i čl. 14. Zakona ) (+/-)",
         2},
        {6, "2.2. TUZEMNE – bez prava na odbitak pretporeza (čl. 11. Zakona) (+/-)", 2},
        {7, "2.3. OSTALO (čl. 13. st. 1. toč. 2., 3., 4. i 5. Zakona) (+/-)", 2},
        {8, "3. ISPORUKE PO STOPI OD 0% (čl. 10a. Zakona) (+/-)", 2},
        {9, "II. OPOREZIVE ISPORUKE – UKUPNO (1.+2.+3.+4.+5.) (+/-)", 0},
        {10,
         "1. ZA KOJE SU IZDANI RAČUNI, NEZARAČUNANE I VLASTITA POTROŠNJA" + lineBreakAndTab +
             "(čl. 2. st. 1. toč. 1a.,1b., 1c., 2a., 2b., 2c. i 3., čl. 7. st. 1. i 4. i čl. 15. st. 8. "
             "Zakona) "
             "po stopi od 10% ( +/-)",
         0},
        {11,
         "2. ZA KOJE SU IZDANI RAČUNI, NEZARAČUNANE I VLASTITA POTROŠNJA (čl. 2. st. 1. toč. 1a.,1b., 1c., "
         "2a., 2b., 2c. i 3.," +
             lineBreak + " čl. 7. st. 1. i 4. i čl. 15. st. 8. Zakona) po stopi od 22% (+/-)",
         0},
        {12,
         "3. ZA KOJE SU IZDANI RAČUNI, NEZARAČUNANE I VLASTITA POTROŠNJA" + lineBreakAndTab +
             "(čl. 2. st. 1. toč. 1a.,1b., 1c., 2a., 2b., 2c. i 3., čl. 7. st. 1. i 4. i čl. 15. st. 8. "
             "Zakona) "
             "po stopi od 23% (+/-)",
         0},
        {13, "4. NENAPLAĆENI IZVOZ (čl. 13. st. 2. i 3. Zakona) (+/-)", 0},
        {14,
         "5. NAKNADNO OSLOBOĐENJE IZVOZA U OKVIRU OSOBNOG PUTNIČKOG PROMETA" + lineBreakAndTab +
             "(čl. 21. st. 3. Zakona) (+/-)",
         0},
        {15,
         "III. OBRAČUNANI PRETPOREZ U PRIMLJENIM ISPORUKAMA DOBARA I USLUGA – UKUPNO (1.+2.+3.+4.+ "
         "5.+6.+7.+8.) "
         "(+/-)",
         0},
        {16, "1. PRETPOREZ U PRIMLJENIM RAČUNIMA (čl. 20. st. 1., 9. i 10. Zakona)po stopi od 10% (+/-)", 0},
        {17, "2. PRETPOREZ U PRIMLJENIM RAČUNIMA (čl. 20. st. 1., 9. i 10. Zakona) po stopi od 22% (+/-)", 0},
        {18, "3. PRETPOREZ U PRIMLJENIM RAČUNIMA (čl. 20. st. 1., 9. i 10. Zakona) po stopi od 23% (+/-)", 0},
        {19, "4. PLAĆENI PRETPOREZ PRI UVOZU (čl. 20. st. 2. odnosno čl. 7. st. 5. Zakona) (+/-)", 0},
        {20,
         "5. PLAĆENI PRETPOREZ NA USLUGE INOZEMNIH PODUZETNIKA (čl. 19. st. 2. Zakona) po stopi od 10% (+/-)",
         0},
        {21,
         "6. PLAĆENI PRETPOREZ NA USLUGE INOZEMNIH PODUZETNIKA (čl. 19. st. 2. Zakona) po stopi od 22% (+/-)",
         0},
        {22,
         "7. PLAĆENI PRETPOREZ NA USLUGE INOZEMNIH PODUZETNIKA" + lineBreakAndTab +
             "(čl. 19. st. 2. Zakona) po stopi od 23% (+/-)",
         0},
        {23, "8. ISPRAVCI PRETPOREZA PREMA ČL. 20. ST. 5. ZAKONA (+/-)", 1},
        {24,
         "IV. POREZNA OBVEZA U OBRAČUNSKOM RAZDOBLJU:" + lineBreakAndTab +
             "ZA UPLATU (II. - III.) ILI ZA POVRAT (III. - II.)",
         1},
        {25,
         "V. PO PRETHODNOM OBRAČUNU: NEUPLAĆENI POREZ DO DANA" + lineBreak +
             " PODNOŠENJA OVE PRIJAVE – VIŠE UPLAĆENO – POREZNI KREDIT",
         1},
        {26, "VI. UKPNO RAZLIKA: ZA UPLATU / ZA POVRAT", 1},
    }};
    return rows;
}

std::span<const TotalRow> totalRows() {
    static const TotalRow rows[] = {
        {4, true, false}, {2, true, false},  {9, true, true},   {1, true, false},
        {15, true, true}, {24, false, true}, {26, false, true},
    };
    return rows;
}

void addTotals(ReturnAmounts& amounts) {
    amounts[4].base = baseSum(amounts, 5, 7);
    amounts[2].base = amounts[3].base + amounts[4].base + amounts[8].base;
    amounts[9] = {baseSum(amounts, 10, 14), taxSum(amounts, 10, 14)};
    amounts[1].base = amounts[2].base + amounts[9].base;
    amounts[15] = {baseSum(amounts, 16, 22), taxSum(amounts, 16, 23)};
    amounts[24].tax = amounts[9].tax - amounts[15].tax;
    amounts[26].tax = amounts[9].tax - amounts[15].tax;
}

std::span<const BookAmount> bookAmounts() {
    static const BookAmount rows[] = {
        {5, false, "izvoz", "", Invoices::Export},
        {6, false, "utuzem", "", Invoices::NotExport},
        {7, false, "ostalo", "", Invoices::NotExport},
        {8, false, "osn_0", "", Invoices::All},
        {10, false, "osn1", "porez1", Invoices::NotExport},
        {11, false, "cl15_osn", "cl15_porez", Invoices::NotExport},
        {12, false, "osn2", "porez2", Invoices::NotExport},
        {16, true, "osn1", "odbitida1", Invoices::NotImport},
        {17, true, "iznosb_pdv", "odbitida", Invoices::NotImport},
        {18, true, "iznosb_pdv2", "odbitida2", Invoices::NotImport},
    };
    return rows;
}

bool isCashBasis(const QString& kind) {
    return trimmed(kind).startsWith(u"R-2");
}

QString conditionOf(Invoices invoices) {
    switch (invoices) {
    case Invoices::All: return {};
    case Invoices::Export: return "LEFT(ALLTRIM(NVL(vrsta, '')), 5) == 'Izvoz'";
    case Invoices::NotExport: return "!(LEFT(ALLTRIM(NVL(vrsta, '')), 5) == 'Izvoz')";
    case Invoices::NotImport: return "!(LEFT(ALLTRIM(NVL(vrsta, '')), 4) == 'Uvoz')";
    }
    return {};
}

} // namespace kelo::vat
