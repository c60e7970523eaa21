/*
 * Procedures that answer overflow errors, tidy work areas, rewrite SQL and pick colours, each
 * registered by name at the end. They share no state of their own: greska and zatvori act on the
 * current WorkAreas, TIPKASETR reads a session variable, and greska keeps its memory in the
 * caller's barkod_.
 */
#include "procs/q5PublicFunc/small_utilities.h"

#include "platform/core/error.h"
#include "platform/core/text.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/registration.h"
#include "platform/expr/session.h"
#include "procs/kelofunc/dialog.h"
#include "procs/kelofunc/version_block.h"

#include <array>

namespace kelo {

Value boje_grupa(const Value& nparametar) {
    struct Rgb {
        int red, green, blue;
    };
    static constexpr std::array<Rgb, 10> colours{{{255, 255, 255},
                                                  {192, 192, 192},
                                                  {255, 128, 128},
                                                  {255, 255, 128},
                                                  {128, 255, 128},
                                                  {128, 255, 255},
                                                  {128, 128, 192},
                                                  {128, 128, 64},
                                                  {255, 128, 0},
                                                  {0, 0, 255}}};
    // The range is checked before the conversion, because the code becomes an unsigned array index
    // below.
    if (!nparametar.isNumber() || !nparametar.number().isWhole() || nparametar.number() < Decimal(0) ||
        nparametar.number() > Decimal(9))
        return false;
    const Rgb& colour = colours[static_cast<size_t>(nparametar.toInt())];
    // Code 2 gives 255 + 256 × 128 + 65536 × 128 = 8421631.
    return colour.red + 256 * colour.green + 65536 * colour.blue;
}

QString TIPKASETR(const QString& csqlupit) {
    const Value mode = variables().get("tipposx");
    if (upper(trimmed(internalName())) != "KAFIRO" || mode != Value("TRGOVINA"))
        return csqlupit;
    // The match needs capitals: "from re_grupa" becomes "FROM RE_GRUPA" and then "FROM GRUPA".
    return upper(csqlupit).replace("RE_PROIZVOD", "PROIZVOD").replace("RE_GRUPA", "GRUPA");
}

void greska(int error_, QString& barkod_) {
    if (error_ != errors::numericOverflow)
        return;
    cursors::WorkAreas& areas = cursors::WorkAreas::current();
    // A field that gives no value, or one that is not text, counts as the empty code.
    const Value article = areas.readField({}, "barkod").value_or(Value(""));
    const QString code = article.isText() ? article.text() : QString();
    // Only the last reported code is remembered, so articles A, A, B, A bring three messages.
    if (code != barkod_)
        dialog(
            " Neispravna kartica barkod " + code +
                " .Prosječna nabavna cijena za ovaj barkod je neispravna.Nakon dovođenja kartice u ispravno "
                "stanje pustiti korekciju baze iz pomoćnih programa.",
            " Poruka ", {" Ok "});
    // The zeroing stands outside the test above: it is repeated at each overflow, message or not.
    areas.writeField({}, "saldon", 0);
    areas.writeField({}, "prosnab_", 0);
    barkod_ = code;
}

void greska1(int error_, const QString& imetablice_, int brojzapisa_) {
    if (error_ != errors::numericOverflow)
        return;
    // 39 becomes eight spaces and 39; a number longer than ten characters is not cut.
    const auto inTenPlaces = [](int number) { return QString::number(number).rightJustified(10, u' '); };
    dialog("Greška broj " + inTenPlaces(error_) + "Numeric owerflou u tablici " + imetablice_ +
               " u zapisu broj " + inTenPlaces(brojzapisa_),
           " Poruka ", {" Ok "});
}

void zatvori() {
    // These are prefixes of the capitalised alias, so a cursor korisnik2 stays open as well.
    static const char* const kept[] = {"SEKTOR", "KORISNIK", "KOR_NIVO", "COPY_PASTE", "CSEKTGODIZB"};
    cursors::WorkAreas& areas = cursors::WorkAreas::current();
    for (int area = 1; area <= 200; ++area) {
        const cursors::CursorPtr cursor = areas.cursorIn(area);
        if (!cursor)
            continue;
        const QString alias = cursor->alias().upper();
        if (std::none_of(std::begin(kept), std::end(kept),
                         [&](const char* prefix) { return alias.startsWith(prefix); }))
            areas.close(area);
    }
    // Runs after the closing; sektor itself is spared through its prefix in the list.
    areas.select(Name("sektor"));
}

void izlaz() {
    // Leaves by exception, so control does not return to the calling procedure.
    throw Cancel{};
}

KELO_PROCEDURE(boje_grupa);
KELO_PROCEDURE(TIPKASETR);
KELO_PROCEDURE(greska);
/// Reports a numeric overflow in a stock recomputation, naming the table and the record.
KELO_PROCEDURE(greska1);
KELO_PROCEDURE(zatvori);
/// Ends the running program.
KELO_PROCEDURE(izlaz);

} // namespace kelo
