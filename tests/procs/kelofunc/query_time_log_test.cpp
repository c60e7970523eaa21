/*
 * Appends two fills to the query time log and compares the file byte for byte, because separators,
 * line ends and the encoding of letters all matter.
 */
#include "procs/kelofunc/query_time_log.h"

#include "platform/expr/session.h"
#include "tests/support/session_test.h"

namespace kelo {
namespace {

class QueryTimeLogTest : public test::SessionTest {};

TEST_F(QueryTimeLogTest, EachFillAppendsALineOfSevenFields) {
    settings().point = u',';
    // The sixth field is derived: 3601,250 - 3600,500 = 0,750, with the session's decimal comma.
    appendToQueryTimeLog({"careader", "c_roba", "select * from roba where naziv = ?pcNaziv",
                          Decimal::fromUnits(3600500, 3), Decimal::fromUnits(3601250, 3), 42});
    // Equal times still give three decimals, and "š" is written as the single byte 9a.
    appendToQueryTimeLog(
        {"ca2", "c_šifre", "select 1", Decimal::fromUnits(86399999, 3), Decimal::fromUnits(86399999, 3), 0});
    EXPECT_EQ(test::bytesReadByPython("query_time_log.txt"),
              "careader\tc_roba\tselect * from roba where naziv = ?pcNaziv\t3600,500\t3601,250\t0,750\t42\r\n"
              "ca2\tc_\x9aifre\tselect 1\t86399,999\t86399,999\t0,000\t0\r\n");
}

} // namespace
} // namespace kelo
