/*
 * Copies records between two tables: the constructor pairs equally named fields once, and append
 * moves one record through those pairs.
 */
#include "procs/q5PublicFunc/row_transfer.h"

#include "platform/core/error.h"

namespace kelo::migration {

using namespace tables;

RowTransfer::RowTransfer(Table& from, Table& to) : from_(from), to_(to) {
    for (int field = 0; field < from.layout().fieldCount(); ++field) {
        const int place = to.layout().find(Name(from.layout().field(field).name));
        if (place >= 0)
            fields_.emplace_back(field, place);
    }
}

void RowTransfer::append(const char* record) {
    FieldValues values;
    for (const auto& [from, to] : fields_) {
        Value value = from_.value(record, from);
        // A null is left out where the target field takes none, so the append is not handed it.
        if (value.isNull() && !to_.layout().field(to).nullable)
            continue;
        values.push_back({to, std::move(value)});
    }
    try {
        to_.append(values);
    } catch (const Error& error) {
        // Only the duplicate key gets a new text; other errors pass through unchanged.
        if (error.number != 1884)
            throw;
        throw Error(error.number, "Tablica " + to_.name() + " već ima zapis s istim ključem kao " +
                                      from_.path() + ": prijenos je poništen.");
    }
}

} // namespace kelo::migration
