#pragma once

#include "platform/tables/field.h"

namespace kelo::cursors {
class Cursor;
}

namespace kelo::trazi {

/// Where a cursor's pointer stands, on a row or before the first or past the last, to be put back there.
class HeldPlace {
public:
    explicit HeldPlace(cursors::Cursor& cursor);
    void restore();

private:
    enum class Where { BeforeFirst, OnRow, PastLast };

    cursors::Cursor& cursor_;
    Where where_ = Where::OnRow;
    tables::RecordNumber record_ = 0;
};

} // namespace kelo::trazi
