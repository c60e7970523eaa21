#pragma once

#include "platform/cursors/work_areas.h"
#include "tests/support/session_test.h"

#include <gmock/gmock.h>

namespace kelo::cursors {

using test::errorOf;
using testing::ElementsAre;

/// A session with the file roba.dbf: ten-character codes with a tag on them, names, amounts.
/// Its rows are "c" 3, "a" 1, "b" 2, "ab" 4 and a deleted "aa" 5, in that record order.
class CursorTest : public test::SessionTest {
protected:
    CursorTest();

    /// Opens roba in a work area of its own.
    CursorPtr useRoba(const QString& alias = "roba", bool again = false);
    /// The record numbers from the current row to the end, as SKIP visits them.
    static std::vector<int> walk(Cursor& cursor);
    /// The same backwards from the current row.
    static std::vector<int> walkBack(Cursor& cursor);
    /// A field of each record of the file, as a fresh look at the table reads it.
    static QStringList stored(const QString& table, const QString& field);
};

} // namespace kelo::cursors
