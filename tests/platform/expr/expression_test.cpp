/*
 * Evaluates expression texts and compares the values or error numbers that come back. The fixture
 * fixes the format of dates and numbers, and a helper runs tables of texts with their expected
 * values, for operators and built-in functions above all. Further tests cover malformed and
 * runaway texts, a C++ function registered as a procedure, the scope of variables and the
 * repeating of failed steps.
 */
#include "platform/core/array.h"
#include "platform/expr/expression.h"
#include "platform/expr/registration.h"
#include "tests/support/session_test.h"

namespace kelo {
namespace {

class ExpressionTest : public test::SessionTest {
protected:
    // The expected texts depend on these marks: 7 March 2024 is written 07.03.2024 and two and a
    // half 2,50. Numbers inside an expression keep their decimal point all the same.
    ExpressionTest() {
        settings() = {.dateOrder = DateOrder::DayMonthYear,
                      .dateMark = u'.',
                      .century = true,
                      .point = u',',
                      .separator = u'.'};
    }

    static void expectValues(std::initializer_list<std::pair<const char*, Value>> cases) {
        for (const auto& [text, expected] : cases)
            EXPECT_EQ(evaluate(text), expected) << text;
    }
};

// The name nepoznato is not defined, so a case that contains it passes only if that operand is
// skipped: after .T. in OR, after .F. in AND, and in the branch that IIF does not choose.
TEST_F(ExpressionTest, Operators) {
    // Currency keeps four decimals, so $1.00005 becomes 1.0001 before it is doubled to 2.0002. A
    // remainder takes the sign of the divisor, which makes -7 % 3 equal 2. Minus between texts
    // moves the trailing blanks of the left one to the end. The two times lie on a night when
    // clocks change in much of Europe, yet differ by plain 3630 seconds.
    expectValues({
        {"1 + 2 * 3 ^ 2 - -4 / 8", 19.5_d},
        {"0.1 + 0.2 = 0.3", true},
        {"-7 % 3", 2},
        {"$1.00005 * 2", Value::currency(2.0002_d)},
        {"NOT 1 = 2 .AND.2>1.OR.nepoznato", true},
        {".F. AND nepoznato", false},
        {".NULL. OR .T.", true},
        {".NULL. AND .T.", Value::null()},
        {"1 + NULL", Value::null()},
        {"'ABC' = 'AB'", true},
        {"'AB' = 'ABC'", false},
        {"'AB ' == 'AB'", false},
        {"'ABC' <= 'AB'", true},
        {R"('it''s ' - "a" + [b"])", "it'sa b\""},
        {"'b' $ 'abc'", true},
        {"{^2024-02-28} + 2", QDate(2024, 3, 1)},
        {"{^2024-03-31 03:00:00} - {^2024-03-31 01:59:30}", 3630},
        {"{} < {^1900-01-01}", true},
        {"IIF(1 > 2, nepoznato, ICASE(.F., 1, .T., 2))", 2},
    });
    // Until here = compared just as many characters as its right side has. With exact set, the
    // whole texts count, but the shorter one is padded with blanks, so 'AB' still equals 'AB  '.
    settings().exact = true;
    expectValues({{"'ABC' = 'AB'", false}, {"'AB' = 'AB  '", true}});
}

TEST_F(ExpressionTest, Functions) {
    // STR gives up decimals to keep its width, 12345.678 in 7 places being 12345,7, and fills the
    // width with stars when even the whole part does not fit. CHRTRAN drops a character without a
    // counterpart, here the point. In 'banana' the second a from either end is at 4, hence 44. The
    // two STRTOFILE calls reach one file in spite of the case of its name and write one byte for
    // each letter.
    expectValues({
        {"STR(2.675, 7, 2) + STR(12345.678, 7, 3) + STR(1000, 3)", "   2,6812345,7***"},
        {"VAL(' 12,5 kn') + VAL('0.25') + VAL('x')", 12.75_d},
        {"TRANSFORM(2.50) + ' ' + TRANSFORM(3.00) + ' ' + TRANSFORM(2/3)", "2,50 3 0,67"},
        {"TRANSFORM(-1234.567, '999,999.99')", " -1.234,57"},
        {"TRANSFORM(-234.5, '9,999.99')", " -234,50"},
        {"TRANSFORM(1234, '999') + TRANSFORM(7, '@L 999') + TRANSFORM(0, '@Z 99')", "***007  "},
        {"TRANSFORM('ab12', '@R !!-99')", "AB-12"},
        {"DTOC({^2024-03-07}) + DTOS({^2024-03-07}) + DTOC({})", "07.03.202420240307  .  .    "},
        {"CTOD('31.01.2024')", QDate(2024, 1, 31)},
        {"GOMONTH(DATE(2024, 1, 31), 1)", QDate(2024, 2, 29)},
        {"PADL(7, 3, '0') + PADC('a', 4, '-') + PADR('abc', 2)", "007-a--ab"},
        {"SUBS('abcdef', 2, 3) + SUBSTR('abc', 9) + STUFF('abc', 2, 1, 'XY')", "bcdaXYc"},
        {"AT('a', 'banana', 2) * 10 + RAT('a', 'banana', 2)", 44},
        {"CHRTRAN('a.b,c', ',.', ';') + CHR(ASC('č') - 32)", "ab;cČ"},
        {"GETWORDNUM('a;;b', 2, ';')", "b"},
        {"LIKE('a*c?', 'abccd') AND INLIST(3, 1, 3) AND BETWEEN(2, 1, MAX(0, 2))", true},
        {"ALLTRIM(NULL)", Value::null()},
        {"TYPE('nepoznato') + TYPE('1') + VARTYPE(NULL)", "UNX"},
        {"JUSTPATH('c:\\a.b\\c') + JUSTSTEM('c:\\a\\b.c.txt') + JUSTEXT('a.b\\c')", "c:\\a.bb.c"},
        {"STRTOFILE('š', 'a.txt') + STRTOFILE('ž', 'A.TXT', .T.) = 2 AND FILETOSTR('a.txt') == 'šž'", true},
    });
}

// The texts with 100000 brackets, signs or terms must be refused by a limit in the parser, as
// following them by recursion could exhaust the stack. REPLICATE is asked for 6,000,000,000
// characters, more than a 32-bit count can hold.
TEST_F(ExpressionTest, BadTextIsAnErrorAndNeverACrash) {
    // The variable holds the text that evaluates the variable itself, so its evaluation ends only
    // by the limit on nesting.
    variables().assign("self", "EVALUATE(self)");
    const std::pair<QString, int> cases[] = {
        {"1 +", errors::syntax},
        {"'open", errors::syntax},
        {"{^2024-02-30}", errors::syntax},
        {"1 2", errors::syntax},
        {QString(100000, u'('), errors::syntax},
        {QString("-").repeated(100000) + "1", errors::syntax},
        {QString("1+").repeated(100000) + "1", errors::syntax},
        {"EVALUATE(self)", errors::nestingTooDeep},
        {"1 + 'a'", errors::operandMismatch},
        {"UPPER(1)", errors::badArgument},
        {"LEFT('a')", errors::badArgument},
        {"REPLICATE('abc', 2000000000)", errors::textTooLong},
        {"nepoznato", errors::unknownVariable},
        {"nepoznato()", errors::notFound},
    };
    for (const auto& failing : cases)
        EXPECT_EQ(test::errorOf([&] { evaluate(failing.first); }).number, failing.second)
            << qPrintable(failing.first.left(40));
}

// The result shows what arrived: -1 stands for a missing count, and the last digit tells whether a
// local variable of the caller can be seen from here. Raising total shows whether it was passed by
// reference.
QString describe(const QString& text, std::optional<int> count, Decimal& total) {
    total += 1;
    return QString("%1/%2/%3").arg(text).arg(count.value_or(-1)).arg(variables().exists("lokalna"));
}
KELO_PROCEDURE_AS("describe_arguments", describe);

// Arguments may be left out at the end or between commas, and 'x' for the optional number counts
// as left out. Without @ the procedure changes a copy and lokalna stays 41; with @ it becomes 42.
// A number in place of the text is an error that carries the procedure's name in capitals.
TEST_F(ExpressionTest, ProceduresTakeTheirArgumentsFromTheirSignature) {
    const Frame frame("CALLER");
    variables().declareLocal("lokalna") = 41;
    expectValues({{"describe_arguments()", "/-1/0"},
                  {"describe_arguments('a', 'x', lokalna)", "a/-1/0"},
                  {"lokalna", 41},
                  {"describe_arguments(, 2, @lokalna)", "/2/0"},
                  {"lokalna", 42}});
    EXPECT_EQ(test::errorOf([] { evaluate("describe_arguments(1)"); }).routine, "DESCRIBE_ARGUMENTS");
}

TEST_F(ExpressionTest, PrivatesHideOuterVariablesUntilTheirScopeEnds) {
    variables().declarePublic("a") = 1;
    {
        // The private array hides the public a until the block ends. Its element [2, 1] is the
        // third when counted row by row, so a(3) gives 5, and with b the sum is 11.
        const Private inner("A", Array::make(2, 2));
        const Frame frame("CALLED");
        Expression("a[2, 1]").assign(5);
        Expression("b").assign(6);
        EXPECT_EQ(evaluate("a(3) + m.b"), Value(11));
        EXPECT_EQ(test::errorOf([] { evaluate("a[3, 1]"); }).number, errors::badSubscript);
    }
    // The public value is back unchanged, and b, first assigned within the inner frame, went away
    // with that frame.
    expectValues({{"a", 1}, {"TYPE('b')", "U"}});
}

TEST_F(ExpressionTest, TheHandlerRetriesOrSkipsUnlessTheStepIsProtected) {
    int runs = 0;
    const auto failing = [&] { throw Error(++runs, "x"); };
    // The step fails with 1, 2 and 3; the third time the handler says to go on, so guarded returns
    // false.
    session().errors.handler = {
        [](const Error&, int tries) { return tries < 3 ? Recovery::Retry : Recovery::GoOn; }};
    EXPECT_FALSE(guarded(failing));
    EXPECT_EQ(runs, 3);
    // Number 4 comes out at once: inside errorOf the error goes to the caller, and the handler
    // gets no chance to repeat the step.
    EXPECT_EQ(test::errorOf([&] { guarded(failing); }).number, 4);

    session().errors.handler = {[](const Error&, int) -> Recovery { throw Quit{1}; }};
    // A Quit thrown by the handler does not leave guardEvent; it is kept until throwDeferred
    // throws it.
    EXPECT_FALSE(attempt([&] { guardEvent(failing); }));
    EXPECT_THROW(throwDeferred(), Quit);
}

} // namespace
} // namespace kelo
