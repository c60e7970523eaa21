/*
 * Has the base class make the seven VAT tables, empty, on either back end.
 */
#include "tests/procs/support/vat_books.h"

namespace kelo::test {

VatBooks::VatBooks(BackEnd backEnd)
    : SuiteTables(backEnd, "pdv",
                  suiteTables({"ura", "ira", "korvel", "jutrfil", "prometna", "pdv_zag", "pdv_sta"})) {}

} // namespace kelo::test
