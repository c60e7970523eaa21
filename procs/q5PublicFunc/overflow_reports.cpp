/*
 * Both handlers answer a numeric overflow with a message. The first also changes the current work
 * area's record and keeps the last reported article in the caller's variable, which must therefore
 * outlive the single call.
 */
#include "procs/q5PublicFunc/overflow_reports.h"

#include "platform/core/error.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/registration.h"
#include "procs/kelofunc/dialog.h"

namespace kelo {

void greska(int error_, QString& barkod_) {
    if (error_ != errors::numericOverflow)
        return;
    cursors::WorkAreas& areas = cursors::WorkAreas::current();
    // A field that is missing or not text counts as the empty code.
    const Value article = areas.readField({}, "barkod").value_or(Value(""));
    const QString code = article.isText() ? article.text() : QString();
    if (code != barkod_)
        dialog(
            " Neispravna kartica barkod " + code +
                " .Prosječna nabavna cijena za ovaj barkod je neispravna.Nakon dovođenja kartice u ispravno "
                "stanje pustiti korekciju baze iz pomoćnih programa.",
            " Poruka ", {" Ok "});
    // Outside the condition on purpose of the flow: a further overflow of the same article shows
    // no message, yet its fields are still set to 0.
    areas.writeField({}, "saldon", 0);
    areas.writeField({}, "prosnab_", 0);
    barkod_ = code;
}

void greska1(int error_, const QString& imetablice_, int brojzapisa_) {
    if (error_ != errors::numericOverflow)
        return;
    const auto inTenPlaces = [](int number) { return QString::number(number).rightJustified(10, u' '); };
    dialog("Greška broj " + inTenPlaces(error_) + "Numeric owerflou u tablici " + imetablice_ +
               " u zapisu broj " + inTenPlaces(brojzapisa_),
           " Poruka ", {" Ok "});
}

KELO_PROCEDURE(greska);
/// Reports a numeric overflow in a stock recomputation, naming the table and the record.
KELO_PROCEDURE(greska1);

} // namespace kelo
