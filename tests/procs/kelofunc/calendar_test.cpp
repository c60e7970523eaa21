#include "procs/kelofunc/calendar.h"

#include "platform/expr/expression.h"
#include "tests/support/session_test.h"

namespace kelo {
namespace {

using Calendar = test::SessionTest;

struct Case {
    const char* call;
    Value result;
};

void expectAll(std::initializer_list<Case> cases) {
    for (const auto& [call, result] : cases)
        EXPECT_EQ(evaluate(call), result) << call;
}

TEST_F(Calendar, WeekdayNamesAndEmptyDates) {
    expectAll({
        {"HRDAN({^2024-03-07})", "Četvrtak"},
        {"HRDAN({^2024-03-10})", "Nedjelja"},
        {"HRDAN({^2024-03-11})", "Ponedjeljak"},
        {"HRDAN({^2024-12-31})", "Utorak"},
        {"HRDAN({})", ""},
        {"EMPTYD({^1900-01-01})", true},
        {"EMPTYD({^1900-01-02})", false},
        {"EMPTYD({})", true},
        {"EMPTYD(.NULL.)", true},
        {"EMPTYD('')", true},
        {"EMPTYD(DATETIME(1900, 1, 1))", true},
        {"EMPTYD(DATETIME(1900, 1, 1, 8))", false},
        {"EMPTYD({^2024-03-07})", false},
    });
}

TEST_F(Calendar, DaysOfTheYear) {
    const int year = QDate::currentDate().year();
    expectAll({
        {"EOY(2024)", QDate(2024, 12, 31)},
        {"EOY(1900)", QDate(1900, 12, 31)},
        {"EOY(0)", QDate()},
        {"TOY(2024)", QDate(2024, 1, 1)},
        {"TOPDAT()", QDate(year, 1, 1)},
        {"BOTDAT()", QDate(year, 12, 28)},
    });
    // "01.01.2024" is read in the session's format, and one that puts the year first cannot read it.
    settings().dateOrder = DateOrder::DayMonthYear;
    EXPECT_EQ(evaluate("TOY(1999)"), Value(QDate(1999, 1, 1)));
    settings().dateOrder = DateOrder::YearMonthDay;
    EXPECT_EQ(evaluate("TOY(1999)"), Value(QDate()));
    EXPECT_EQ(evaluate("EOY(1999)"), Value(QDate(1999, 12, 31)));
    EXPECT_EQ(settings().dateOrder, DateOrder::YearMonthDay);
}

TEST_F(Calendar, MovesByCalendarMonthsThenBackByDays) {
    expectAll({
        {"CALC_DAT_DDMMGG({^2024-01-31}, 0, 1, 0)", QDate(2024, 2, 29)},
        {"CALC_DAT_DDMMGG({^2023-01-31}, 0, 1, 0)", QDate(2023, 2, 28)},
        {"CALC_DAT_DDMMGG({^2024-03-31}, 5, 1, 0, -1)", QDate(2024, 2, 24)},
        {"CALC_DAT_DDMMGG({^2024-01-31}, 5, 1, 0, -1)", QDate(2023, 12, 26)},
        {"CALC_DAT_DDMMGG({^2024-12-15}, 0, 1, 0)", QDate(2025, 1, 15)},
        {"CALC_DAT_DDMMGG({^2024-02-29}, 0, 0, 1)", QDate(2025, 2, 28)},
        {"CALC_DAT_DDMMGG({^2024-02-29}, 0, 0, 4)", QDate(2028, 2, 29)},
        {"CALC_DAT_DDMMGG({^2024-12-30}, -3, 0, 0)", QDate(2025, 1, 2)},
        {"CALC_DAT_DDMMGG({^2024-01-31}, 1, 1, 1, 2)", QDate(2026, 3, 30)},
        {"CALC_DAT_DDMMGG({^2024-03-01}, 1, 6, 0, 0)", QDate(2024, 2, 29)},
        {"CALC_DAT_DDMMGG({^2025-03-01}, 1, 0, 0)", QDate(2025, 2, 28)},
        {"CALC_DAT_DDMMGG({}, 1, 1, 1)", QDate()},
    });
}

TEST_F(Calendar, AddsPeriodsOfThirtyDayMonths) {
    expectAll({
        {"CALC_DDMMYY('200611', '150501')", "050013"},
        {"CALC_DDMMYY('100000', '050000')", "150000"},
        {"CALC_DDMMYY('290000', '010000')", "000100"},
        {"CALC_DDMMYY('310000', '310000')", "000200"},
        {"CALC_DDMMYY('311200', '000000')", "000101"},
        {"CALC_DDMMYY('001199', '000199')", "0000199"},
        {"CALC_DDMMYY('', '050301')", "050301"},
    });
}

TEST_F(Calendar, LastDayOfTheMonth) {
    expectAll({
        {"LDOM(2024, 2)", QDate(2024, 2, 29)},
        {"LDOM(2023, 2)", QDate(2023, 2, 28)},
        {"LDOM(1900, 2)", QDate(1900, 2, 28)},
        {"LDOM(2000, 2)", QDate(2000, 2, 29)},
        {"LDOM(2024, 4)", QDate(2024, 4, 30)},
        {"LDOM(2024, 12)", QDate(2024, 12, 31)},
    });
    EXPECT_EQ(test::errorOf([] { evaluate("LDOM(2024, 13)"); }).number, errors::badArgument);
    EXPECT_EQ(test::errorOf([] { evaluate("LDOM(0, 1)"); }).number, errors::badArgument);
}

} // namespace
} // namespace kelo
