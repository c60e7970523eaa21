/*
 * Remembers a cursor's position, including the two ends, which have no row to return to by number.
 */
#include "kelo_class/trazi/held_place.h"

#include "platform/cursors/cursor.h"

namespace kelo::trazi {

HeldPlace::HeldPlace(cursors::Cursor& cursor) : cursor_(cursor) {
    if (cursor.isPastLast())
        where_ = Where::PastLast;
    else if (cursor.isBeforeFirst())
        where_ = Where::BeforeFirst;
    else
        record_ = cursor.recordNumber();
}

void HeldPlace::restore() {
    switch (where_) {
    case Where::OnRow: cursor_.go(record_); break;
    case Where::BeforeFirst:
        cursor_.goTop();
        // Without rows `goTop` already ends past the last one, and there is no first row to step
        // back from.
        if (!cursor_.isPastLast())
            cursor_.skip(-1);
        break;
    case Where::PastLast:
        cursor_.goBottom();
        if (!cursor_.isPastLast())
            cursor_.skip(1);
        break;
    }
}

} // namespace kelo::trazi
