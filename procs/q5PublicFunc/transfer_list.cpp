/*
 * Keeps the transfers met during a cascade in an in-memory cursor under one alias.
 * `createTransferList` opens it, `listTransfer` adds a transfer or refreshes its cost,
 * `readTransfer` turns the current row into an entry and `markTransfer` sets that row's flag.
 * Reading and marking work on the row where the pointer stands, so the caller has to position the
 * list first.
 */
#include "procs/q5PublicFunc/transfer_list.h"

#include "platform/cursors/work_areas.h"
#include "platform/tables/table.h"

namespace kelo::stockcard {
namespace {

using tables::FieldType;

// The list's fields in their order.
enum Column {
    // The enumerators serve as column positions, so their order must match `listFields` exactly. A
    // field added to one of them must go into the other at the same place.
    mark,
    barkod,
    sifrasklad,
    ozndok,
    brojdok,
    malop_,
    sifskl1,
    ozndok1,
    malop_1,
    datdok,
    godina_obr,
    nabavna_,
    kolicina,
    iznosnab
};

tables::Fields listFields() {
    const auto text = [](const char* name, int width) { return tables::Field{.name = name, .width = width}; };
    const auto whole = [](const char* name) {
        return tables::Field{.name = name, .type = FieldType::Integer};
    };
    const auto amount = [](const char* name) {
        return tables::Field{
            .name = name, .type = FieldType::Numeric, .width = 12, .decimals = transferDecimals};
    };
    return {{.name = "mark", .type = FieldType::Logical},
            text("barkod", 13),
            text("sifrasklad", 3),
            text("ozndok", 2),
            text("brojdok", 5),
            whole("malop_"),
            text("sifskl1", 3),
            text("ozndok1", 2),
            whole("malop_1"),
            {.name = "datdok", .type = FieldType::Date},
            text("godina_obr", 4),
            amount("nabavna_"),
            amount("kolicina"),
            amount("iznosnab")};
}

QString textAt(cursors::Cursor& list, Column column) {
    const Value value = list.value(column);
    return value.isText() ? value.text() : QString();
}

} // namespace

cursors::CursorPtr openTransferList() {
    return cursors::WorkAreas::current().find(Name(transferListAlias));
}

cursors::CursorPtr createTransferList() {
    cursors::WorkAreas& areas = cursors::WorkAreas::current();
    // Holds the area selected on entry and puts it back on return.
    const cursors::SelectedArea kept(areas.selected());
    return areas.open(tables::Table::inMemory(listFields()), Name(transferListAlias), areas.lowestFree());
}

void closeTransferList() {
    // Closing a list that is not open does nothing.
    if (openTransferList())
        cursors::WorkAreas::current().close(Name(transferListAlias));
}

void listTransfer(cursors::Cursor& list, const CardLine& line) {
    bool found = false;
    // The step to the next row still runs after a match, before the loop sees `found`. A match in
    // row 3 thus ends with the pointer on row 4, or past the last row if row 3 was the last.
    for (list.goTop(); !list.isPastLast() && !found; list.skip())
        found = isSameTransfer(readTransfer(list), line);
    if (found) {
        // Goes back over that extra step to the matching row, because the replacement at the end
        // writes to the current row.
        list.skip(-1);
    } else {
        const TransferEntry entry = transferEntryOf(line);
        // The three amounts are left out here; the replacement below fills them for new and known
        // entries alike, and relies on the appended row being current.
        list.append({{mark, false},
                     {barkod, entry.barkod},
                     {sifrasklad, entry.sifrasklad},
                     {ozndok, entry.ozndok},
                     {brojdok, entry.brojdok},
                     {malop_, entry.malop_},
                     {sifskl1, entry.sifskl1},
                     {ozndok1, entry.ozndok1},
                     {malop_1, entry.malop_1},
                     {datdok, entry.datdok},
                     {godina_obr, entry.godina_obr}});
    }
    // Only the amounts of this entry are used. A known entry keeps its other fields, `mark`
    // included, so listing a transfer again does not clear its flag.
    TransferEntry costed;
    takeCost(costed, line);
    list.replace({{nabavna_, costed.nabavna_}, {kolicina, costed.kolicina}, {iznosnab, costed.iznosnab}});
}

TransferEntry readTransfer(cursors::Cursor& list) {
    const auto number = [&](Column column) { return list.value(column).numberOrZero(); };
    const Value date = list.value(datdok);
    // Inside the braces, a name after a dot is a member of the entry and the bare name is the
    // column. Values of another type become an empty text, zero or a null date instead of an
    // error.
    return {.mark = list.value(mark).isTrue(),
            .barkod = textAt(list, barkod),
            .sifrasklad = textAt(list, sifrasklad),
            .ozndok = textAt(list, ozndok),
            .brojdok = textAt(list, brojdok),
            .malop_ = number(malop_).toInt(),
            .sifskl1 = textAt(list, sifskl1),
            .ozndok1 = textAt(list, ozndok1),
            .malop_1 = number(malop_1).toInt(),
            .datdok = date.isDate() ? date.date() : QDate(),
            .godina_obr = textAt(list, godina_obr),
            .nabavna_ = number(nabavna_),
            .kolicina = number(kolicina),
            .iznosnab = number(iznosnab)};
}

void markTransfer(cursors::Cursor& list) {
    list.replace({{mark, true}});
}

} // namespace kelo::stockcard
