/*
 * Drives the number registers, the payment order ids and the scanned-code lookup through the
 * evaluator that scripts use, with the same tests run on the local engine and on PostgreSQL. The
 * fixture's constructor starts each test as suite MERKA with two freshly filled register tables,
 * and a test switches suite with runAs where the rule differs. Expectations build on one another
 * inside a test, because a call that takes a number also saves it. One test leaves the single
 * process and lets forked children compete for the same register row.
 */
#include "platform/core/files.h"
#include "platform/core/text.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/expression.h"
#include "platform/script/script.h"
#include "procs/q5PublicFunc/registers.h"
#include "tests/procs/support/rule_tables.h"
#include "tests/support/screen_driver.h"

#include <QThread>
#include <sys/wait.h>
#include <unistd.h>

namespace kelo {
namespace {

/// Registers of document numbers and payment orders, and scanned codes, on both back ends.
class Registers : public test::ScreenTest, public testing::WithParamInterface<test::BackEnd> {
protected:
    // Numbers are kept as text, right-aligned in five places, so 99 is stored as "   99" and its
    // successor is "  100". The row at 99999 has no successor that fits.
    Registers() {
        test::runAs("MERKA");
        data.create("rsetup", QStringList{"sifrasklad", "ozndok", "godina_obr", "brojdok"});
        data.add("rsetup", {"001", "10", "2026", "   99"});
        data.add("rsetup", {"001", "10", "2025", "   41"});
        data.add("rsetup", {"001", "1", "2026", "    7"}); // a type of one character is no prefix of "10"
        data.add("rsetup", {"002", "20", "2026", "99999"});
        data.create("rsetup2", QStringList{"sifrasklad", "ozndok", "godina_obr", "brojdok"});
        data.add("rsetup2", {"001", "10", "2026", "    5"});
    }

    test::RuleTables data{GetParam()};
};

// The calls run in order against one register: 99 becomes 100, then 101, and a call without 'N',
// or with a small 'n', reads 101 without advancing it. A year with no row gives five blanks and
// adds no row. In '0011 2026' the type is "1" padded to two places. A third argument names another
// table, with or without its database, while .F. falls back to rsetup, which then reaches 102.
TEST_P(Registers, TheNextNumberIsSavedAndTheLastOneReadAgain) {
    const struct {
        const char* call;
        const char* result;
    } cases[] = {
        {"RGETLASTDOK('001102026', 'N')", "  100"},
        {"RGETLASTDOK('001102026', 'N')", "  101"},
        {"RGETLASTDOK('001102026')", "  101"},
        {"RGETLASTDOK('001102026', 'n')", "  101"},
        {"RGETLASTDOK('001102025', 'N')", "   42"},
        {"RGETLASTDOK('001102024', 'N')", "     "},
        {"RGETLASTDOK('0011 2026', 'N')", "    8"},
        {"RGETLASTDOK('001102026', 'N', 'rsetup2')", "    6"},
        {"RGETLASTDOK('001102026', 'N', 'merka!rsetup2')", "    7"},
        {"RGETLASTDOK('001102026', 'N', .F.)", "  102"},
    };
    for (const auto& [call, result] : cases)
        EXPECT_EQ(evaluate(call), Value(result)) << call;
    EXPECT_EQ(data.column("rsetup", "brojdok"), "102|42|8|99999");
    EXPECT_EQ(data.column("rsetup2", "brojdok"), "7");
}

// Here the key is warehouse and type without a year: '00110' finds the row holding 5 and gives 6,
// and '00220' finds none.
TEST_P(Registers, BolkaKeysItsRegisterByWarehouseAndTypeAlone) {
    test::runAs("BOLKA");
    EXPECT_EQ(evaluate("RGETLASTDOK('00220', 'N', 'rsetup2')"), Value("     "));
    EXPECT_EQ(evaluate("RGETLASTDOK('00110', 'N', 'rsetup2')"), Value("    6"));
}

// After 99999 the next number needs six digits, so the call fails instead of wrapping or cutting
// it. A table argument that is not a plain name is refused, and so is the call under suite TULO30.
// The last check shows that none of the three failures used up a number.
TEST_P(Registers, ClearErrorsLeaveTheRegisterAsItWas) {
    EXPECT_EQ(test::errorOf([] { evaluate("RGETLASTDOK('002202026', 'N')"); }).number,
              errors::numericOverflow);
    EXPECT_EQ(test::errorOf([] { evaluate("RGETLASTDOK('001102026', 'N', 'rsetup; DROP TABLE x')"); }).number,
              errors::badArgument);
    test::runAs("TULO30");
    EXPECT_EQ(test::errorOf([] { evaluate("RGETLASTDOK('001102026', 'N')"); }).number, errors::badArgument);
    EXPECT_EQ(data.column("rsetup", "brojdok"), "99|41|7|99999");
}

/// Each of four processes takes 25 numbers as fast as it can, all at once.
TEST_P(Registers, FourProcessesTakeEveryNumberOnce) {
    constexpr int processes = 4;
    constexpr int each = 25;
    std::vector<pid_t> children;
    // Buffered output is copied by fork, so without this flush each child could print the parent's
    // pending text again.
    std::fflush(nullptr);
    for (int process = 0; process < processes; ++process) {
        const pid_t child = fork();
        if (child == 0) {
            // Status 1 stands until the work has ended, and 2 reports an error. The inner block
            // ends the child's session before _exit, which runs no destructors.
            int status = 1;
            {
                // The child needs a session and a connection of its own, since one inherited
                // through fork would be shared with the parent.
                const Session own;
                settings().lockRetrySeconds = 60;
                data.connect();
                test::runAs("MERKA");
                const Error error = test::errorOf([&] {
                    QStringList taken;
                    for (int number = 0; number < each; ++number)
                        taken.push_back(trimmed(RGETLASTDOK("001102025", "N", Value())));
                    writeFile(QString("taken%1.txt").arg(process), taken.join('\n').toUtf8());
                });
                status = error.number == 0 ? 0 : 2;
                if (status != 0)
                    std::fprintf(stderr, "%s\n", error.what());
            }
            std::fflush(nullptr);
            // Returning would let the child carry on with the parent's test run, so it leaves
            // here, after flushing by hand because _exit does not.
            _exit(status);
        }
        children.push_back(child);
    }
    for (const pid_t child : children) {
        // The start value of -1 fails the check below if waitpid stores nothing.
        int status = -1;
        waitpid(child, &status, 0);
        EXPECT_EQ(status, 0);
    }
    std::vector<int> numbers;
    for (int process = 0; process < processes; ++process)
        for (const QByteArray& line : readFile(QString("taken%1.txt").arg(process)).split('\n'))
            numbers.push_back(line.toInt());
    // The order in which processes get their numbers is free, so they are sorted first. From 41, a
    // hundred calls must give 42 to 141, and a number taken twice or skipped breaks the equality.
    std::sort(numbers.begin(), numbers.end());
    std::vector<int> expected(processes * each);
    std::iota(expected.begin(), expected.end(), 42);
    EXPECT_EQ(numbers, expected);
    EXPECT_EQ(data.column("rsetup", "brojdok"), "99|141|7|99999");
}

// An empty table starts at 1. Afterwards the highest id counts and not the last one added: 41
// comes before 17, and the result is 42, filled with zeros to ten places.
TEST_P(Registers, APaymentOrderTakesTheNumberAfterTheHighest) {
    data.create("virmani", QStringList{"VIRMANI_ID"});
    EXPECT_EQ(evaluate("GETVIRMANIID()"), Value("0000000001"));
    data.add("virmani", {"0000000009"});
    data.add("virmani", {"0000000041"});
    data.add("virmani", {"0000000017"});
    EXPECT_EQ(evaluate("GETVIRMANIID()"), Value("0000000042"));
}

// The match is exact, so 'AB' does not find ABC and comes back as it is, and 'abcd' misses ABCD
// and comes back in capitals. A tipposx of false is replaced by TRGOVINA during the calls. With
// kod_typex at 1, a short code is right-aligned to 13 places. Under KAFIRO the lookup also depends
// on tipposx: UGOSTITELJSTVO leaves the code alone.
TEST_P(Registers, AScannedCodeBecomesTheArticleCode) {
    data.create("altercode", QStringList{"altercode", "barkod"});
    data.add("altercode", {"ABC", "3850000000011"});
    data.add("altercode", {"ABCD", "3850000000028"});
    variables().declarePublic("kod_typex") = "0";
    variables().declarePublic("tipposx") = false;
    EXPECT_EQ(evaluate("KNTOC('ABC')"), Value("3850000000011"));
    EXPECT_EQ(evaluate("KNTOC('abcd')"), Value("ABCD")); // alternative codes match as they were scanned
    EXPECT_EQ(evaluate("KNTOC('AB')"), Value("AB"));
    EXPECT_EQ(variables().get("tipposx"), Value("TRGOVINA"));
    variables().assign("kod_typex", "1");
    EXPECT_EQ(evaluate("KNTOC('123')"), Value("          123"));
    test::runAs("KAFIRO");
    variables().assign("kod_typex", "0");
    variables().assign("tipposx", "UGOSTITELJSTVO");
    EXPECT_EQ(evaluate("KNTOC('ABC')"), Value("ABC"));
    variables().assign("tipposx", "TRGOVINA");
    EXPECT_EQ(evaluate("KNTOC('ABC')"), Value("3850000000011"));
}

INSTANTIATE_TEST_SUITE_P(BothBackEnds, Registers,
                         testing::Values(test::BackEnd::Local, test::BackEnd::Postgres),
                         [](const auto& info) {
                             return info.param == test::BackEnd::Local ? "Local" : "Postgres";
                         });

} // namespace
} // namespace kelo
