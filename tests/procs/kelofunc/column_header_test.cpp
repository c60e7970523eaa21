#include "platform/expr/expression.h"
#include "platform/script/script.h"
#include "tests/support/session_test.h"

namespace kelo {
namespace {

using ColumnHeader = test::SessionTest;

TEST_F(ColumnHeader, AClickSortsOnlyAColumnThatAllowsIt) {
    const Value sorted = execScript(R"(
        DEFINE CLASS kolona AS Custom
            lsort = .F.
            cSorted = ""
            ADD OBJECT header1 AS aheader
            PROCEDURE text1
                LPARAMETERS toHeader
                THIS.cSorted = THIS.cSorted + toHeader.Name + ";"
            ENDPROC
        ENDDEFINE
        LOCAL loColumn, loLone
        loColumn = CREATEOBJECT("kolona")
        loColumn.header1.Click()
        loColumn.lsort = .T.
        loColumn.header1.Click()
        loLone = CREATEOBJECT("aheader")
        loLone.Click()
        RETURN loColumn.cSorted)");
    EXPECT_EQ(sorted, Value("header1;"));
}

} // namespace
} // namespace kelo
