/*
 * Clears the work areas and ends programs. zatvori goes through areas 1 to 200 and spares a cursor
 * by the beginning of its alias, and izlaz throws Cancel, which unwinds its callers.
 */
#include "procs/q5PublicFunc/close_and_exit.h"

#include "platform/core/error.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/registration.h"

namespace kelo {

void zatvori() {
    static const char* const kept[] = {"SEKTOR", "KORISNIK", "KOR_NIVO", "COPY_PASTE", "CSEKTGODIZB"};
    cursors::WorkAreas& areas = cursors::WorkAreas::current();
    for (int area = 1; area <= 200; ++area) {
        const cursors::CursorPtr cursor = areas.cursorIn(area);
        if (!cursor)
            continue;
        // The list is in capitals, so the alias is raised to match. A longer alias such as
        // "sektor2" is spared too.
        const QString alias = cursor->alias().upper();
        if (std::none_of(std::begin(kept), std::end(kept),
                         [&](const char* prefix) { return alias.startsWith(prefix); }))
            areas.close(area);
    }
    areas.select(Name("sektor"));
}

void izlaz() {
    throw Cancel{};
}

KELO_PROCEDURE(zatvori);
/// Ends the running program.
KELO_PROCEDURE(izlaz);

} // namespace kelo
